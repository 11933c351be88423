#pragma once

#include "common/FileError.h"
#include "recording/PieceReader.h"
#include "recording/RecordingFormat.h"
#include "recording/SampleLines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

namespace orma {

class BufferFiles;
class SampleBuffer;
struct RecordingNote;

// What reading a recording file gave.
struct RecordingFileRead {
    RecordingHeader header; // lines 1 to 6, the values of lines 8 and 9, the numbers of 12, 13
    int rangeIndex = -1;    // range entry named in line 8; -1 when none is
    int filterIndex = -1;   // filter entry named in line 9
    int intervalIndex = -1; // interval entry of the chart width in line 13
    int samples = 0;        // samples read into the buffer, indexes 0 to samples - 1
    // The samples line 12 names (its last index + 1) as written, also beyond what header.lastIndex
    // can hold, so a message about the count tells the file's own figure.
    qint64 namedSamples = 0;
    // False: the file is no readable recording at all, and the buffer was left untouched.
    bool headerRead = false;
    // The last line had no line end (its writing was cut short) and was left out.
    bool tornLastLine = false;
    // Recovered from the buffer's data file alone: start date, range and filter are unknown.
    bool headerLost = false;
    // What stopped the reading, naming file and line; the samples before it were read.
    std::optional<FileError> error;
    bool ok() const { return !error.has_value(); }
};

// Recording files: 15 header lines, then one sample line per sample (see RecordingFormat).
// The reader takes every file ORMA has written, in any language and either decimal mode,
// and stops at the first damaged line with a message that names it.
class RecordingFile {
public:
    static constexpr int HeaderLineCount = RecordingFormat::HeaderLineCount;
    static constexpr int FirstSampleLine = HeaderLineCount + 1;
    // The largest recording is about 9 MB; a file far beyond that is no recording.
    static constexpr qint64 MaxBytes = 64LL * 1024 * 1024;

    // Names of filter entry 3 that line 9 may hold: the active language's and those of the
    // shipped languages, so that a file saved in another language still finds its filter.
    static QStringList broadbandNames(const QString& activeText);
    // Entry of the range or filter named in a line, ignoring case; -1 when none is.
    static int rangeIndexIn(const QString& line);
    static int filterIndexIn(const QString& line, const QStringList& broadbandNames);
    // Interval entry 0, 1, 2 of the chart widths 60, 300, 600; -1 for any other.
    static int intervalIndexFor(qint64 chartCapacity);

    // Reads the file piece by piece (`pieceBytes` each); the result is that of parse() on the
    // whole file.
    static RecordingFileRead read(const QString& path, SampleBuffer& into,
                                  const QStringList& broadbandNames,
                                  qint64 pieceBytes = PieceReader::DefaultPieceBytes);
    static RecordingFileRead parse(QByteArrayView bytes, const QString& fileName,
                                   SampleBuffer& into, const QStringList& broadbandNames);

    // The 15 header lines; `samplesOffset` receives where the sample lines begin.
    static RecordingFileRead parseHeader(QByteArrayView bytes, const QString& fileName,
                                         const QStringList& broadbandNames,
                                         qsizetype* samplesOffset);
    // Reads the sample lines from `offset` on into `into` and clears the rest of it;
    // `firstLine` is the line number of the first. As many as `wanted` are read, or all there
    // are when `wanted` is negative.
    static void parseSamples(QByteArrayView bytes, qsizetype offset, int firstLine, qint64 wanted,
                             const QString& fileName, SampleBuffer& into,
                             RecordingFileRead& result);
    // What parseSamples makes of the lines read: `moreAfter` says whether bytes follow them.
    static void settleSamples(const SampleLines::Result& lines, bool moreAfter, int firstLine,
                              qint64 wanted, const QString& fileName, SampleBuffer& into,
                              RecordingFileRead& result);

    // The file of `headerLines` and samples 0 to count - 1.
    static QByteArray compose(const QStringList& headerLines, const SampleBuffer& samples,
                              int count);
    // The buffer files as a recording file, the note's texts in lines 4 to 6.
    static std::optional<FileError> composeFromBuffer(const BufferFiles& buffer,
                                                      const RecordingNote& note, QByteArray& out);

    struct SaveResult {
        std::optional<FileError> error;
        bool fromBuffer = false; // the buffer files were copied
    };
    // Saves a recording: a copy of the buffer files when `buffer` is given and they can be
    // read, else from memory. The file is replaced only once it is complete.
    static SaveResult save(const QString& path, const BufferFiles* buffer,
                           const RecordingNote& note, const QStringList& headerLines,
                           const SampleBuffer& samples, int count);
};

} // namespace orma
