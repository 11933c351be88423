#pragma once

#include "common/FileError.h"
#include "recording/RecordingFile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

class SampleBuffer;

// A recording left in the buffer files when the program or the computer stopped before it was
// saved. Saving or discarding the recording that the buffer files hold writes a small mark
// beside them naming the recording (its start, range, filter, first sample, size and count);
// where the data folder cannot take it, the mark goes to the program's own data location.
// Buffer files without a matching mark hold a recording nobody has saved or discarded.
class RecordingRecovery {
public:
    struct Offer {
        QString start; // date and time of the first sample, as line 2 holds it
        int samples = 0;
        // The header file is missing, empty or torn: `start` is the first sample's time only,
        // and the date, the range and the filter are unknown.
        bool headerLost = false;
    };

    // The unsaved recording in the buffer files of `folder`, if there is one.
    static std::optional<Offer> pending(const QString& folder);
    // Notes that the recording the buffer files of `folder` hold has been saved as `file`, or
    // was discarded on purpose: it is offered no more. An error only when no mark could be
    // written anywhere.
    static std::optional<FileError> markSaved(const QString& folder, const QString& file);
    static std::optional<FileError> markDiscarded(const QString& folder);
    // Where the mark for `folder` goes when the folder cannot take it.
    static QString fallbackMarkPath(const QString& folder);
    // Reads the buffer files as a recording file: the header file's 15 lines, then every
    // sample line of the data file; a last line cut short is left out and said so. The last
    // index and the duration are those of the samples read, whatever the header file says.
    // Without a readable header file the samples are read all the same, with `headerLost` set.
    static RecordingFileRead read(const QString& folder, SampleBuffer& into,
                                  const QStringList& broadbandNames);
};

} // namespace orma
