#pragma once

#include "common/LangText.h"

#include <QString>
#include <QStringList>

namespace orma {

struct AppState;

// True when the path names an existing file; any error answers false.
bool FileExists(const QString& path);

// "hh:mm:ss" with at least two digits per part; hours may have more.
QString SecondsToClock(qint32 seconds);

// The user's documents folder + "ZRN/ORMA_300", created when missing. Empty result: it could not
// be created (the error text says why).
QString DefaultDataFolder(LangText* error = nullptr);
bool EnsureFolder(const QString& folder, LangText* error = nullptr);

// The entries of the setting boxes; texts that depend on the language come from the table.
QStringList PortKindEntries();
QStringList RangeEntries();
QStringList FilterEntries(const AppState& app);
QStringList IntervalEntries(const AppState& app);
QStringList DurationEntries(const AppState& app);

} // namespace orma
