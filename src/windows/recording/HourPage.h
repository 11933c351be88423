#pragma once

#include "base/FieldLimits.h"
#include "recording/RecordingBreakdown.h"

#include <QWidget>

class QTableWidget;

namespace orma {

struct AppState;

// The statistics' page of E hour by hour: for each clock hour of the span its samples, mean,
// 95th percentile and maximum, in time order. A long recording scrolls within the page.
class HourPage : public QWidget {
    Q_OBJECT
public:
    HourPage(const AppState& app, QWidget* parent = nullptr);

    void display(const RecordingBreakdown::Result& r, const LimitChoice& limits);

    int rows() const;
    // Column 0 the hour, then samples, mean, 95th percentile and maximum.
    QString text(int row, int column) const;
    QColor colour(int row, int column) const;

private:
    QTableWidget* table_;
};

} // namespace orma
