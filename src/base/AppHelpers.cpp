/*
 * Small helpers for path checks, the default data folder, time display and the entries of the
 * setting boxes. DefaultDataFolder builds its path and leaves both creation and the error text to
 * EnsureFolder. The entry lists take language-dependent texts from the active table through app.T,
 * so they must be built again after a language change.
 */
#include "base/AppHelpers.h"

#include "base/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace orma {

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QString SecondsToClock(qint32 seconds) {
    // Widened to 64 bits before negating, because the lowest qint32 has no positive counterpart in
    // 32 bits.
    const qint64 s = seconds < 0 ? -static_cast<qint64>(seconds) : seconds;
    const qint64 hours = s / 3600;
    const qint64 minutes = (s - hours * 3600) / 60;
    const qint64 rest = s - hours * 3600 - minutes * 60;
    auto two = [](qint64 v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    // The sign goes in front of the whole clock: -3725 gives hours 1, minutes 2, rest 5, so
    // "-01:02:05".
    return (seconds < 0 ? QStringLiteral("-") : QString()) + two(hours) + QLatin1Char(':') +
           two(minutes) + QLatin1Char(':') + two(rest);
}

bool EnsureFolder(const QString& folder, LangText* error) {
    if (QFileInfo(folder).isDir())
        return true;
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = LangText(326, QStringLiteral("The folder %1 cannot be created."),
                          {QDir::toNativeSeparators(folder)});
    return false;
}

QString DefaultDataFolder(LangText* error) {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents location the folder goes under the home directory.
    if (docs.isEmpty())
        docs = QDir::homePath();
    const QString folder = QDir::cleanPath(docs + QStringLiteral("/ZRN/ORMA_300"));
    if (!EnsureFolder(folder, error))
        return QString();
    return folder;
}

QStringList PortKindEntries() {
    return {QStringLiteral("Demo"), QStringLiteral("HIDComm")};
}

QStringList RangeEntries() {
    return {QStringLiteral("20000 nT"), QStringLiteral("  2000 nT"), QStringLiteral("   200 nT")};
}

QStringList FilterEntries(const AppState& app) {
    return {QStringLiteral("BP 16.7 Hz"), QStringLiteral("HP 50 Hz"), QStringLiteral("HP 2 kHz"),
            app.T(19)};
}

QStringList IntervalEntries(const AppState& app) {
    return {app.T(187), app.T(188), app.T(189)};
}

QStringList DurationEntries(const AppState& app) {
    QStringList list;
    // Entries 154 to 163 give ten durations in table order.
    for (int i = 154; i <= 163; ++i)
        list << app.T(i);
    return list;
}

} // namespace orma
