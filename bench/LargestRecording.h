#pragma once

#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "recording/ByteFile.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"

#include <QTemporaryDir>

namespace orma::bench {

// The largest recording file, 120001 samples (about 7.7 MB), written once as a recording saves
// it; the system's file cache then holds it, as it does for a file the user just chose.
struct LargestRecording {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    SampleBuffer samples;

    LargestRecording() {
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        RecordingHeader h;
        h.title = app.T(166);
        h.start = QStringLiteral("05.03.2024 10:11:12");
        h.elapsed = QStringLiteral("33:20:00");
        h.operatorName = QStringLiteral("Team A");
        h.range = QStringLiteral("20000 nT");
        h.filter = QStringLiteral("BP 16.7 Hz");
        h.lastIndex = SampleBuffer::LastIndex;
        h.chartCapacity = 600;
        for (int i = 0; i < SampleBuffer::Size; ++i)
            samples.set(i, {12000 + i % 9000, -(i % 11000), 7000 - i % 5000, i % 1000,
                            (36732 + i) % 86400});
        path = dir.filePath(QStringLiteral("zwoelf-stunden.txt"));
        const QByteArray file = RecordingFile::compose(RecordingFormat::headerLines(app, h),
                                                       samples, SampleBuffer::Size);
        ByteFile::write(path, file);
        bytes = file.size();
    }
};

inline LargestRecording& largestRecording() {
    static LargestRecording r;
    return r;
}

} // namespace orma::bench
