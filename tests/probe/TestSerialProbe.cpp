/*
 * Drives SerialProbe against a simulated probe at the other end of a serial line. Send writes a
 * command, ReadReply starts the wait, and the outcome arrives later through signals: chunkReceived
 * for pieces, then replyReceived or replyFailed, and portLost when the line goes away. The tests
 * therefore set up the simulated reply and the signal spies first, send the request, and then let
 * the event loop run. They also cover what must not happen, such as a second command during a wait
 * or a stale reply taken as a new one.
 */
#include "SimulatedSerialProbe.h"
#include "probe/SerialProbe.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace orma;
using namespace orma::test;
using namespace std::chrono_literals;
using Failure = SerialProbe::Failure;

namespace {

// Keeps the tests that run into the time limit short, yet leaves the simulated probe time to
// answer.
constexpr auto ShortLimit = 200ms;

// A port opened on the simulated probe's line.
struct Line {
    // Stands before the port, so the port is destroyed first and its line is still there while it
    // closes.
    SimulatedSerialProbe sim;
    SerialProbe port;
    explicit Line(std::chrono::milliseconds limit = ShortLimit) : port(limit) {}
    // The port's open returns an error if it fails, so an empty result means that it is open.
    bool open() { return sim.isOpen() && !port.open(sim.slavePath()).has_value(); }
    // Returns true once the wait has begun; the reply itself isn't there yet.
    bool request(const QByteArray& command) { return port.Send(command) && port.ReadReply(); }
};

} // namespace

class TestSerialProbe : public QObject {
    Q_OBJECT

private slots:
    void framesAt2400Baud8N1WithCr() {
        Line line;
        QVERIFY(line.open());
        QVERIFY(line.port.Send("WS140"));
        // The CR is added by Send. The check runs the event loop until the bytes have crossed the
        // line.
        QTRY_COMPARE(line.sim.received, QByteArray("WS140\r"));
        const auto s = line.sim.lineSettings();
        QCOMPARE(s.baud, 2400);
        QCOMPARE(s.dataBits, 8);
        QVERIFY(!s.parity);
        QCOMPARE(s.stopBits, 1);
    }

    void chunkedReply() {
        Line line;
        QVERIFY(line.open());
        line.sim.setReply("MX", {"12", "34?"});
        QSignalSpy chunks(&line.port, &SerialProbe::chunkReceived);
        QSignalSpy done(&line.port, &SerialProbe::replyReceived);
        QVERIFY(line.request("MX"));
        // Nothing can have arrived yet, because the event loop hasn't run since the request.
        QVERIFY(line.port.isWaiting());
        QVERIFY(done.wait(2000));
        QCOMPARE(chunks.size(), 2);
        QCOMPARE(chunks[0][0].toInt(), 2);
        QCOMPARE(chunks[1][0].toInt(), 3);
        // One line of text per character: 2 from the first chunk and 3 from the second.
        QCOMPARE(chunks[0][1].toStringList().size() + chunks[1][1].toStringList().size(), 5);
        // The numbering runs on across chunks, so the question mark that ends the reply, code 63,
        // is character 5.
        QCOMPARE(chunks[1][1].toStringList().last(), QStringLiteral("5:       63#   ?<<"));
        QCOMPARE(line.port.reply().text(), QStringLiteral("1234?"));
        QVERIFY(!line.port.isWaiting());
    }

    void restOfTheLastChunkBelongsToTheReply() {
        Line line;
        QVERIFY(line.open());
        // The question mark ends the reply, but the characters that came in the same chunk are
        // kept: all 6 must be in the text.
        line.sim.setReply("RS", {"S1?\rOK"});
        QSignalSpy chunks(&line.port, &SerialProbe::chunkReceived);
        QSignalSpy done(&line.port, &SerialProbe::replyReceived);
        QVERIFY(line.request("RS"));
        QVERIFY(done.wait(2000));
        QCOMPARE(chunks.size(), 1);
        QCOMPARE(chunks[0][1].toStringList().size(), 6);
        QCOMPARE(line.port.reply().text(), QStringLiteral("S1?\rOK"));
    }

    void probeThatNeverAnswersEndsAtTheTimeLimit() {
        Line line;
        QVERIFY(line.open());
        QSignalSpy failed(&line.port, &SerialProbe::replyFailed);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(line.request("MB"));
        QVERIFY(failed.wait(3000));
        // Somewhat below the 200 ms limit, to allow for a timer that fires a little early.
        QVERIFY(clock.elapsed() >= 150);
        QCOMPARE(failed[0][0].value<Failure>(), Failure::NoAnswer);
        QVERIFY(!line.port.isWaiting());
        // A missing answer ends the wait but not the connection, unlike a lost line.
        QVERIFY(line.port.isOpen());

        // The port is free again for the next command.
        line.sim.setReply("MB", {"B 87?"});
        QSignalSpy done(&line.port, &SerialProbe::replyReceived);
        QVERIFY(line.request("MB"));
        QVERIFY(done.wait(2000));
        QCOMPARE(line.port.reply().text(), QStringLiteral("B 87?"));
    }

    void secondCommandRefusedWhileWaiting() {
        Line line;
        QVERIFY(line.open());
        // Holds the reply back long enough to try a second command, but within the 200 ms limit.
        line.sim.setGap(100ms);
        line.sim.setReply("MX", {"1?"});
        QSignalSpy done(&line.port, &SerialProbe::replyReceived);
        QVERIFY(line.request("MX"));
        QVERIFY(!line.port.Send("MY"));
        QVERIFY(!line.port.ReadReply());
        QVERIFY(done.wait(2000));
        // The refused command must not have reached the line either, where its reply could mix
        // with the first.
        QCOMPARE(line.sim.commands, QByteArrayList{"MX"});
    }

    void lateReplyIsNotTakenForTheNextOne() {
        Line line;
        QVERIFY(line.open());
        // The wait for MX ends at 200 ms while its reply is due at about 400 ms. MY is answered in
        // between, and the old reply then arrives with no wait running. MZ must still get its own
        // 5? and not the leftover 99?.
        line.sim.setGap(400ms);
        line.sim.setReply("MX", {"99?"});
        QSignalSpy failed(&line.port, &SerialProbe::replyFailed);
        QVERIFY(line.request("MX"));
        QVERIFY(failed.wait(3000));

        line.sim.setGap(10ms);
        line.sim.setReply("MY", {"7?"});
        QSignalSpy done(&line.port, &SerialProbe::replyReceived);
        QVERIFY(line.request("MY"));
        QVERIFY(done.wait(2000));
        QCOMPARE(line.port.reply().text(), QStringLiteral("7?"));
        QTest::qWait(400); // the late "99?" arrives while nothing is awaited

        line.sim.setReply("MZ", {"5?"});
        QVERIFY(line.request("MZ"));
        QVERIFY(done.wait(2000));
        QCOMPARE(line.port.reply().text(), QStringLiteral("5?"));
    }

    void lineClosedDuringTheWait() {
        Line line(5000ms); // far beyond the test: the loss itself must end the wait
        QVERIFY(line.open());
        // The line goes down as soon as the command arrives, which is certain to be within the
        // wait.
        connect(&line.sim, &SimulatedSerialProbe::commandReceived, &line.sim,
                [&line] { line.sim.closeMaster(); });
        QSignalSpy failed(&line.port, &SerialProbe::replyFailed);
        QSignalSpy lost(&line.port, &SerialProbe::portLost);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(line.request("MX"));
        QVERIFY(failed.wait(3000));
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(failed[0][0].value<Failure>(), Failure::ConnectionLost);
        // The loss may be signalled after the failed reply, so this keeps the event loop running
        // until it comes.
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(!line.port.isOpen());
        QVERIFY(!line.port.isWaiting());
        QVERIFY(!line.port.Send("MY"));
        // Gives a repeated signal time to appear; the loss must be reported once through each.
        QTest::qWait(50);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(lost.size(), 1);
    }

    void lineClosedWhileIdle() {
        Line line;
        QVERIFY(line.open());
        QSignalSpy failed(&line.port, &SerialProbe::replyFailed);
        QSignalSpy lost(&line.port, &SerialProbe::portLost);
        line.sim.closeMaster();
        QVERIFY(lost.wait(2000));
        QVERIFY(!line.port.isOpen());
        // With no reply awaited, a loss is reported through portLost alone.
        QCOMPARE(failed.size(), 0);
    }

    void portThatCannotBeOpened() {
        SerialProbe port(ShortLimit);
        // The reason comes back as text, and the port then refuses commands and waits as a closed
        // one.
        const auto error = port.open(QStringLiteral("/nonexistent/ttyORMA"));
        QVERIFY(error.has_value());
        QVERIFY(!error->isEmpty());
        QVERIFY(!port.isOpen());
        QVERIFY(!port.Send("MX"));
        QVERIFY(!port.ReadReply());
    }
};

int runSerialProbeTests(int argc, char** argv) {
    TestSerialProbe t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestSerialProbe.moc"
