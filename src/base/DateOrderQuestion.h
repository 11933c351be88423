#pragma once

#include "common/FileDate.h"

#include <QString>
#include <optional>

namespace orma {

struct AppState;
class Dialogs;

// Which order of day and month a file's date means when it reads two ways ("3/5/2026"): the
// choice remembered for the file in Einstellungen.cfg, or else the user's answer to a
// question that shows both dates in full, which is then remembered for the file. The file
// itself is never changed.
class DateOrderQuestion {
public:
    struct Asked {
        QString title;    // the operation's, which titles the question
        QString shown;    // how the question names the file
        QString dateText; // the date as the file holds it
        // Where the answer is remembered; empty: asked, not remembered (the buffer files,
        // which the next recording overwrites).
        QString file;
    };
    // None when the user cancels, and for a reading that is not ambiguous.
    static std::optional<DateOrder> ask(const AppState& app, Dialogs& dialogs, const Asked& asked,
                                        const FileDate::Reading& reading);
};

} // namespace orma
