/*
 * Runs the grid test suites one after another under a single QApplication and returns the sum of
 * their results, so zero means that none failed.
 */
#include <QApplication>

int runColourMapTests(int argc, char** argv);
int runGridFileTests(int argc, char** argv);
int runGridCaptureTests(int argc, char** argv);
int runGridWindowTests(int argc, char** argv);
int runGridToolTests(int argc, char** argv);
int runGridInMainWindowTests(int argc, char** argv);

// One executable for the grid folder; each class keeps its own report.
int main(int argc, char** argv) {
    // Has to exist before the first suite runs, as no widget can be built without it.
    QApplication app(argc, argv);
    int failed = 0;
    failed += runColourMapTests(argc, argv);
    failed += runGridFileTests(argc, argv);
    failed += runGridCaptureTests(argc, argv);
    failed += runGridWindowTests(argc, argv);
    failed += runGridToolTests(argc, argv);
    failed += runGridInMainWindowTests(argc, argv);
    return failed;
}
