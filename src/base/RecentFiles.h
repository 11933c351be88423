#pragma once

#include <QString>
#include <QStringList>

namespace orma {

// The list of recordings and grids opened or saved last, newest first, as the file menu offers
// them. A file stands once, by its absolute path, however it was named.
namespace RecentFiles {

inline constexpr int Limit = 8;

// `path` on top; an earlier line of the same file goes, and the oldest beyond the limit.
QStringList added(const QStringList& list, const QString& path);
// The list without `path`.
QStringList removed(const QStringList& list, const QString& path);
// Whether two paths name the same file as the list compares them.
bool samePath(const QString& a, const QString& b);

} // namespace RecentFiles

} // namespace orma
