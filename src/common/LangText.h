#pragma once

#include <QString>
#include <vector>

namespace orma {

// A text for the user kept as the index of its language entry and the values for its %1, %2 ..,
// so each window can show it in the active language. Logic has no language table: `english`
// holds the same text in English for logs and the command-line tool.
struct LangText {
    int index = 0; // 0: a value shown as it is (a file name, a number, the system's own reason)
    QString english;
    std::vector<LangText> args;

    LangText() = default;
    // A value shown as it is; implicit, so values can be listed as plain strings.
    LangText(const QString& value) : english(value) {}
    LangText(int entry, const QString& englishTemplate, std::vector<LangText> values = {});

    bool isEmpty() const { return index == 0 && english.isEmpty(); }
};

// Puts values[0] for %1, values[1] for %2 .. into `pattern` in one pass, so a value that holds
// "%2" itself stays as it is.
QString fillPlaceholders(const QString& pattern, const QStringList& values);

} // namespace orma
