#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

class SampleBuffer;

// The two buffer files in the data folder that mirror a running recording, so that a crash or
// a power cut loses at most the sample of the current second: the header file ~H0000.TMP,
// replaced as a whole (never a moment without a complete header), and the data file
// ~A0000.TMP, one line appended and flushed to the disk per sample.
class BufferFiles {
public:
    static const QString HeaderFileName;
    static const QString DataFileName;
    // Written beside them when the recording they hold has been saved (RecordingRecovery).
    static const QString SavedMarkerFileName;

    explicit BufferFiles(QString folder = QString());

    // Removes what a replace of a buffer file leaves when the program is killed before the new
    // file takes the old one's place: "~H0000.TMP.XXXXXX" and the like, directly in `folder`
    // and nothing else. Run at the start, before anything writes the buffer files. Returns the
    // names removed.
    static QStringList removeInterruptedWrites(const QString& folder);

    void setFolder(const QString& folder);
    QString headerPath() const;
    QString dataPath() const;
    QString savedMarkerPath() const;

    // True when both files are there, the data file holds exactly the `count` samples this
    // object wrote, unchanged since, and the header is the one it wrote last: then they are the
    // recording in memory.
    bool holds(int count) const;

    // Replaces the data file by one holding only the column heads. The saved marker goes: the
    // files now hold a new recording that nobody has saved.
    std::optional<FileError> startDataFile(const QString& columnHeads);
    std::optional<FileError> writeHeader(const QStringList& lines);

    // Appends the line of sample `index`. When the file does not hold exactly the samples
    // before it (buffering was off for a while, or someone removed or changed the file), the
    // file is first rewritten from memory, so the buffer never has a gap.
    std::optional<FileError> appendSample(const SampleBuffer& samples, int index,
                                          const QString& columnHeads);
    // The same for samples `first` to `first` + `count` - 1, flushed to the disk once.
    std::optional<FileError> appendSamples(const SampleBuffer& samples, int first, int count,
                                           const QString& columnHeads);

    // Rewrites the data file with the column heads and samples 0 to count - 1.
    std::optional<FileError> rewriteDataFile(const SampleBuffer& samples, int count,
                                             const QString& columnHeads);

    // Samples the data file holds as far as this object wrote it; -1 when unknown.
    int samplesInFile() const { return samplesInFile_; }

private:
    std::optional<FileError> folderError(const QString& path) const;
    void forget();

    QString folder_;
    int samplesInFile_ = -1;
    qint64 bytesInFile_ = -1;
    QByteArray headerWritten_; // the header file's bytes as last written here
};

} // namespace orma
