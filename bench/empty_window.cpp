// The floor for a desktop program on Qt: an empty widget window, shown and painted once; the
// program ends there as ORMA does with ORMA_EXIT_AFTER_FIRST_WINDOW set.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

namespace {

class ExitAfterExpose : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ExitAfterExpose exit;
    app.installEventFilter(&exit);
    QWidget window;
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
