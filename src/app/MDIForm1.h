#pragma once

#include <QMainWindow>

class QMdiArea;

namespace orma {

struct AppState;

// The main window: a frame whose working windows open inside its MDI area.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(AppState& app, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

private:
    AppState& app_;
    QMdiArea* mdi_;
};

} // namespace orma
