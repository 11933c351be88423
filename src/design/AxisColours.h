#pragma once

#include <QColor>

namespace orma {

// The colours of the resultant E and the axes x, y and z, the same wherever a window shows them
// (bars, curves, legends): E blue, X red, Y orange, Z green (&HFF0000&, &H0000FF&, &H0080FF&,
// &H00FF00&), as the recording chart draws them.
namespace AxisColours {
constexpr QColor E{0, 0, 255};
constexpr QColor X{255, 0, 0};
constexpr QColor Y{255, 128, 0};
constexpr QColor Z{0, 255, 0};
} // namespace AxisColours

} // namespace orma
