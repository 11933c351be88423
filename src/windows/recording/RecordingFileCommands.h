#pragma once

#include "model/RecordingRun.h"

#include <QString>

namespace orma {

class MainFrame;

// What the recording window's file commands say to the user around the run's file operations:
// the save and export questions and messages, and what opening a file found. The window only
// shows the outcome.
class RecordingFileCommands {
public:
    RecordingFileCommands(MainFrame& main, RecordingRun& run);

    // The recordings' folder: "Aufzeichnung" in the data folder, made when missing.
    QString recordingFolder() const;
    // Where the save dialog starts for a file with this extension.
    QString offeredPath(const QString& extension) const;

    struct Saved {
        bool ok = false;   // saved with its events
        QString shownPath; // the file the recording went to; empty when it was not saved
    };
    // Asks for a file name and saves the recording and its events, telling every failure.
    Saved save();
    // Asks for a file name and writes the recording as CSV, telling every failure.
    void exportCsv();
    // Tells what opening found: nothing readable, a damaged end, or a lost event file.
    void tellOpened(const RecordingRun::OpenOutcome& opened);

private:
    MainFrame& main_;
    RecordingRun& run_;
};

} // namespace orma
