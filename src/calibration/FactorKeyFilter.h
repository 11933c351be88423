#pragma once

#include "common/LocaleNumbers.h"

#include <QChar>
#include <QString>
#include <optional>

namespace orma {

// What may go into a factor field: digits and one decimal separator of the system's kind; a
// typed "." or "," becomes that separator, a second one and every other character are dropped.
// Typed keys and pasted text pass the same rule, character by character.
class FactorKeyFilter {
public:
    // The typed key as it reaches the field, or nothing when it is dropped. Backspace (8) and
    // Enter (13) pass as they are. `fieldText` is the field's text before the key.
    static std::optional<QChar> filterKey(QChar key, const QString& fieldText,
                                          DecimalModeValue mode);

    // Text inserted into a field whose remaining text is `kept`, filtered key by key. Keys that
    // are no characters of a number (Backspace, Enter, line breaks) are dropped from text.
    static QString filterInsertion(const QString& inserted, const QString& kept,
                                   DecimalModeValue mode);

    // The field's text after an edit that turned `before` into `after`, with whatever the edit
    // inserted filtered; `cursor` (a position in `after`) is moved to match.
    static QString filterEdit(const QString& before, const QString& after, int& cursor,
                              DecimalModeValue mode);
};

} // namespace orma
