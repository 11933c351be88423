/*
 * Judges a field value by the chosen limits: without marks there is no verdict, otherwise its
 * class gives the name and, with the class count, the colour.
 */
#include "model/FieldVerdict.h"

#include "base/AppState.h"
#include "design/ClassColour.h"

namespace orma::FieldVerdict {

std::optional<Verdict> of(const LimitChoice& limits, double nT, const AppState& app) {
    if (FieldLimits::marks(limits).isEmpty())
        return std::nullopt;
    Verdict v;
    v.cls = FieldLimits::classOf(limits, nT);
    v.classes = FieldLimits::classCount(limits);
    v.name = FieldLimits::className(limits, v.cls, app);
    v.colour = classColour(v.cls, v.classes);
    return v;
}

} // namespace orma::FieldVerdict
