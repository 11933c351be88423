#include <QApplication>

int runFrmWTestTests(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return runFrmWTestTests(argc, argv);
}
