#pragma once

#include "common/LangText.h"
#include "common/ReadingConversion.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace orma {

class MeasurementSession;
struct ProbeSample;

// What one measuring cycle shows; the display window copies it into its labels.
struct DisplayCycleResult {
    // Texts of lblErsatzFSt, lblxWert, lblyWert, lblzWert ("OVERFLOW" where the test says so).
    QString ersatzFSt;
    std::array<QString, 3> axisTexts;
    std::array<bool, 3> overflow{};
    // Shares of x, y, z and the bar lengths as fractions of the full bar (the width of
    // lblEProzent). Absent when the resultant is 0: labels and bars keep what they show.
    std::optional<std::array<QString, 3>> percents;
    std::optional<std::array<double, 3>> barFractions;
    // A new text for lblStatus; absent when it stays as it is. An alarm while the probe does
    // not answer.
    std::optional<QString> status;
    bool alarm = false;
    // Why the probe gave no fresh value (the link's own words), empty while it answers.
    LangText problem;
    // No fresh reading this second: the values are the last usable ones, or none at all.
    bool stale = false;
    bool neverRead = false;
    FieldReading reading;
};

// The data work of the display's one-second cycle (Timer2_Timer): the session's reading in the
// snapshot's range, formats, the overflow rule and the shares.
class DisplayCycle {
public:
    explicit DisplayCycle(MeasurementSession& session);

    // One cycle with a reading delivered by the session.
    DisplayCycleResult run(const ProbeSample& sample);
    // One cycle with a reading taken at once (a session without a probe thread).
    DisplayCycleResult run();

    // The window's state as at load: values zero.
    void reset();

    const FieldReading& last() const { return last_; }
    // A value in its range's format followed by " nT".
    static QString valueText(float value, int rangeIndex, DecimalModeValue mode);
    // A share in per cent as "0.00" followed by " %".
    static QString percentText(double percent, DecimalModeValue mode);

private:
    MeasurementSession& session_;
    FieldReading last_;
};

} // namespace orma
