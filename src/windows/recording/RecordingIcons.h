#pragma once

#include <QColor>
#include <QPixmap>

namespace orma {

// The pictures the recording window draws for itself, at `size` design pixels and the screen's
// pixel ratio.
namespace RecordingIcons {

// A time marker: an arrow pointing up at the time axis.
QPixmap arrowPicture(const QColor& colour, int size, qreal ratio);
// Beside the grid spacing: a stopwatch on the left, a piece of the chart's grid on the right.
QPixmap stopwatchPicture(int size, qreal ratio);
QPixmap gridPicture(int size, qreal ratio);

} // namespace RecordingIcons

} // namespace orma
