#pragma once

#include "model/FieldVerdict.h"

#include <QString>
#include <array>
#include <optional>

class QLabel;
class QWidget;

namespace orma {

struct AppState;

// The recording window's right-hand column on the chart box: the values of E, x, y and z with
// their curves' colour keys, the start, the duration, the status and the notices.
class RecordingValueColumn {
public:
    explicit RecordingValueColumn(QWidget* box);

    // The headings in the active language, each fitted to its room.
    void setTexts(const AppState& app);
    // E, x, y, z as shown; drawn in black again.
    void showValues(const std::array<QString, 4>& texts);
    // Values the probe did not renew are greyed; where it never gave any, they are "---".
    void showStale(bool stale, bool neverRead);
    // The class of the resultant shown, on its colour; none shows the value as it always was.
    void showVerdict(const std::optional<Verdict>& verdict);

    QLabel* lblGes;
    QLabel* lblX;
    QLabel* lblY;
    QLabel* lblZ;
    QLabel* lblErsatzFSt;
    QLabel* lblxWert;
    QLabel* lblyWert;
    QLabel* lblzWert;
    QLabel* Picture10;
    QLabel* Picture7;
    QLabel* Picture8;
    QLabel* Picture9;
    QLabel* lblBeginn;
    QLabel* lblAufzeichnungsbeginn;
    QLabel* lblDauer;
    QLabel* lblZeit;
    std::array<QLabel*, 3> lblStatus{};
    QLabel* lblHinweis;
    QLabel* lblVerdict;
};

} // namespace orma
