/*
 * Runs the connection test over scripted replies and checks the outcome, the texts it gives back
 * and the reports it sends. A table row holds up to five replies, used up in sending order: range,
 * filter, then the three axis reads, which follow only if the first two replies do not end the
 * run. The demo case checks that nothing is sent at all.
 */
#include "ProbeFakes.h"
#include "probe/ConnectionTest.h"
#include "probe/DurIraLink.h"
#include "probe/DurIraReports.h"

#include <QtTest>

using namespace orma;
using namespace orma::test;
using Outcome = ConnectionTest::Outcome;

Q_DECLARE_METATYPE(ConnectionTest::Outcome)

class TestConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data() {
        // Replies to: range, filter, read x, read y, read z; "-" plays a time-out.
        QTest::addColumn<QByteArrayList>("replies");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("written");
        // The explicit length keeps the zero after the CR, where a plain literal would be cut off.
        const QByteArray x("MX 123\r\0", 8);
        QTest::newRow("connected")
            << QByteArrayList{"MV3\r", "MFA\r", x, QByteArray("MY -12\r\0", 8), "MZ \r"}
            << Outcome::Connected << QStringList{"MFA\r", "123", "-12", ""} << 5;
        QTest::newRow("no unit") << QByteArrayList{"-", "-"} << Outcome::NoUnit
                                 << QStringList{"", "", "", ""} << 2;
        QTest::newRow("zero first byte") << QByteArrayList{"-", QByteArray("\0MFA", 4)}
                                         << Outcome::NoUnit << QStringList{"", "", "", ""} << 2;
        // The first text is the last one that came in, so the range reply stands in for the lost
        // filter reply.
        QTest::newRow("range answered, filter lost")
            << QByteArrayList{"MV3\r", "-", x, x, x} << Outcome::Connected
            << QStringList{"MV3\r", "123", "123", "123"} << 5;
        QTest::newRow("probe missing")
            << QByteArrayList{"D", "D"} << Outcome::NoProbe << QStringList{"D", "", "", ""} << 2;
        // A lost y read leaves the x text standing, hence "1" twice.
        QTest::newRow("other first character")
            << QByteArrayList{"?", "?x", "MX 1\r", "-", "M\r"} << Outcome::Unclear
            << QStringList{"?x", "1", "1", "M\r"} << 5;
        // Positions count from 1. "MX\r5" has its CR at 3 and is shown whole, "MXY\r" has it at 4
        // and gives an empty value, and "MX" has none and is shown whole.
        QTest::newRow("CR before position 4 keeps the whole reply")
            << QByteArrayList{"M", "M", "MX\r5", "MXY\r", "MX"} << Outcome::Connected
            << QStringList{"M", "MX\r5", "", "MX"} << 5;
    }
    void outcomes() {
        QFETCH(QByteArrayList, replies);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, texts);
        QFETCH(int, written);
        ScriptedTransport unit;
        for (const QByteArray& r : replies) {
            // An empty optional is the transport's time-out.
            if (r == "-")
                unit.replies.push_back(std::nullopt);
            else
                unit.replies.push_back(reportOf(r + QByteArray(8, '\0')));
        }
        DurIraLink link(unit);
        const ConnectionTest::Result result = ConnectionTest::run(link, false);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.texts[0], texts[0]);
        // Runs that end after two reports write no values, so the row's last three texts are not
        // compared.
        if (result.valuesWritten) {
            for (int i = 1; i <= 3; ++i)
                QCOMPARE(result.texts[static_cast<std::size_t>(i)], texts[i]);
        }
        QCOMPARE(static_cast<int>(unit.written.size()), written);
        // The test's reports carry no CR.
        QVERIFY(unit.written[0] == DurIraReports::testRange);
        QVERIFY(unit.written[1] == DurIraReports::testFilter);
        for (const auto& r : unit.written)
            QVERIFY(std::find(r.begin(), r.end(), 0x0D) == r.end());
        QVERIFY(!ConnectionTest::message(Outcome::NoUnit).isEmpty());
    }

    void demoSendsNothing() {
        ScriptedTransport unit;
        DurIraLink link(unit);
        const auto result = ConnectionTest::run(link, true);
        QCOMPARE(result.outcome, Outcome::Demo);
        QVERIFY(unit.written.empty());
    }
};

int runConnectionTestTests(int argc, char** argv) {
    TestConnectionTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestConnectionTest.moc"
