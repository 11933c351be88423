// The floor for a desktop program that shows a measurement: one label in a window, its text
// changed once a second. Given a file, it is also the floor of a recorder: each second's line
// is appended to the file and synced to the disk before the next, the least a recording that
// survives a pulled plug needs.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int file = -1;
    if (args.size() > 1) {
        file = ::open(args[1].toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (file < 0)
            return 2;
    }
    QLabel label;
    label.resize(320, 80);
    label.setText(QTime::currentTime().toString());
    label.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&label, file] {
        const QString now = QTime::currentTime().toString();
        label.setText(now);
        if (file >= 0) {
            const QByteArray line = now.toLatin1() + "\r\n";
            if (::write(file, line.constData(), static_cast<size_t>(line.size())) != line.size() ||
                ::fsync(file) != 0)
                QCoreApplication::exit(3);
        }
    });
    timer.start(1000);
    return QApplication::exec();
}
