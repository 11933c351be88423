#pragma once

#include "base/NightSpan.h"
#include "common/FileDate.h"
#include "common/KeyValueFile.h"

#include <QString>
#include <optional>

namespace orma {

// "Einstellungen.cfg" in the data folder: what the user told ORMA once and it keeps for the
// next time, one "key=value" a line (KeyValueFile), so that later settings join the same file.
// It holds, for each file whose date reads two ways, the order of day and month the user
// chose (the order, a blank and the file's absolute path), the operator of the last note, the
// clock span counted as night, and the recordings and grids opened or saved last, newest first.
//   DateOrder=dmy /home/anna/Documents/ZRN/ORMA_300/Aufzeichnung/nacht.txt
//   Operator=Anna Berger
//   Night=22:00-06:00
//   Recent=/home/anna/Documents/ZRN/ORMA_300/Aufzeichnung/nacht.txt
class UserSettings {
public:
    static constexpr const char* FileName = "Einstellungen.cfg";
    static constexpr const char* DateOrderKey = "DateOrder";
    // The survey open when the program ended, reopened at the next start:
    //   Survey=/home/anna/Begehungen/Familie Grün 2026-12-18
    static constexpr const char* SurveyKey = "Survey";
    static constexpr const char* OperatorKey = "Operator";
    static constexpr const char* NightKey = "Night";
    static constexpr const char* RecentKey = "Recent";

    struct Loaded;
    // The file in `dataFolder`; a missing one is empty.
    static Loaded load(const QString& dataFolder);

    // The order chosen for `file`, compared by its absolute path.
    std::optional<DateOrder> dateOrderOf(const QString& file) const;
    // Replaces an earlier choice for the same file. False for a path that cannot stand on a
    // line of the file.
    bool setDateOrder(const QString& file, DateOrder order);

    // The survey folder to reopen; empty when none was open.
    QString surveyFolder() const;
    // False for a path that cannot stand on a line of the file.
    bool setSurveyFolder(const QString& folder);
    // The operator typed last; empty when none was kept.
    QString operatorName() const;
    // False for a name that cannot stand on one line.
    bool setOperatorName(const QString& name);
    // The night span; nothing when the file names none (or none that can be read).
    std::optional<NightSpan> night() const;
    void setNight(const NightSpan& night);
    // The recent files as the file lists them, newest first; lines that name no absolute path
    // are left out.
    QStringList recentFiles() const;
    // False when a path cannot stand on a line; nothing changes then.
    bool setRecentFiles(const QStringList& paths);

    // Writes the file back, with every line it did not change as it was. Refused, with the
    // reason, when the file could not be read: it is not written over.
    std::optional<FileError> save() const;

private:
    QString path_;
    KeyValueFile file_;
    std::optional<FileError> unreadable_;
};

struct UserSettings::Loaded {
    UserSettings settings;
    std::optional<FileError> error; // the file could not be read; nothing is remembered
    QList<FileError> problems;      // lines that were skipped, with their numbers
};

} // namespace orma
