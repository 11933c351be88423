/*
 * Builds a working window that shows its title and, in place of content, one centred notice
 * filling the content box.
 */
#include "PendingWindow.h"

#include "AppState.h"
#include "MainFrame.h"

#include <QLabel>

namespace orma {

PendingWindow::PendingWindow(MainFrame& main, const QString& objectName, const QString& title,
                             QWidget* parent)
    : WorkingWindow(main, objectName, parent) {
    lblWindow()->setText(title);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("picPrinter"));
    placeContentBox(box, 60, 540, 13350, 9285);
    auto* note = new QLabel(box);
    note->setObjectName(QStringLiteral("lblPending"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    // Takes the size of the box once, so it has to follow placeContentBox; no layout adjusts the
    // note later.
    note->setGeometry(0, 0, box->width(), box->height());
    QFont f = note->font();
    f.setPointSize(12);
    note->setFont(f);
    // Index 0 is German, and every other language gets the English text.
    note->setText(main.app().LanguageIndex == 0
                      ? QStringLiteral("Dieses Fenster folgt in einer der nächsten Ausbaustufen.")
                      : QStringLiteral("This window follows in one of the next stages."));
}

} // namespace orma
