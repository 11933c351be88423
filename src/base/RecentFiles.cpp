/*
 * Builds new recent-file lists from old ones and leaves the input list untouched, comparing files
 * by their cleaned absolute paths.
 */
#include "base/RecentFiles.h"

#include <QDir>
#include <QFileInfo>

namespace orma::RecentFiles {

namespace {

// A relative path counts from the current folder. Symbolic links are not resolved, so a link and
// its target are two entries.
QString absolute(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

} // namespace

bool samePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return absolute(a).compare(absolute(b), Qt::CaseInsensitive) == 0;
#else
    return absolute(a) == absolute(b);
#endif
}

QStringList added(const QStringList& list, const QString& path) {
    // The new path goes in first, so a full list of 8 other files keeps its first 7 and loses the
    // last.
    QStringList out{absolute(path)};
    for (const QString& p : list)
        if (out.size() < Limit && !samePath(p, path))
            out << p;
    return out;
}

QStringList removed(const QStringList& list, const QString& path) {
    QStringList out;
    for (const QString& p : list)
        if (!samePath(p, path))
            out << p;
    return out;
}

} // namespace orma::RecentFiles
