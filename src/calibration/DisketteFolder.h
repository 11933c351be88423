#pragma once

#include <QString>
#include <QStringList>

namespace orma {

// Where the dialog for the maker's factor file starts: the probe's factors come on a removable
// medium, once a diskette in drive "a:", now mostly a USB stick mounted under /media/<user> or
// /run/media/<user>. The home folder where there is no such place.
QString DisketteFolder();

// The first existing folder of `candidates`, else `fallback`.
QString DisketteFolder(const QStringList& candidates, const QString& fallback);

// The removable-media folders of this system, most likely first.
QStringList RemovableMediaFolders();

} // namespace orma
