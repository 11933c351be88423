// The floor for a desktop program on Qt: an empty widget window, shown and painted once; the
// program ends there as ORMA does with ORMA_EXIT_AFTER_FIRST_WINDOW set. With "--text" the window
// holds one line of text: the floor for any window that shows a word, since the first text
// brings up the system's font configuration.
#include <QApplication>
#include <QEvent>
#include <QLabel>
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
    if (argc > 1 && qstrcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("Aufzeichnung"), &window))->move(20, 20);
    window.show();
    return QApplication::exec();
}
