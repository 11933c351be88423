// Readings as the DUR-Ira sends them over HID: the reply text of any bytes, asked of any axis.
#include "fuzz/FuzzInput.h"
#include "probe/DurIraLink.h"
#include "probe/ReplyDigits.h"

namespace {

// The strict form, checked here on its own terms rather than with the parser's helpers: "M",
// the axis letter, one head character, blanks, an optional sign, digits with at most one ".",
// blanks, CR.
bool strictForm(const QString& reply, int axis) {
    if (reply.size() < 5 || reply[0] != QLatin1Char('M') || reply[1] != QLatin1Char("XYZ"[axis]) ||
        reply[2] == QLatin1Char('\r'))
        return false;
    qsizetype i = 3;
    const auto blanks = [&] {
        while (i < reply.size() && (reply[i] == QLatin1Char(' ') || reply[i] == QLatin1Char('\t')))
            ++i;
    };
    blanks();
    if (i < reply.size() && (reply[i] == QLatin1Char('+') || reply[i] == QLatin1Char('-')))
        ++i;
    int digits = 0, points = 0;
    for (; i < reply.size(); ++i) {
        if (reply[i] >= QLatin1Char('0') && reply[i] <= QLatin1Char('9'))
            ++digits;
        else if (reply[i] == QLatin1Char('.'))
            ++points;
        else
            break;
    }
    blanks();
    return digits > 0 && points <= 1 && i < reply.size() && reply[i] == QLatin1Char('\r');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    if (size == 0)
        return 0;
    const int axis = data[0] % 3;
    const QString reply = QString::fromLatin1(fuzz::bytes(data + 1, size - 1));
    const DurIraLink::Reading r = DurIraLink::parseReading(reply, axis, 9);
    // A reading is fresh, or says why it is not and gives back the last usable value.
    if (r.outcome == DurIraLink::ReadingOutcome::Fresh ? !r.problem.isEmpty()
                                                       : r.problem.isEmpty() || r.value != 9)
        std::abort();
    // Only a reply of the strict form for the axis asked is a reading.
    if (r.outcome == DurIraLink::ReadingOutcome::Fresh && !strictForm(reply, axis))
        std::abort();
    ReplyDigits(reply);
    return 0;
}
