#pragma once

#include "base/FieldLimits.h"
#include "base/NightSpan.h"
#include "recording/RecordingBreakdown.h"
#include "recording/RecordingStatistics.h"

#include <QFrame>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace orma {

struct AppState;
class ClassNightPage;
class HourPage;

// The recording window's statistics: minimum, maximum, mean, median and 95th percentile of E,
// X, Y and Z, and how long E stood above the active limit; on further tabs the time in each
// limit class with E in the night and in the day, and E hour by hour. Values of E are coloured
// by the limit class they reach. Shows whatever figures it is given (whole recording or the
// span on the chart); the window decides which and when.
class StatisticsPanel : public QFrame {
    Q_OBJECT
public:
    StatisticsPanel(const AppState& app, QWidget* parent = nullptr);

    void show(const RecordingStatistics::Summary& summary, const LimitChoice& limits,
              const QString& caption);
    // The colour of a value in the limit class it reaches (black below every limit).
    static QColor classColour(const LimitChoice& limits, double nT);

    // The classes, the night and day and the hours of the same samples.
    void showBreakdown(const RecordingBreakdown::Result& r, const LimitChoice& limits);

    // Whether the figures are to be of the span the chart shows (else the whole recording).
    bool showsSpan() const;
    void setShowsSpan(bool span);
    // Whether seconds filled with the last usable value count as readings (so by default).
    bool includesFilled() const;
    void setIncludesFilled(bool include);

    // The cells, row by row (minimum .. 95th percentile), column by column (E, X, Y, Z).
    QString cellText(int row, int column) const;
    QString aboveText() const;
    // "N s gefüllt (Messwert wiederholt)"; empty without filled seconds.
    QString filledText() const;

signals:
    // The user chose between the whole recording and the span shown, or whether filled seconds
    // count.
    void scopeChanged();
    // The user set another night span.
    void nightChanged(const NightSpan& night);

public:
    QTabWidget* tabs;
    ClassNightPage* classesAndNight;
    HourPage* hours;

private:
    const AppState& app_;
    QComboBox* scope_;
    QLabel* caption_;
    std::array<std::array<QLabel*, 4>, 5> cells_{};
    QLabel* above_;
    QCheckBox* withFilled_;
    QLabel* filled_;
};

} // namespace orma
