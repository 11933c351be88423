/*
 * Calls six test runners in turn under one shared QCoreApplication and returns the sum of their
 * results as the exit code.
 */
#include <QCoreApplication>

int runDurIraLinkTests(int argc, char** argv);
int runSimulatedDurIraTests(int argc, char** argv);
int runHidDeviceSettingsTests(int argc, char** argv);
int runHidapiTransportTests(int argc, char** argv);
int runConnectionTestTests(int argc, char** argv);
int runFaultPlanTests(int argc, char** argv);

// One executable for the probe folder; each class keeps its own report.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Summed instead of returned at the first failure, so the later runners still get their turn.
    int failed = 0;
    failed += runDurIraLinkTests(argc, argv);
    failed += runSimulatedDurIraTests(argc, argv);
    failed += runHidDeviceSettingsTests(argc, argv);
    failed += runHidapiTransportTests(argc, argv);
    failed += runConnectionTestTests(argc, argv);
    failed += runFaultPlanTests(argc, argv);
    return failed;
}
