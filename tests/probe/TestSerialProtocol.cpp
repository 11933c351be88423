/*
 * Pins the texts and numbers derived from a serial reply against literal expected values. The
 * table-driven slots take their rows from the matching _data slot, so Qt Test runs them once per
 * row and reports each row by name. Parsing a number works on one whole reply, while the log is
 * built from chunks fed one after another into a single SerialReply. The display texts come from
 * static functions and need no such state.
 */
#include "probe/DiagnosisState.h"
#include "probe/ReplyDigits.h"
#include "probe/SerialReply.h"

#include <QtTest>

using namespace orma;

class TestSerialProtocol : public QObject {
    Q_OBJECT

private slots:
    void replyDigits_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("inRange");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "1234?" << true << 1234;
        QTest::newRow("sign and point dropped") << "-12.5?" << true << 125;
        QTest::newRow("question mark only") << "?" << true << 0;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("letters, blanks, CR between") << "MX -0001234\r?" << true << 1234;
        QTest::newRow("digits spread over the reply") << "a1b2 c3?" << true << 123;
        // U+0661 and U+0662 are Arabic-Indic digits and U+00B2 is a superscript two.
        // QChar::isDigit accepts the first two, so this row holds the parser to 0 to 9.
        QTest::newRow("only Latin digits count")
            << QString::fromUtf8("\u0661\u0662\u00b2?") << true << 0;
        QTest::newRow("largest 32-bit value") << "2147483647?" << true << 2147483647;
        QTest::newRow("leading zeros do not overflow")
            << "0000000000000000000000042?" << true << 42;
        // Zero only fills the column here, since the value is not compared when inRange is false.
        QTest::newRow("one beyond the 32-bit range") << "2147483648?" << false << 0;
        QTest::newRow("far beyond") << "MX 123456789012345678901234567890?" << false << 0;
    }
    void replyDigits() {
        QFETCH(QString, reply);
        QFETCH(bool, inRange);
        QFETCH(int, value);
        const std::optional<qint32> digits = ReplyDigits(reply);
        QCOMPARE(digits.has_value(), inRange);
        if (inRange)
            QCOMPARE(*digits, value);
    }

    void replyLog_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("complete");
        // Numbering runs on across chunks: "34?" continues at 3, not at 1.
        QTest::newRow("two chunks")
            << QByteArrayList{"12", "34?"}
            << QStringList{"1:       49#   1<<", "2:       50#   2<<", "3:       51#   3<<",
                           "4:       52#   4<<", "5:       63#   ?<<"}
            << true;
        QTest::newRow("characters after the question mark are logged")
            << QByteArrayList{"7?\rx"}
            << QStringList{"1:       55#   7<<", "2:       63#   ?<<", "3:       13#   \r<<",
                           "4:       120#   x<<"}
            << true;
        // Positions 1 to 9 are followed by seven blanks, from 10 on by five, so the character code
        // starts one column further left: 2 + 7 = 9 against 3 + 5 = 8.
        QTest::newRow("blanks narrow from the 10th character")
            << QByteArrayList{"12345678", "9", "0", "?"}
            << QStringList{"1:       49#   1<<", "2:       50#   2<<", "3:       51#   3<<",
                           "4:       52#   4<<", "5:       53#   5<<", "6:       54#   6<<",
                           "7:       55#   7<<", "8:       56#   8<<", "9:       57#   9<<",
                           "10:     48#   0<<",  "11:     63#   ?<<"}
            << true;
        // The byte must be read as unsigned: 0xB5 is logged as 181, where a signed char would give
        // -75.
        QTest::newRow("8-bit character")
            << QByteArrayList{"\xb5"} << QStringList{"1:       181#   µ<<"} << false;
        QTest::newRow("no question mark yet")
            << QByteArrayList{"MX 1"}
            << QStringList{"1:       77#   M<<", "2:       88#   X<<", "3:       32#    <<",
                           "4:       49#   1<<"}
            << false;
    }
    void replyLog() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, lines);
        QFETCH(bool, complete);
        // One object takes all chunks of a row, because position and completeness carry over from
        // chunk to chunk.
        SerialReply reply;
        QStringList logged;
        for (const QByteArray& chunk : chunks)
            logged += reply.addChunk(chunk);
        QCOMPARE(logged, lines);
        QCOMPARE(reply.isComplete(), complete);
        // The log has one line per character, so both counts must agree.
        QCOMPARE(reply.characterCount(), static_cast<int>(lines.size()));
    }

    void valueLine() { QCOMPARE(SerialReply::valueLine(1234), QStringLiteral("<< 1234 >>")); }

    // Mode 0 writes a decimal comma and mode 1 a point. The value is rounded to one decimal while
    // the factor keeps its digits: 24.68 gives "24,7 nT" but "xkal=24,68".
    void valueAndFactorTexts_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<QString>("factorText");
        QTest::newRow("comma") << 24.68f << 0 << "24,7 nT"
                               << "xkal=24,68";
        QTest::newRow("point") << 24.68f << 1 << "24.7 nT"
                               << "xkal=24.68";
        QTest::newRow("whole number") << 2.0f << 0 << "2,0 nT"
                                      << "xkal=2";
        // 1.1f widened to double is about 1.10000002, so the factor has to be formatted with float
        // precision to stay "1.1".
        QTest::newRow("shortest float text") << 1.1f << 1 << "1.1 nT"
                                             << "xkal=1.1";
        // 0.25 is exact in binary and therefore a true tie; rounding half to even would give 0.2.
        QTest::newRow("half rounds away from zero") << 0.25f << 1 << "0.3 nT"
                                                    << "xkal=0.25";
    }
    void valueAndFactorTexts() {
        QFETCH(float, value);
        QFETCH(int, mode);
        QFETCH(QString, valueText);
        QFETCH(QString, factorText);
        const auto m = static_cast<DecimalModeValue>(mode);
        QCOMPARE(DiagnosisState::valueText(value, m), valueText);
        QCOMPARE(DiagnosisState::factorText(DiagnosisState::AxisX, value, m), factorText);
    }
};

// The class is defined in this source file, so other files run it through this function. The
// result is 0 when every test passed.
int runSerialProtocolTests(int argc, char** argv) {
    TestSerialProtocol t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestSerialProtocol.moc"
