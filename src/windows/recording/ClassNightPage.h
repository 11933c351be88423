#pragma once

#include "base/FieldLimits.h"
#include "base/NightSpan.h"
#include "recording/RecordingBreakdown.h"

#include <QWidget>
#include <array>

class QGridLayout;
class QLabel;
class QTimeEdit;

namespace orma {

struct AppState;

// The statistics' page for judging a sleeping place: the time in each class of the chosen limit
// set (its name in the class colour, h:mm:ss, share), the night span the user can set, and E in
// the night beside E in the day.
class ClassNightPage : public QWidget {
    Q_OBJECT
public:
    // Rows of the night and day columns.
    enum PartRow { Samples, Minimum, Maximum, Mean, Median, Percentile95, Above, PartRows };

    ClassNightPage(const AppState& app, QWidget* parent = nullptr);

    void display(const RecordingBreakdown::Result& r, const LimitChoice& limits);

    NightSpan night() const;
    // Sets the edits without reporting a change.
    void setNight(const NightSpan& night);

    int classRows() const;
    // Column 0 the class name, 1 the time, 2 the share.
    QString classText(int row, int column) const;
    QColor classColour(int row) const;
    // Column 0 the night, 1 the day; a part head "Nacht" / "22:00–06:00" at rows -2 and -1.
    QString partText(int row, int column) const;

    QTimeEdit* txtNachtVon;
    QTimeEdit* txtNachtBis;

signals:
    // The user set another night span.
    void nightChanged(const NightSpan& night);

private:
    void setClassRows(int rows);

    const AppState& app_;
    QGridLayout* classGrid_;
    QLabel* noLimits_;
    QList<std::array<QLabel*, 3>> classCells_;
    std::array<std::array<QLabel*, 2>, PartRows> partCells_{};
    std::array<std::array<QLabel*, 2>, 2> partHeads_{};
    QLabel* aboveHead_;
};

} // namespace orma
