#pragma once

#include "base/FieldLimits.h"

#include <QString>
#include <optional>

namespace orma {

// The limit set as the commands take it: --limits none|bio|epi|swiss|NT.
namespace LimitsOption {

// A set by its short name (any case) or the user's own value in whole nT; nothing for anything
// else.
std::optional<LimitChoice> parse(const QString& value);
// What the option takes, for the usage error: "none, bio, epi, swiss or a value of ...".
QString accepted();

} // namespace LimitsOption

} // namespace orma
