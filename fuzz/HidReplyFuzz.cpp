// Readings as the DUR-Ira sends them over HID: the reply text of any bytes.
#include "fuzz/FuzzInput.h"
#include "probe/DurIraLink.h"
#include "probe/ReplyDigits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString reply = QString::fromLatin1(fuzz::bytes(data, size));
    const DurIraLink::Reading r = DurIraLink::parseReading(reply, QStringLiteral(" 9"));
    // A reading is fresh with its panel text, or says why it is not.
    if (r.outcome == DurIraLink::ReadingOutcome::Fresh
            ? r.panelText != DurIraLink::panelTextFor(r.value)
            : r.problem.isEmpty())
        std::abort();
    ReplyDigits(reply);
    return 0;
}
