#pragma once

#include <QString>

namespace orma {

// Line 21 of a grid file and the grid note dialog's texts.
struct GridNote {
    QString date; // date and time of the last capture, " " when there was none
    QString location;
    QString operatorName;
    QString comment;
    bool operator==(const GridNote&) const = default;
};

} // namespace orma
