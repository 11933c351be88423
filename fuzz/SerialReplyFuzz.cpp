// Serial replies arriving in chunks of any size; the first byte sets the chunk length.
#include "fuzz/FuzzInput.h"
#include "probe/ReplyDigits.h"
#include "probe/SerialReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    if (size == 0)
        return 0;
    const qsizetype chunk = qsizetype(data[0] % 16) + 1;
    const QByteArrayView input = fuzz::bytes(data + 1, size - 1);
    SerialReply reply;
    qsizetype logged = 0;
    for (qsizetype at = 0; at < input.size() && !reply.isComplete(); at += chunk)
        logged += reply.addChunk(input.sliced(at, std::min(chunk, input.size() - at)).toByteArray())
                      .size();
    // Every character received gets its log line.
    if (logged != reply.characterCount())
        std::abort();
    ReplyDigits(reply.text());
    SerialReply::valueLine(ReplyDigits(reply.text()).value_or(0));
    return 0;
}
