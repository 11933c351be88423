// The sample-line parser on its own: whole blocks and single lines.
#include "base/SampleBuffer.h"
#include "fuzz/FuzzInput.h"
#include "recording/SampleLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    static SampleBuffer samples;
    const QByteArrayView input = fuzz::bytes(data, size);
    const SampleLines::Result all = SampleLines::parse(input, 0, SampleBuffer::Size, samples);
    if (all.count < 0 || all.count > SampleBuffer::Size || all.next < 0 || all.next > input.size())
        std::abort();
    // A few lines from an offset inside the data, as the buffer files are read on.
    const qsizetype offset = size > 0 ? qsizetype(data[0]) % (input.size() + 1) : 0;
    const SampleLines::Result some = SampleLines::parse(input, offset, 3, samples);
    if (some.count < 0 || some.count > 3)
        std::abort();
    RecordingSample sample;
    SampleLines::parseLine(input, sample);
    return 0;
}
