// Buffer files left by a crash: the input holds the header file, then after a NUL byte the
// data file, then after another the saved marker (absent when there is no second NUL).
#include "base/SampleBuffer.h"
#include "fuzz/FuzzInput.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingRecovery.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    static SampleBuffer samples;
    static const QStringList names = RecordingFile::broadbandNames(QStringLiteral("Breitband"));
    const QByteArrayView input = fuzz::bytes(data, size);
    const qsizetype first = input.indexOf('\0');
    const QByteArrayView header = first < 0 ? input : input.first(first);
    const QByteArrayView rest = first < 0 ? QByteArrayView() : input.sliced(first + 1);
    const qsizetype second = rest.indexOf('\0');
    fuzz::writeFile(BufferFiles::HeaderFileName, header);
    fuzz::writeFile(BufferFiles::DataFileName, second < 0 ? rest : rest.first(second));
    if (second < 0)
        QFile::remove(fuzz::folder().filePath(BufferFiles::SavedMarkerFileName));
    else
        fuzz::writeFile(BufferFiles::SavedMarkerFileName, rest.sliced(second + 1));

    const QString dir = fuzz::folder().path();
    const auto offer = RecordingRecovery::pending(dir);
    if (offer && (offer->samples < 0 || offer->samples > SampleBuffer::Size))
        std::abort();
    const RecordingFileRead read = RecordingRecovery::read(dir, samples, names);
    if (read.samples < 0 || read.samples > SampleBuffer::Size)
        std::abort();
    return 0;
}
