/*
 * Turns the path into a file URL and hands it to the desktop.
 */
#include "report/FileViewer.h"

#include <QDesktopServices>
#include <QUrl>

namespace orma {

bool SystemFileViewer::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace orma
