#include <QCoreApplication>

int runSerialProtocolTests(int argc, char** argv);
int runSerialProbeTests(int argc, char** argv);

// The serial protocol without a screen: its rules, then the real port over a pseudo-terminal.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int failed = 0;
    failed += runSerialProtocolTests(argc, argv);
    failed += runSerialProbeTests(argc, argv);
    return failed;
}
