/*
 * Shows hourly statistics in a read-only table of five columns, where the figures from the mean
 * onwards take the colour of their limit class. The constructor sets up an empty table of fixed
 * height; display() then fills it from a breakdown result and sets the least width it needs. The
 * table's items are the one store of what is shown, so the reading methods answer from them and
 * reflect the last display().
 */
#include "windows/recording/HourPage.h"

#include "base/AppState.h"
#include "windows/recording/StatisticsNumber.h"
#include "windows/recording/StatisticsPanel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orma {

namespace {

// Language entries of the column heads: hour, samples, mean, 95th percentile, maximum.
constexpr int Heads[5] = {846, 575, 578, 580, 577};
constexpr int Columns = 5;
// Rows shown before the table scrolls: half a day.
constexpr int ShownRows = 12;

} // namespace

HourPage::HourPage(const AppState& app, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HourPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("tblStunden"));
    QStringList heads;
    for (const int h : Heads)
        heads << app.T(h);
    table_->setHorizontalHeaderLabels(heads);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setShowGrid(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows share one height taken from the font, so the table's height can be fixed before it has
    // rows: with a font height of 16 a row takes 18 pixels and the twelve rows 216, plus header
    // and frame.
    const int rowHeight = table_->fontMetrics().height() + 2;
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() + ShownRows * rowHeight +
                           2 * table_->frameWidth());
    column->addWidget(table_);
}

void HourPage::display(const RecordingBreakdown::Result& r, const LimitChoice& limits) {
    // Rows beyond the new count go together with their items, so a shorter result leaves no old
    // hours behind.
    table_->setRowCount(static_cast<int>(r.hours.size()));
    for (int row = 0; row < r.hours.size(); ++row) {
        const RecordingBreakdown::Hour& h = r.hours[row];
        const bool any = h.samples > 0;
        const QString none = QStringLiteral("-");
        const QString texts[Columns] = {RecordingBreakdown::hourText(h.hour),
                                        statisticsNumber(h.samples, 0),
                                        any ? statisticsNumber(h.mean, 1) : none,
                                        any ? statisticsNumber(h.percentile95, 0) : none,
                                        any ? statisticsNumber(h.maximum, 0) : none};
        // The two zeros only fill the places of hour and sample count; a colour is looked up from
        // column 2 on.
        const double values[Columns] = {0, 0, h.mean, double(h.percentile95), double(h.maximum)};
        for (int c = 0; c < Columns; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // An hour without samples keeps the default text colour, as its dashes stand for no
            // measurement.
            if (c >= 2 && any)
                item->setForeground(StatisticsPanel::classColour(limits, values[c]));
            // The table owns the item from here and deletes the one the cell held before.
            table_->setItem(row, c, item);
        }
    }
    // Wide enough for every column without a horizontal scroll bar.
    int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < Columns; ++c)
        width += table_->horizontalHeader()->sectionSize(c);
    table_->setMinimumWidth(width);
}

int HourPage::rows() const {
    return table_->rowCount();
}

QString HourPage::text(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    // A place outside the table has no item and gives an empty text.
    return item ? item->text() : QString();
}

QColor HourPage::colour(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->foreground().color() : QColor();
}

} // namespace orma
