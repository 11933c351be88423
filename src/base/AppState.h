#pragma once

#include "base/FieldLimits.h"
#include "base/LanguageTexts.h"
#include "base/NightSpan.h"
#include "calibration/CalibrationFactors.h"

#include <QString>
#include <memory>

namespace orma {

class DataFolderLock;

// The application-wide variables, alive for the whole run and zeroed at start. Owned by the
// application and handed to every window.
struct AppState {
    short DecimalMode = 0;
    QString DataFolder;             // no trailing separator; empty when it could not be created
    bool DataFolderChecked = false; // the folder was looked for (and a failure told) once
    // Held while the program uses DataFolder; empty when the folder could not be locked.
    std::shared_ptr<DataFolderLock> FolderLock;
    bool FolderRefused = false; // another program holds the folder; the user chose to quit
    short LanguageIndex = 0;
    LanguageTables Languages; // the five per-language tables
    TextTableData TextTable{};
    CalibrationFactors Factors;
    LimitChoice Limits; // the limit set the statistics and charts compare with
    NightSpan Night;    // the clock span the statistics count as night
    bool ConnectionTestActive = false;

    // T(n) of the active table; empty for indexes outside 1..999.
    QString T(int n) const { return n >= 1 && n <= TextTableSize ? TextTable[n] : QString(); }
};

} // namespace orma
