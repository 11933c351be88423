// The least a command-line tool on Qt costs: a core application made and left at once.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
