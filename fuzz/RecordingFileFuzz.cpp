// Recording files of any content, read from disk as the recording window opens them.
#include "base/SampleBuffer.h"
#include "fuzz/FuzzInput.h"
#include "recording/RecordingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    static SampleBuffer samples; // 2.4 MB: one for the whole run
    static const QStringList names = RecordingFile::broadbandNames(QStringLiteral("Breitband"));
    const QString path = fuzz::writeFile(QStringLiteral("fuzz.orm"), fuzz::bytes(data, size));
    const RecordingFileRead read = RecordingFile::read(path, samples, names);
    if (read.samples < 0 || read.samples > SampleBuffer::Size)
        std::abort();
    if (read.error && read.error->text().isEmpty())
        std::abort();
    return 0;
}
