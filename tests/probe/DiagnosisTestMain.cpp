/*
 * Runs the diagnosis window tests under a QApplication, which widgets need.
 */
#include <QApplication>

int runDiagnosisWindowTests(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return runDiagnosisWindowTests(argc, argv);
}
