// The floor for a desktop program that shows a measurement: one label in a window, its text
// changed once a second.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.resize(320, 80);
    label.setText(QTime::currentTime().toString());
    label.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout,
                     [&label] { label.setText(QTime::currentTime().toString()); });
    timer.start(1000);
    return QApplication::exec();
}
