#include <QApplication>

int runDisplayCycleTests(int argc, char** argv);
int runDisplayWindowTests(int argc, char** argv);
int runDisplayLimitsTests(int argc, char** argv);

// One executable for the display folder; each class keeps its own report.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    failed += runDisplayCycleTests(argc, argv);
    failed += runDisplayWindowTests(argc, argv);
    failed += runDisplayLimitsTests(argc, argv);
    return failed;
}
