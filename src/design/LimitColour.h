#pragma once

#include <QColor>

namespace orma {

// The colour of the chosen limits wherever they are drawn: the chart's lines, the marks on the
// display's bar and on the grid legend, the report.
inline constexpr QColor LimitColour{200, 0, 0};

} // namespace orma
