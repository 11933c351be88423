#pragma once

#include <QString>
#include <optional>

namespace orma {

// The text of status panel 4, 5 or 6 for an axis's last usable raw counts: the decimal number
// with a leading blank where a minus sign would stand, and nothing before the axis has had a
// usable reading.
QString axisPanelText(std::optional<qint32> counts);

} // namespace orma
