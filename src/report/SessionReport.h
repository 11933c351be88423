#pragma once

#include <QString>

namespace orma {

class Dialogs;
class FileViewer;
class MeasurementSession;

// "Bericht als PDF": the client report of what the program holds (the recording and the grid
// measurement with their notes, the chosen limits, the probe's calibration), written where the
// user says, through the same report the command line writes.
class SessionReport {
public:
    // Whether there is anything to report: samples recorded or opened, or a grid point.
    static bool available(const MeasurementSession& session);

    // Asks for the file (".pdf" added to a name without extension; only an older PDF is
    // replaced), writes the report and says how it went, naming the file. Once written, the
    // user may open it at once: "Bericht öffnen" shows it in `viewer`. Returns the path
    // written, empty when nothing was (cancelled, refused or failed).
    static QString writeAsked(const MeasurementSession& session, Dialogs& dialogs,
                              FileViewer& viewer);

    // Language entries of the question after writing.
    static constexpr int OpenButton = 408;
    static constexpr int CloseButton = 409;
    static constexpr int NotOpened = 419;

    // The menu entry's words, which title its dialogs.
    static constexpr int MenuText = 665;
};

} // namespace orma
