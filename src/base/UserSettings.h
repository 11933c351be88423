#pragma once

#include "common/FileDate.h"
#include "common/KeyValueFile.h"

#include <QString>
#include <optional>

namespace orma {

// "Einstellungen.cfg" in the data folder: what the user told ORMA once and it keeps for the
// next time, one "key=value" a line (KeyValueFile), so that later settings join the same file.
// Today it holds, for each file whose date reads two ways, the order of day and month the
// user chose: the order, a blank and the file's absolute path.
//   DateOrder=dmy /home/anna/Documents/ZRN/ORMA_300/Aufzeichnung/nacht.txt
class UserSettings {
public:
    static constexpr const char* FileName = "Einstellungen.cfg";
    static constexpr const char* DateOrderKey = "DateOrder";
    // The survey open when the program ended, reopened at the next start:
    //   Survey=/home/anna/Begehungen/Familie Grün 2026-12-18
    static constexpr const char* SurveyKey = "Survey";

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
