/*
 * Picks a start folder by trying the removable-media folders in order and falling back to the home
 * folder when none of them exists.
 */
#include "calibration/DisketteFolder.h"

#include <QDir>
#include <QFileInfo>

namespace orma {

QString DisketteFolder(const QStringList& candidates, const QString& fallback) {
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return fallback;
}

QStringList RemovableMediaFolders() {
#ifdef Q_OS_WIN
    return {QStringLiteral("a:/")};
#else
    // USER can be unset; the last part of the home path then stands in, /home/anna giving anna.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QDir::home().dirName();
    if (user.isEmpty())
        return {};
    return {QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user};
#endif
}

QString DisketteFolder() {
    return DisketteFolder(RemovableMediaFolders(), QDir::homePath());
}

} // namespace orma
