#pragma once

#include <QFont>

namespace orma {

// MS Sans Serif as the recording windows are designed; where it is missing, a plain sans
// serif of similar metrics.
QFont designFont(qreal pointSize, bool bold = false);

} // namespace orma
