/*
 * Checks how recordings are written as text and how their lengths and chart scales are derived.
 * Sample and header lines are compared with fixed-column strings, so a shifted blank fails a test.
 * The table-driven tests come in pairs: Qt Test calls the _data slot first, then runs the slot of
 * the same name once per row, where QFETCH picks up the columns by name. The header tests each
 * fill their own AppState and RecordingHeader, so no state passes between tests.
 */
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/MeasurementSettings.h"
#include "base/SampleBuffer.h"
#include "model/RecordingCycle.h"
#include "recording/RecordingFormat.h"

#include <QTest>

using namespace orma;

// Qt Test finds the tests through the private slots, so a new test must be declared here. Because
// Q_OBJECT stands in a .cpp file, the .moc include at the end is needed to link.
class TestRecordingFormat : public QObject {
    Q_OBJECT

private slots:
    void sampleLineColumns_data();
    void sampleLineColumns();
    void headerLinesAreReadByColumn();
    void noteLineBreaksStayOnTheirLine();
    void durationSeconds_data();
    void durationSeconds();
    void chartScale_data();
    void chartScale();
    void spanSeconds_data();
    void spanSeconds();
};

namespace {

// Pads to 14 characters, the distance between column starts. Longer text is not cut and would push
// the following fields to the right.
QString zone(const char* text) {
    return QString::fromLatin1(text).leftJustified(14, QLatin1Char(' '));
}

} // namespace

void TestRecordingFormat::sampleLineColumns_data() {
    QTest::addColumn<RecordingSample>("sample");
    QTest::addColumn<QString>("expected");
    // Time in columns 1-8, then fields at 15, 29, 43, 57: a sign place, digits, a blank.
    QTest::newRow("example") << RecordingSample{1234, -56, 789, 0, 10 * 3600 + 11 * 60 + 12}
                             << zone("10:11:12") + zone(" 1234 ") + zone("-56 ") + zone(" 789 ") +
                                    QStringLiteral(" 0 ");
    QTest::newRow("midnight, all negative") << RecordingSample{-1, -2, -30000, -400000, 0}
                                            << zone("00:00:00") + zone("-1 ") + zone("-2 ") +
                                                   zone("-30000 ") + QStringLiteral("-400000 ");
    // The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
    // With sign and trailing blank it takes 12 of the 14 places; 86399 is the last second of a
    // day.
    QTest::newRow("extremes") << RecordingSample{-2147483647 - 1, 2147483647, 6, 7, 86399}
                              << zone("23:59:59") + zone("-2147483648 ") + zone(" 2147483647 ") +
                                     zone(" 6 ") + QStringLiteral(" 7 ");
}

void TestRecordingFormat::sampleLineColumns() {
    QFETCH(RecordingSample, sample);
    QFETCH(QString, expected);
    QCOMPARE(RecordingFormat::sampleLine(sample), expected);
}

void TestRecordingFormat::headerLinesAreReadByColumn() {
    AppState app;
    // Must come before the title is fetched and the lines are built, since the expected labels are
    // German.
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    RecordingHeader h;
    h.title = app.T(166);
    h.start = QStringLiteral("05.03.2024 10:11:13");
    h.elapsed = QStringLiteral("00:00:07");
    h.operatorName = QStringLiteral("Jörg");
    h.location = QStringLiteral("Halle 3");
    h.comment = QStringLiteral("Trafo");
    h.range = QStringLiteral("  2000 nT");
    h.filter = QStringLiteral("BP 16.7 Hz ");
    h.lastIndex = 7;
    h.chartCapacity = 300;
    const QStringList lines = RecordingFormat::headerLines(app, h);
    // QCOMPARE leaves the function on failure, so a short list never reaches the indexing below.
    QCOMPARE(lines.size(), RecordingFormat::HeaderLineCount);
    // Values after the TAB start in column 15, the numbers of lines 12 and 13 in column 18.
    QCOMPARE(lines[0].mid(14), app.T(166));
    QCOMPARE(lines[1].mid(14), h.start);
    QCOMPARE(lines[2].mid(14), h.elapsed);
    QCOMPARE(lines[3].mid(14), QStringLiteral("Jörg"));
    QCOMPARE(lines[4].mid(14), QStringLiteral("Halle 3"));
    QCOMPARE(lines[5].mid(14), QStringLiteral("Trafo"));
    QCOMPARE(lines[6], QStringLiteral("-------------"));
    QCOMPARE(lines[7], QStringLiteral("Messbereich\t2000 nT"));
    QCOMPARE(lines[8], QStringLiteral("Messfilter\tBP 16.7 Hz"));
    QCOMPARE(lines[9], QStringLiteral("-------------"));
    QCOMPARE(lines[10], QString(18, QLatin1Char(' ')));
    QCOMPARE(lines[11], QStringLiteral("Letzter Index  : 7 "));
    QCOMPARE(lines[11].mid(17), QStringLiteral("7 "));
    QCOMPARE(lines[12], QStringLiteral("Diagrammbreite : 300 "));
    QCOMPARE(lines[13], QString(18, QLatin1Char(' ')));
    // The headings start 14 characters apart, in the same columns as the fields of a sample line.
    QCOMPARE(lines[14],
             QStringLiteral("Uhrzeit       Ersatz [nT]   X [nT]        Y [nT]        Z [nT]"));
}

void TestRecordingFormat::noteLineBreaksStayOnTheirLine() {
    AppState app;
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    RecordingHeader h;
    h.comment = QStringLiteral("erste Zeile\r\nzweite\nZeile");
    const QStringList lines = RecordingFormat::headerLines(app, h);
    // Each break character becomes one blank, so \r\n leaves two and \n one. A break left in place
    // would move all later header lines down.
    QCOMPARE(lines[5].mid(14), QStringLiteral("erste Zeile  zweite Zeile"));
}

void TestRecordingFormat::durationSeconds_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("seconds");
    QTest::newRow("2 min") << 0 << 120;
    QTest::newRow("6 min") << 1 << 360;
    QTest::newRow("30 min") << 3 << 1800;
    QTest::newRow("1 h") << 4 << 3600;
    QTest::newRow("3 h") << 6 << 10800;
    QTest::newRow("12 h") << 9 << 43200;
    // An index outside 0 to 9 yields 0 seconds.
    QTest::newRow("nothing selected") << -1 << 0;
    QTest::newRow("beyond the list") << 10 << 0;
}

// The duration follows the entry's place in the list, whatever a language file writes there.
void TestRecordingFormat::durationSeconds() {
    QFETCH(int, index);
    QFETCH(int, seconds);
    QCOMPARE(MeasurementSettings::durationSecondsOf(index), seconds);
}

void TestRecordingFormat::chartScale_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("step");
    // In the valid rows capacity times step is 600: 60 * 10, 300 * 2, 600 * 1. An index outside
    // the list gives 0 for both, so a caller must not divide by the step unchecked.
    QTest::newRow("1 min") << 0 << 60 << 10;
    QTest::newRow("5 min") << 1 << 300 << 2;
    QTest::newRow("10 min") << 2 << 600 << 1;
    QTest::newRow("none") << -1 << 0 << 0;
    QTest::newRow("beyond") << 3 << 0 << 0;
}

void TestRecordingFormat::chartScale() {
    QFETCH(int, index);
    QFETCH(int, capacity);
    QFETCH(int, step);
    const auto scale = RecordingCycle::chartScaleFor(index);
    QCOMPARE(scale.capacity, capacity);
    QCOMPARE(scale.step, step);
}

void TestRecordingFormat::spanSeconds_data() {
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<qint64>("span");
    QTest::newRow("one sample") << QList<int>{36000} << qint64(0);
    QTest::newRow("same day") << QList<int>{36000, 36001, 36120} << qint64(120);
    // The drop from 86399 to 0 counts as one second across midnight: 59 + 1 + 60 = 120.
    QTest::newRow("over midnight") << QList<int>{86340, 86399, 0, 60} << qint64(120);
    // A small step back is not taken for midnight, which would add a day; the result is 36010 -
    // 36000 = 10.
    QTest::newRow("clock set back a little") << QList<int>{36000, 35990, 36010} << qint64(10);
}

void TestRecordingFormat::spanSeconds() {
    QFETCH(QList<int>, times);
    QFETCH(qint64, span);
    SampleBuffer buffer;
    for (int i = 0; i < times.size(); ++i)
        buffer.set(i, {0, 0, 0, 0, times[i]});
    QCOMPARE(buffer.spanSeconds(static_cast<int>(times.size())), span);
}

// Returns the result of qExec, which is 0 only when no test failed.
int runRecordingFormatTests(int argc, char** argv) {
    TestRecordingFormat t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingFormat.moc"
