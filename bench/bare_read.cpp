// The floor for a command-line tool on Qt: a bare core program that reads a file and counts
// its lines, nothing else.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile file(QCoreApplication::arguments().value(1));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    std::printf("%lld\n", static_cast<long long>(bytes.count('\n')));
    return 0;
}
