#pragma once

#include <QObject>

namespace orma {

// Ends the program as soon as its first window has been shown and painted, without tearing
// anything down, when the environment variable ORMA_EXIT_AFTER_FIRST_WINDOW is set: the time
// from the start to the first window can then be taken from outside as the process's own.
class FirstWindowExit : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Variable = "ORMA_EXIT_AFTER_FIRST_WINDOW";

    // Watches the application's windows when the variable is set; does nothing otherwise.
    static void installIfAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool seen_ = false;
};

} // namespace orma
