// Sidecar files of any content beside a recording of 100 samples, read as opening does: the
// events, and the marks of filled seconds.
#include "fuzz/FuzzInput.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingGaps.h"

namespace {

void readEvents(const QString& recording, int samples) {
    using namespace orma;
    const RecordingEventsRead read = RecordingEvents::read(recording, samples);
    // A damaged file gives no events at all, and says where; what is read is sorted and within
    // the recording.
    if (read.error && (!read.events.isEmpty() || read.error->text().isEmpty()))
        std::abort();
    for (qsizetype i = 0; i < read.events.size(); ++i) {
        const RecordingEvent& e = read.events[i];
        if (e.sample < 0 || e.sample >= samples || (i > 0 && read.events[i - 1].sample > e.sample))
            std::abort();
        if (e.text.size() > RecordingEvents::MaxTextLength)
            std::abort();
    }
}

void readGaps(const QString& recording, int samples, orma::RecordingGaps::Beyond beyond) {
    using namespace orma;
    const RecordingGapsRead read = RecordingGaps::read(recording, samples, beyond);
    // A damaged file gives no marks at all, and names its line; what is read lies within the
    // recording, ascending, apart and never touching (touching spans are one).
    if (read.error && (!read.spans.isEmpty() || read.error->text().isEmpty()))
        std::abort();
    for (qsizetype i = 0; i < read.spans.size(); ++i) {
        const FilledSpan& s = read.spans[i];
        if (s.first < 0 || s.first > s.last || s.last >= samples)
            std::abort();
        if (i > 0 && read.spans[i - 1].last + 1 >= s.first)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    constexpr int Samples = 100;
    const QString recording = fuzz::folder().filePath(QStringLiteral("fuzz.orm"));
    fuzz::writeFile(QStringLiteral("fuzz.orm.events"), fuzz::bytes(data, size));
    readEvents(recording, Samples);
    fuzz::writeFile(QStringLiteral("fuzz.orm.gaps"), fuzz::bytes(data, size));
    readGaps(recording, Samples, RecordingGaps::Beyond::Damage);
    readGaps(recording, Samples, RecordingGaps::Beyond::Cut);
    return 0;
}
