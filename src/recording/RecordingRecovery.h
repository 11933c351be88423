#pragma once

#include "common/FileError.h"
#include "recording/RecordingFile.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

class SampleBuffer;

// A recording left in the buffer files when the program or the computer stopped before it was
// saved. Saving the recording that the buffer files hold writes a small marker beside them
// (their data file's size and the recording's start); the next start of a recording removes
// it. Buffer files without a matching marker hold a recording nobody has saved.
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
    // Notes that the recording the buffer files of `folder` hold now has been saved.
    static std::optional<FileError> markSaved(const QString& folder);
    // Reads the buffer files as a recording file: the header file's 15 lines, then every
    // sample line of the data file; a last line cut short is left out and said so. The last
    // index and the duration are those of the samples read, whatever the header file says.
    // Without a readable header file the samples are read all the same, with `headerLost` set.
    static RecordingFileRead read(const QString& folder, SampleBuffer& into,
                                  const QStringList& broadbandNames);
};

} // namespace orma
