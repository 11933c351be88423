/*
 * Builds the frame in its constructor: an MDI area fills the centre, a notice lies on it, and the
 * status bar shows the data folder.
 */
#include "MDIForm1.h"

#include "AppState.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace orma {

MDIForm1::MDIForm1(AppState& app, QWidget* parent)
    : QMainWindow(parent), app_(app), mdi_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("ORMA 3.0.0"));
    // 15360 x 11520 twips at 15 twips a pixel.
    resize(1024, 768);
    setCentralWidget(mdi_);
    // The language is read once, here, so it must be set beforehand; every index but 0 gets
    // English.
    auto* notice =
        new QLabel(app_.LanguageIndex == 0
                       ? QStringLiteral("Die Arbeitsfenster folgen in der nächsten Ausbaustufe.")
                       : QStringLiteral("The working windows follow in the next stage."),
                   mdi_);
    notice->setAlignment(Qt::AlignCenter);
    notice->setGeometry(0, 0, 1024, 640);
    statusBar()->showMessage(app_.DataFolder);
}

} // namespace orma
