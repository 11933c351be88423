// Readings as the DUR-Ira sends them over HID: the reply text of any bytes.
#include "fuzz/FuzzInput.h"
#include "probe/DurIraLink.h"
#include "probe/ReplyDigits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString reply = QString::fromLatin1(fuzz::bytes(data, size));
    const DurIraLink::Reading r = DurIraLink::parseReading(reply, 9);
    // A reading is fresh, or says why it is not and gives back the last usable value.
    if (r.outcome == DurIraLink::ReadingOutcome::Fresh ? !r.problem.isEmpty()
                                                       : r.problem.isEmpty() || r.value != 9)
        std::abort();
    ReplyDigits(reply);
    return 0;
}
