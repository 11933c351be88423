#pragma once

#include "base/FieldLimits.h"
#include "base/NightSpan.h"
#include "common/FileError.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace orma {

struct AppState;
class Dialogs;
class UserSettings;

// What the user changes and expects again at the next start, written when it changes: the
// operator, the night span and the recent files into Einstellungen.cfg (beside whatever else
// the file keeps), the limit set into Grenzwerte.cfg. Each write is read back; the first that
// fails is told, later ones are not, and the program goes on with what it holds.
class SettingsKeeper {
public:
    SettingsKeeper(AppState& app, Dialogs& dialogs);

    // Reads Einstellungen.cfg: the night span goes to the application state, operator and
    // recent files are kept here. Lines that were skipped are named (file and line).
    QStringList load();

    QString operatorName() const { return operator_; }
    const QStringList& recentFiles() const { return recent_; }

    // Each writes when its value differs from the one kept.
    void keepOperator(const QString& name);
    void keepNight(const NightSpan& night);
    void keepLimits(const LimitChoice& limits);
    // The application state's night span and limit set, where they changed since kept.
    void keepChanged();
    void addRecent(const QString& path);
    void removeRecent(const QString& path);

    // A write failed and was told.
    bool failureTold() const { return told_; }

private:
    void update(const std::function<bool(UserSettings&)>& change);
    void tell(const FileError& error);

    AppState& app_;
    Dialogs& dialogs_;
    QString operator_;
    QStringList recent_;
    NightSpan night_;
    LimitChoice limits_;
    bool told_ = false;
};

} // namespace orma
