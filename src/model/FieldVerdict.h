#pragma once

#include "base/FieldLimits.h"

#include <QColor>
#include <QString>
#include <optional>

namespace orma {

struct AppState;

// A resultant judged against the chosen limit set: its class, the class's name and colour.
struct Verdict {
    int cls = 0;
    int classes = 1;
    QString name;
    QColor colour;
    bool operator==(const Verdict&) const = default;
};

namespace FieldVerdict {

// None without a limit set: every view then shows the value as it always has.
std::optional<Verdict> of(const LimitChoice& limits, double nT, const AppState& app);

// A value shown on the class colour is white: every class colour is dark enough to carry it.
inline constexpr QColor TextOnClass{255, 255, 255};

} // namespace FieldVerdict

} // namespace orma
