/*
 * Compares the CSV text composed from a sample buffer, and the figures computed from one, with
 * results written out by hand. The CSV tests fill a SampleBuffer, hand it to
 * RecordingCsv::compose() with heads, a sample count, a start date and a separator, and mostly
 * compare whole byte strings, so the byte order mark, line ends and quoting count too. One table
 * of event texts feeds two tests, one on the bytes written and one on the cells Python reads back.
 * The statistics tests build a new buffer for each data row, so no row depends on another.
 */
#include "PythonCsv.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "recording/RecordingCsv.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingStatistics.h"

#include <QLocale>
#include <QTest>

using namespace orma;

// Qt Test runs the private slots as tests. A slot ending in _data is no test itself: it fills the
// table for the slot of the same name, which then runs once per row, so the two names must be
// changed together.
class TestRecordingCsv : public QObject {
    Q_OBJECT

private slots:
    void separatorFollowsTheDecimalMode();
    void undatedSaysWhy_data();
    void undatedSaysWhy();
    void recordingOverMidnight();
    void headsWithTheSeparatorAreQuoted();
    void formulaLikeEventsStayText_data();
    void formulaLikeEventsStayText();
    void formulaLikeEventsReadBackAsText();
    void statistics_data();
    void statistics();
    void summary_data();
    void summary();
};

void TestRecordingCsv::separatorFollowsTheDecimalMode() {
    QCOMPARE(RecordingCsv::separatorFor(0), QLatin1Char(';'));
    QCOMPARE(RecordingCsv::separatorFor(1), QLatin1Char(','));
}

void TestRecordingCsv::undatedSaysWhy_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Both 3 and 5 can be a month, so neither order can be ruled out and the message has to offer
    // both dates.
    QTest::newRow("day and month swappable")
        << "3/5/2024 10:11:12"
        << "a.txt, line 2: the start of the recording, \"3/5/2024 10:11:12\", can be read as "
           "2024-05-03 or 2024-03-05; give --date-order dmy or --date-order mdy to say which";
    QTest::newRow("no date") << "gestern"
                             << "a.txt, line 2: the start of the recording, \"gestern\", holds "
                                "no date that can be read, so the samples cannot be dated";
    // A time without a date gets the same wording as a text that is no date at all.
    QTest::newRow("a time alone") << "10:11:12"
                                  << "a.txt, line 2: the start of the recording, \"10:11:12\", "
                                     "holds no date that can be read, so the samples cannot be "
                                     "dated";
}

void TestRecordingCsv::undatedSaysWhy() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(RecordingCsv::undated(QStringLiteral("a.txt"), text).text(), message);
}

// The samples carry just a second of the day, so compose() has to work out the date from the start
// date and the course of the times. The fall from 86399 to 0 moves on to 2025-01-01, while the
// fall from 1 to 0 keeps the date.
void TestRecordingCsv::recordingOverMidnight() {
    SampleBuffer samples;
    // Midnight twice, and a clock set back by a second and by an hour in between.
    const int times[7] = {86398, 86399, 0, 1, 0, 3600, 86399};
    // The values are E, X, Y, Z and the time. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int.
    for (int i = 0; i < 7; ++i)
        samples.set(i, {1000 + i, -i, 2147483647, -2147483647 - 1, times[i]});
    const QByteArray csv =
        RecordingCsv::compose({"Datum und Uhrzeit", "Ersatz [nT]", "X [nT]", "Y [nT]", "Z [nT]"},
                              samples, 7, QDate(2024, 12, 31), QLatin1Char(','));
    // The byte order mark stands in a literal of its own: a hex escape takes in all hex digits
    // after it, and the D of "Datum" is one.
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                             "Datum und Uhrzeit,Ersatz [nT],X [nT],Y [nT],Z [nT]\r\n"
                             "2024-12-31 23:59:58,1000,0,2147483647,-2147483648\r\n"
                             "2024-12-31 23:59:59,1001,-1,2147483647,-2147483648\r\n"
                             "2025-01-01 00:00:00,1002,-2,2147483647,-2147483648\r\n"
                             "2025-01-01 00:00:01,1003,-3,2147483647,-2147483648\r\n"
                             "2025-01-01 00:00:00,1004,-4,2147483647,-2147483648\r\n"
                             "2025-01-01 01:00:00,1005,-5,2147483647,-2147483648\r\n"
                             "2025-01-01 23:59:59,1006,-6,2147483647,-2147483648\r\n"));
    // An eighth sample falls from 86399 to 2, so a new day must be noticed even when no sample
    // lies on second 0 itself.
    samples.set(7, {0, 0, 0, 0, 2});
    QVERIFY(RecordingCsv::compose({}, samples, 8, QDate(2024, 12, 31), QLatin1Char(','))
                .endsWith("2025-01-02 00:00:02,0,0,0,0\r\n"));
}

// A head is quoted when it holds the separator or a quotation mark, and marks inside it are
// doubled. With a count of 0 the output is just the byte order mark and the line of heads.
void TestRecordingCsv::headsWithTheSeparatorAreQuoted() {
    SampleBuffer samples;
    const QByteArray csv = RecordingCsv::compose({"Zeit; Datum", "Wert \"E\"", "X", "Y", "Z"},
                                                 samples, 0, QDate(2024, 1, 1), QLatin1Char(';'));
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBF\"Zeit; Datum\";\"Wert \"\"E\"\"\";X;Y;Z\r\n"));
    const QByteArray quoted = RecordingCsv::compose({"a,b", "\"E\", nT", "X", "Y", "Z"}, samples, 0,
                                                    QDate(2024, 1, 1), QLatin1Char(','));
    QCOMPARE(quoted, QByteArray("\xEF\xBB\xBF\"a,b\",\"\"\"E\"\", nT\",X,Y,Z\r\n"));
    AppState app;
    // heads() takes its words from the text table, so a language has to be activated first.
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    QCOMPARE(RecordingCsv::heads(app),
             QStringList({"Datum und Uhrzeit", "Ersatz [nT]", "X [nT]", "Y [nT]", "Z [nT]"}));
}

namespace {

// Event texts, the field written for each with ";" and the cell a CSV reader gets back.
struct FormulaCase {
    const char* name;
    QString event;
    // Includes the quotation marks CSV itself needs, unlike the cell below.
    QByteArray field;
    QString cell;
};

// Leading tabs, carriage returns and blanks are dropped in these cases. A dropped tab or carriage
// return brings the apostrophe even before a plain word, whereas a formula sign further inside the
// text does not, and an apostrophe already in front is not doubled.
QList<FormulaCase> formulaCases() {
    return {
        {"=HYPERLINK", "=HYPERLINK(\"http://x.example/?a\";\"Zug\")",
         "\"'=HYPERLINK(\"\"http://x.example/?a\"\";\"\"Zug\"\")\"",
         "'=HYPERLINK(\"http://x.example/?a\";\"Zug\")"},
        {"plus", "+1+2", "'+1+2", "'+1+2"},
        {"minus", "-3 dB", "'-3 dB", "'-3 dB"},
        {"at", "@SUMME(A1)", "'@SUMME(A1)", "'@SUMME(A1)"},
        {"TAB before a formula", "\t=1+1", "'=1+1", "'=1+1"},
        {"TAB before a word", "\tZug", "'Zug", "'Zug"},
        {"CR before a word", "\rZug", "'Zug", "'Zug"},
        {"blanks before a formula", "  =1", "'=1", "'=1"},
        {"formula sign inside", "Zug = 3", "Zug = 3", "Zug = 3"},
        {"apostrophe already there", "'=1", "'=1", "'=1"},
        {"umlaut", QString::fromUtf8("Tür"), "T\xC3\xBCr", QString::fromUtf8("Tür")},
    };
}

// One sample per case, each with its event.
QByteArray formulaCsv(const QList<FormulaCase>& cases, QChar separator) {
    SampleBuffer samples;
    QList<RecordingEvent> events;
    for (int i = 0; i < cases.size(); ++i) {
        // Times from 3600 on give the rows the stamps 01:00:00, 01:00:01 and so on. The negative
        // values are there to show that numbers get no apostrophe.
        samples.set(i, {-7, -1, 2, -3, 3600 + i});
        // An event names its sample by index, here the row it shall appear in.
        events.append({i, cases[i].event});
    }
    return RecordingCsv::compose({"Zeit", "E", "X", "Y", "Z", "Ereignisse"}, samples,
                                 static_cast<int>(cases.size()), QDate(2024, 1, 1), separator,
                                 events);
}

} // namespace

// An event text a spreadsheet would evaluate is written after an apostrophe; the numbers, some
// of them negative, stay as they are.
void TestRecordingCsv::formulaLikeEventsStayText_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QByteArray>("field"); // as written with ";"
    for (const FormulaCase& c : formulaCases())
        QTest::newRow(c.name) << c.event << c.field;
}

void TestRecordingCsv::formulaLikeEventsStayText() {
    QFETCH(QString, event);
    QFETCH(QByteArray, field);
    // formulaCsv() reads just the event of a case, so the other members can stay empty.
    const QByteArray csv = formulaCsv({{"", event, {}, {}}}, QLatin1Char(';'));
    QCOMPARE(csv, QByteArray("\xEF\xBB\xBFZeit;E;X;Y;Z;Ereignisse\r\n"
                             "2024-01-01 01:00:00;-7;-1;2;-3;") +
                      field + "\r\n");
}

// Python's csv module, under both separators, reads back the apostrophe and the text as typed.
void TestRecordingCsv::formulaLikeEventsReadBackAsText() {
    const QList<FormulaCase> cases = formulaCases();
    for (const char separator : {';', ','}) {
        const auto rows =
            test::readCsvWithPython(formulaCsv(cases, QLatin1Char(separator)), separator);
        // An empty result means Python could not be run, which skips the test instead of failing
        // it.
        if (!rows)
            QSKIP("python3 is not installed");
        // One row more than there are cases, for the heads.
        QCOMPARE(rows->size(), cases.size() + 1);
        // The expected stamp puts the index straight into the seconds, which works for fewer than
        // 61 rows; a longer table would have to carry into the minutes.
        for (int i = 0; i < cases.size(); ++i)
            QCOMPARE(
                rows->at(i + 1),
                QStringList({QStringLiteral("2024-01-01 01:00:%1").arg(i, 2, 10, QLatin1Char('0')),
                             "-7", "-1", "2", "-3", cases[i].cell}));
    }
}

void TestRecordingCsv::statistics_data() {
    QTest::addColumn<QList<int>>("e");           // E values; X = -E, Y = 2E, Z = 0
    QTest::addColumn<QList<double>>("expected"); // min, max, mean of E
    QTest::newRow("none") << QList<int>{} << QList<double>{0, 0, 0};
    QTest::newRow("one") << QList<int>{-7} << QList<double>{-7, -7, -7};
    QTest::newRow("several") << QList<int>{3, -1, 10, 4} << QList<double>{-1, 10, 4};
    // The two values add up to 4294967294, more than an int holds, so the mean comes out right
    // only with a wider sum.
    QTest::newRow("extremes") << QList<int>{2147483647, 2147483647}
                              << QList<double>{2147483647, 2147483647, 2147483647};
}

void TestRecordingCsv::statistics() {
    QFETCH(QList<int>, e);
    QFETCH(QList<double>, expected);
    SampleBuffer samples;
    for (int i = 0; i < e.size(); ++i)
        samples.set(i, {e[i], -e[i] / 2, e[i] / 2, 0, i});
    const RecordingStatistics::Components c =
        RecordingStatistics::of(samples, static_cast<int>(e.size()));
    QCOMPARE(double(c[0].minimum), expected[0]);
    QCOMPARE(double(c[0].maximum), expected[1]);
    QCOMPARE(c[0].mean, expected[2]);
    // X is half of E with the sign turned, so its maximum belongs to the minimum of E. Integer
    // division cuts towards zero on both sides: E = -7 gives 3.
    QCOMPARE(c[1].maximum, e.isEmpty() ? 0 : -c[0].minimum / 2);
    QCOMPARE(c[3].mean, 0.0);
}

// Figures computed by hand. Median: the middle value, or the mean of the two middle ones;
// 95th percentile by nearest rank, the ceil(0.95 n)-th smallest; "above" is strictly greater.
void TestRecordingCsv::summary_data() {
    QTest::addColumn<QList<int>>("e"); // E values, one per second; X = -E
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("limit");           // < 0: no limit
    QTest::addColumn<QList<double>>("expected"); // min, max, mean, median, p95 of E
    QTest::addColumn<int>("above");              // -1: none
    QTest::addColumn<double>("share");           // < 0: none
    QList<int> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << i;
    // With a limit but no samples the seconds above are 0, but there is no share, as it would
    // divide by zero.
    QTest::newRow("empty") << QList<int>{} << 0 << 0 << 100.0 << QList<double>{0, 0, 0, 0, 0} << 0
                           << -1.0;
    QTest::newRow("empty, no limit")
        << QList<int>{} << 0 << 0 << -1.0 << QList<double>{0, 0, 0, 0, 0} << -1 << -1.0;
    QTest::newRow("one sample at the limit")
        << QList<int>{7} << 0 << 1 << 7.0 << QList<double>{7, 7, 7, 7, 7} << 0 << 0.0;
    // Sorted 1, 2, 3, 4: the median is (2 + 3) / 2, the percentile's rank ceil(3.8) = 4, and 3 and
    // 4 lie above the limit.
    QTest::newRow("even count") << QList<int>{4, 1, 3, 2} << 0 << 4 << 2.0
                                << QList<double>{1, 4, 2.5, 2.5, 4} << 2 << 0.5;
    // Rank ceil(5.7) = 6 picks the 9. The four values equal to the limit do not count as above it,
    // which leaves 1 of 6.
    QTest::newRow("ties") << QList<int>{5, 5, 5, 1, 9, 5} << 0 << 6 << 5.0
                          << QList<double>{1, 9, 5, 5, 9} << 1 << 1.0 / 6;
    // 0.95 x 20 is 19 exactly: rank 19, although the double product lies just above it.
    QTest::newRow("twenty") << twenty << 0 << 20 << 19.5 << QList<double>{1, 20, 10.5, 10.5, 19}
                            << 1 << 0.05;
    // Index 2 and a count of 3 select the values 3, 4 and 5; the rest of the buffer must not enter
    // the figures.
    QTest::newRow("the span shown")
        << twenty << 2 << 3 << -1.0 << QList<double>{3, 5, 4, 4, 5} << -1 << -1.0;
    QTest::newRow("negative values") << QList<int>{-3, -1, -2} << 0 << 3 << -1.0
                                     << QList<double>{-3, -1, -2, -2, -1} << -1 << -1.0;
    // The mean to 0.1 nT from the exact sum, half away from zero (X = -E: -7365.5): 147309 / 20
    // is 7365.45, which a double holds a hair below the half.
    QList<int> halfway(19, 7365);
    halfway << 7374;
    // Rank 19 of 20 still falls on 7365, so the single 7374 shows in the maximum and the mean but
    // not in the percentile.
    QTest::newRow("mean halfway between two tenths")
        << halfway << 0 << 20 << -1.0 << QList<double>{7365, 7374, 7365.5, 7365, 7365} << -1
        << -1.0;
    QTest::newRow("mean below the half")
        << QList<int>{1, 1, 2} << 0 << 3 << -1.0 << QList<double>{1, 2, 1.3, 1, 2} << -1 << -1.0;
    QTest::newRow("mean above the half")
        << QList<int>{1, 2, 2} << 0 << 3 << -1.0 << QList<double>{1, 2, 1.7, 2, 2} << -1 << -1.0;
}

void TestRecordingCsv::summary() {
    QFETCH(QList<int>, e);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(double, limit);
    QFETCH(QList<double>, expected);
    QFETCH(int, above);
    QFETCH(double, share);
    SampleBuffer samples;
    for (int i = 0; i < e.size(); ++i)
        samples.set(i, {e[i], -e[i], 0, 0, 3600 + i});
    // The table marks a missing limit by a negative number, which is turned into an empty optional
    // here.
    const auto s = RecordingStatistics::summarize(
        samples, first, count, limit < 0 ? std::nullopt : std::optional<double>(limit));
    QCOMPARE(s.samples, count);
    // The span runs from the first sample to the last, one less than the count; max() keeps it at
    // 0 for an empty span.
    QCOMPARE(s.seconds, qint64(std::max(0, count - 1)));
    const auto& E = s.components[0];
    QCOMPARE(double(E.minimum), expected[0]);
    QCOMPARE(double(E.maximum), expected[1]);
    QCOMPARE(E.mean, expected[2]);
    QCOMPARE(E.median, expected[3]);
    QCOMPARE(double(E.percentile95), expected[4]);
    // Turning the sign swaps minimum and maximum. The mean must mirror exactly too, so rounding
    // has to treat both signs alike.
    QCOMPARE(s.components[1].minimum, -E.maximum);
    QCOMPARE(s.components[1].maximum, -E.minimum);
    QCOMPARE(s.components[1].mean, -E.mean);
    // Whether a value exists is compared first, so that the optional is read just where the row
    // expects one.
    QCOMPARE(s.secondsAbove.has_value(), above >= 0);
    if (above >= 0)
        QCOMPARE(*s.secondsAbove, qint64(above));
    QCOMPARE(s.shareAbove.has_value(), share >= 0);
    if (share >= 0)
        QCOMPARE(*s.shareAbove, share);
}

int runRecordingCsvTests(int argc, char** argv) {
    TestRecordingCsv t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingCsv.moc"
