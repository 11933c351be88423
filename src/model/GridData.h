#pragma once

#include "base/GridNote.h"
#include "common/ReadingConversion.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace orma {

// One captured grid point and the settings it was captured with.
struct GridPointCapture {
    bool captured = false;
    FieldReading sample;
    int rangeIndex = -1;
    QString rangeText;
    int filterIndex = -1;
    QString filterText;
    QDateTime when;
    // Resultant, x, y, z as the grid's table shows them: a number in the range's format,
    // "OVERFL", or empty. A loaded file's points have only these.
    std::array<QString, 4> texts{};
};

// The grid measurement the program holds.
struct GridData {
    static constexpr int Points = 9;
    std::array<GridPointCapture, Points + 1> points{}; // 1..9
    GridNote note;
    short componentIndex = 0; // the map's quantity: 0 resultant, 1 x, 2 y, 3 z
    bool saved = true;
    QString file; // the grid file it was saved to or opened from

    bool anyCaptured() const;
    bool unsaved() const { return !saved && anyCaptured(); }
    // The point captured last, or 0.
    int latestPoint() const;
};

} // namespace orma
