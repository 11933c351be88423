#pragma once

#include "common/FileError.h"

#include <QStringList>
#include <array>
#include <optional>

namespace orma {

// The five setting boxes' list indexes: port kind, range, filter, chart interval, duration.
struct BoxSelections {
    int MessTyp = 0;
    int MessBereich = 1;
    int MessFilter = 0;
    int MessDT = 0;
    int MessT = 0;
    bool operator==(const BoxSelections&) const = default;
};

struct BoxSizes {
    int MessTyp = 2;
    int MessBereich = 3;
    int MessFilter = 4;
    int MessDT = 3;
    int MessT = 10;
};

struct SettingsReadResult {
    // The six numbers as far as they could be read; position 3 is read but has no meaning.
    std::array<std::optional<int>, 6> values;
    std::optional<FileError> error;
};

// ORMA.cfg: one line of six whole numbers in 14-character print zones, ended by CR LF.
namespace SettingsFile {

QString FileName();
QString formatLine(const BoxSelections& s);
SettingsReadResult parse(const QStringList& lines, const QString& fileName);
SettingsReadResult read(const QString& path);

// Each box takes its stored index when one was read and fits the box's list; every other box
// keeps its preselection.
BoxSelections apply(const SettingsReadResult& read, const BoxSelections& preselection,
                    const BoxSizes& sizes);

std::optional<FileError> write(const QString& path, const BoxSelections& s);

} // namespace SettingsFile

} // namespace orma
