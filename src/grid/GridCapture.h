#pragma once

#include "GridTable.h"
#include "ReadingConversion.h"

#include <array>

namespace orma {

class MainFrame;
struct GridSession;

// What one capture gives the point it fills.
struct GridCaptureResult {
    // Resultant, x, y, z texts; "OVERFL" where a raw reading overflows.
    std::array<QString, GridTable::RowCount> texts;
    QString status; // "20000 nT, BP 16.7 Hz"
    QString when;   // date and time of the capture
    FieldReading sample;
    // The probe gave no fresh value on some axis: nothing is to be stored.
    bool refused = false;
    QString problem; // the link's own words when refused
};

// The data work of capturing one grid point: simulated values with a random walk that lasts
// the whole run, or the three probe readings through the shared conversion; range formats and
// the overflow rule.
class GridCapture {
public:
    GridCapture(MainFrame& main, GridSession& session);

    GridCaptureResult capture();

    // The texts of one reading in the format of a range, with the overflow rule applied for
    // the raw readings shown in the status panels.
    static std::array<QString, GridTable::RowCount>
    pointTexts(const FieldReading& r, int rangeIndex, DecimalModeValue mode,
               const std::array<QString, 3>& panelTexts);

private:
    FieldReading simulated(int fullScale);
    FieldReading measured(int rangeIndex, GridCaptureResult& result);

    MainFrame& main_;
    GridSession& session_;
};

} // namespace orma
