// Event files of any content beside a recording of 100 samples, read as opening does.
#include "fuzz/FuzzInput.h"
#include "recording/RecordingEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    constexpr int Samples = 100;
    fuzz::writeFile(QStringLiteral("fuzz.orm.events"), fuzz::bytes(data, size));
    const RecordingEventsRead read =
        RecordingEvents::read(fuzz::folder().filePath(QStringLiteral("fuzz.orm")), Samples);
    // A damaged file gives no events at all, and says where; what is read is sorted and within
    // the recording.
    if (read.error && (!read.events.isEmpty() || read.error->text().isEmpty()))
        std::abort();
    for (qsizetype i = 0; i < read.events.size(); ++i) {
        const RecordingEvent& e = read.events[i];
        if (e.sample < 0 || e.sample >= Samples || (i > 0 && read.events[i - 1].sample > e.sample))
            std::abort();
        if (e.text.size() > RecordingEvents::MaxTextLength)
            std::abort();
    }
    return 0;
}
