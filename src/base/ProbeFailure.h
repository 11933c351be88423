#pragma once

#include "common/LangText.h"
#include "probe/DurIraLink.h"

#include <QDateTime>

namespace orma {

// Whether and since when the probe fails to give fresh readings. The read-out keeps the one
// record of it; every reading that is not fresh counts, since each repeats an old value.
struct ProbeFailure {
    QDateTime since;  // when the failure began; invalid while readings are fresh
    QDateTime lastAt; // the latest reading that was not fresh
    // The latest axis reading without a fresh value, and the link's words for it. Both stay
    // after readings recover, as the last reason seen.
    DurIraLink::ReadingOutcome kind = DurIraLink::ReadingOutcome::Fresh;
    LangText message;

    bool failing() const { return since.isValid(); }
};

} // namespace orma
