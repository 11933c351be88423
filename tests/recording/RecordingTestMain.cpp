/*
 * Runs the test classes of the recording folder one after another in a single process. Each run
 * function is defined in another source file and returns its failures, which are added up to the
 * exit code. The application object and the default locale are set up first and shared by all
 * runs.
 */
#include <QApplication>
#include <QLocale>

// These declarations stand in for a header and must match the definitions. A new test class needs
// a line here and a call in main; with the declaration alone it would build but not run.
int runRecordingFormatTests(int argc, char** argv);
int runBufferFilesTests(int argc, char** argv);
int runChartGeometryTests(int argc, char** argv);
int runRecordingCycleTests(int argc, char** argv);
int runRecordingWindowTests(int argc, char** argv);
int runRecordingFileTests(int argc, char** argv);
int runRecordingCsvTests(int argc, char** argv);
int runRecordingRecoveryTests(int argc, char** argv);
int runRecordingFilesTests(int argc, char** argv);
int runRecordingToolTests(int argc, char** argv);
int runRecordingRecoveryOfferTests(int argc, char** argv);
int runRecordingEventsTests(int argc, char** argv);
int runChartViewportTests(int argc, char** argv);
int runStatisticsPanelTests(int argc, char** argv);
int runEventMarkingTests(int argc, char** argv);
int runChartNavigationTests(int argc, char** argv);
int runChartZoomWindowTests(int argc, char** argv);
int runChartBoxTests(int argc, char** argv);
int runCurveStrokeTests(int argc, char** argv);
int runRecordingGapsTests(int argc, char** argv);
int runFilledSecondsTests(int argc, char** argv);
int runRecordingBreakdownTests(int argc, char** argv);
int runChartTicksTests(int argc, char** argv);

// One executable for the recording folder; each class keeps its own report.
int main(int argc, char** argv) {
    // Widgets need a QApplication, and it must exist before the first one is created and outlive
    // the last.
    QApplication app(argc, argv);
    // The users' locale: a decimal comma and dates as 05.03.2024.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failing class does not stop the ones after it; the sum is zero only when all of them
    // passed.
    int failed = 0;
    // The same arguments go to each run, so a Qt Test option given on the command line applies to
    // every class.
    failed += runRecordingFormatTests(argc, argv);
    failed += runBufferFilesTests(argc, argv);
    failed += runChartGeometryTests(argc, argv);
    failed += runRecordingCycleTests(argc, argv);
    failed += runRecordingWindowTests(argc, argv);
    failed += runRecordingFileTests(argc, argv);
    failed += runRecordingCsvTests(argc, argv);
    failed += runRecordingRecoveryTests(argc, argv);
    failed += runRecordingFilesTests(argc, argv);
    failed += runRecordingToolTests(argc, argv);
    failed += runRecordingRecoveryOfferTests(argc, argv);
    failed += runRecordingEventsTests(argc, argv);
    failed += runChartViewportTests(argc, argv);
    failed += runStatisticsPanelTests(argc, argv);
    failed += runEventMarkingTests(argc, argv);
    failed += runChartNavigationTests(argc, argv);
    failed += runChartZoomWindowTests(argc, argv);
    failed += runChartBoxTests(argc, argv);
    failed += runCurveStrokeTests(argc, argv);
    failed += runRecordingGapsTests(argc, argv);
    failed += runFilledSecondsTests(argc, argv);
    failed += runRecordingBreakdownTests(argc, argv);
    failed += runChartTicksTests(argc, argv);
    return failed;
}
