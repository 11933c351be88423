/*
 * Holds the last known value of each kept setting and writes to disk when a new value differs from
 * it. Operator, night span and recent files go through update, which loads the settings file,
 * changes one entry and saves it; the limit set is written directly to its own file. Failures from
 * both ways meet in tell. load has to run after the application state has its limit set, because
 * it takes that set as the one already kept.
 */
#include "base/SettingsKeeper.h"

#include "base/AppState.h"
#include "base/RecentFiles.h"
#include "base/UserSettings.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"

#include <QDir>

namespace orma {

namespace {

constexpr int NotKept = 906;

} // namespace

SettingsKeeper::SettingsKeeper(AppState& app, Dialogs& dialogs)
    : app_(app), dialogs_(dialogs), night_(app.Night), limits_(app.Limits) {}

QStringList SettingsKeeper::load() {
    // Taken as the starting point for comparison; otherwise the next keepChanged would write
    // values that nobody changed.
    limits_ = app_.Limits;
    night_ = app_.Night;
    // Without a data folder nothing is kept; the start has said so once.
    if (app_.DataFolder.isEmpty())
        return {};
    const UserSettings::Loaded loaded = UserSettings::load(app_.DataFolder);
    QStringList notes;
    if (loaded.error)
        notes << describe(*loaded.error, app_);
    for (const FileError& problem : loaded.problems)
        notes << describe(problem, app_);
    const UserSettings& s = loaded.settings;
    operator_ = s.operatorName();
    // A hand-edited file may list more than the limit; the surplus at the end is dropped here in
    // memory, and the file is not touched.
    recent_ = s.recentFiles().mid(0, RecentFiles::Limit);
    // Both copies are set together, so keepNight sees no difference. Without a readable span the
    // application keeps its own.
    if (const auto night = s.night())
        app_.Night = night_ = *night;
    return notes;
}

void SettingsKeeper::tell(const FileError& error) {
    if (told_)
        return;
    told_ = true;
    dialogs_.message(QStringLiteral("ORMA"),
                     app_.T(NotKept) + QStringLiteral("\n\n") + describe(error, app_),
                     Dialogs::Icon::Exclamation);
}

void SettingsKeeper::update(const std::function<bool(UserSettings&)>& change) {
    if (app_.DataFolder.isEmpty())
        return;
    // Read afresh: another part of the program may have written the file meanwhile.
    UserSettings::Loaded loaded = UserSettings::load(app_.DataFolder);
    // A file that could not be read is not written either, so its contents are not replaced by a
    // nearly empty set.
    if (loaded.error) {
        tell(*loaded.error);
        return;
    }
    // A change that returns false ends here without a save, as when the operator's name holds a
    // line break.
    if (!change(loaded.settings))
        return;
    if (const std::optional<FileError> error = loaded.settings.save())
        tell(*error);
}

void SettingsKeeper::keepOperator(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed == operator_)
        return;
    // Kept before the write, so after a failed write the same name is not tried again, while a
    // different one is.
    operator_ = trimmed;
    update([&](UserSettings& s) { return s.setOperatorName(trimmed); });
}

void SettingsKeeper::keepNight(const NightSpan& night) {
    if (night == night_)
        return;
    night_ = night;
    update([&](UserSettings& s) {
        s.setNight(night);
        // setNight has no refusal to pass on, so the save goes ahead.
        return true;
    });
}

void SettingsKeeper::keepLimits(const LimitChoice& limits) {
    // A new user value counts as a change even when the chosen set stays the same.
    if (limits.set == limits_.set && limits.userNT == limits_.userNT)
        return;
    limits_ = limits;
    if (app_.DataFolder.isEmpty())
        return;
    if (const auto error =
            LimitFile::write(QDir(app_.DataFolder).filePath(LimitFile::FileName()), limits))
        tell(*error);
}

void SettingsKeeper::keepChanged() {
    keepNight(app_.Night);
    keepLimits(app_.Limits);
}

void SettingsKeeper::addRecent(const QString& path) {
    if (path.isEmpty())
        return;
    // Adding the file that is already on top gives an equal list, so opening it again writes
    // nothing.
    const QStringList list = RecentFiles::added(recent_, path);
    if (list == recent_)
        return;
    recent_ = list;
    update([&](UserSettings& s) { return s.setRecentFiles(list); });
}

void SettingsKeeper::removeRecent(const QString& path) {
    const QStringList list = RecentFiles::removed(recent_, path);
    if (list == recent_)
        return;
    recent_ = list;
    update([&](UserSettings& s) { return s.setRecentFiles(list); });
}

} // namespace orma
