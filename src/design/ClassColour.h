#pragma once

#include <QColor>
#include <QtGlobal>

namespace orma {

// The colour of a limit class wherever a value is judged: the display's verdict, the statistics'
// figures and class table, the grid's points, the report. `classes` is how many classes the
// chosen set has (one more than its marks). Below every mark is green; the highest class is
// always red, and a set with fewer marks skips the milder colours between.
inline QColor classColour(int cls, int classes) {
    static constexpr QColor colours[4] = {QColor(0, 128, 60), QColor(170, 120, 0),
                                          QColor(210, 80, 0), QColor(200, 0, 0)};
    const int marks = classes - 1;
    if (cls <= 0 || marks <= 0)
        return colours[0];
    return colours[qBound(1, 3 - (marks - cls), 3)];
}

} // namespace orma
