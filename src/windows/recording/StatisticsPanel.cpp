/*
 * Builds the whole panel in its constructor and afterwards changes only texts, colours and
 * visibility. Figures arrive from outside in two calls: show() fills the table and the two lines
 * under it, showBreakdown() hands one result to the other two pages and has their layouts measured
 * again. The scope box and the check box both end in scopeChanged(), which carries no value, so a
 * receiver reads showsSpan() and includesFilled() to learn what is wanted. The AppState is kept by
 * reference and has to outlive the panel.
 */
#include "windows/recording/StatisticsPanel.h"

#include "design/ClassColour.h"
#include "windows/recording/ClassNightPage.h"
#include "windows/recording/HourPage.h"
#include "windows/recording/StatisticsNumber.h"

#include "base/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orma {

namespace {

// Language entries: row heads from the report, column heads of the recording file.
constexpr int RowHeads[5] = {576, 577, 578, 579, 580};
// Column c of the table takes its head from here and its figures from Summary::components[c], so
// both must keep the same order.
constexpr int ColumnHeads[4] = {76, 77, 78, 79};
constexpr int AboveText = 594;
constexpr int WholeText = 592;
constexpr int SpanText = 593;
constexpr int WithFilledText = 803;
constexpr int FilledText = 809;
constexpr int FiguresTab = 840;
constexpr int ClassesTab = 841;
constexpr int HoursTab = 842;

QString whole(double v) {
    return statisticsNumber(v, 0);
}

QString tenth(double v) {
    return statisticsNumber(v, 1);
}

// invalidate() on a layout does not reach the layouts nested in it, so this goes down first and
// ends with the layout itself. Items that hold a widget or a spacer give a null layout() and are
// passed over.
void invalidateAll(QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
    layout->invalidate();
}

} // namespace

StatisticsPanel::StatisticsPanel(const AppState& app, QWidget* parent) : QFrame(parent), app_(app) {
    setObjectName(QStringLiteral("StatisticsPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 240));
    setPalette(p);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(4);
    caption_ = new QLabel(this);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->hide(); // the scope box says what the figures are of
    scope_ = new QComboBox(this);
    scope_->setObjectName(QStringLiteral("cmbScope"));
    // The order matters: showsSpan() and setShowsSpan() take index 0 for the whole recording and
    // index 1 for the span.
    scope_->addItems({app.T(WholeText), app.T(SpanText)});
    // Connected after the items are in, because filling an empty box moves its index from -1 to 0
    // and that is no choice of the user.
    connect(scope_, &QComboBox::currentIndexChanged, this, &StatisticsPanel::scopeChanged);
    column->addWidget(scope_);

    // The figures of the whole, the classes with the night, and the hours each on a tab of
    // their own: all at once would not fit over the chart.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabStatistik"));
    tabs->setDocumentMode(true);
    column->addWidget(tabs);
    auto* figures = new QWidget(tabs);
    figures->setObjectName(QStringLiteral("FiguresPage"));
    auto* grid = new QGridLayout(figures);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(1);
    for (int c = 0; c < 4; ++c) {
        auto* head = new QLabel(app.T(ColumnHeads[c]), figures);
        head->setFont(bold);
        head->setAlignment(Qt::AlignRight);
        // Row 0 and column 0 hold the heads, so cells_[r][c] sits at grid position (r + 1, c + 1).
        grid->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(app.T(RowHeads[r]), figures), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QLabel(figures);
            cell->setAlignment(Qt::AlignRight);
            cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell;
            grid->addWidget(cell, r + 1, c + 1);
        }
    }
    above_ = new QLabel(figures);
    grid->addWidget(above_, 6, 0, 1, 5);
    filled_ = new QLabel(figures);
    grid->addWidget(filled_, 7, 0, 1, 5);
    // The empty row 8 takes up spare height, which keeps the rows above it close together.
    grid->setRowStretch(8, 1);
    tabs->addTab(figures, app.T(FiguresTab));
    classesAndNight = new ClassNightPage(app, tabs);
    connect(classesAndNight, &ClassNightPage::nightChanged, this, &StatisticsPanel::nightChanged);
    tabs->addTab(classesAndNight, app.T(ClassesTab));
    hours = new HourPage(app, tabs);
    tabs->addTab(hours, app.T(HoursTab));

    withFilled_ = new QCheckBox(app.T(WithFilledText), this);
    withFilled_->setObjectName(QStringLiteral("chkGefuellt"));
    // Checked before the connection is made, so the default does not announce itself as a change.
    withFilled_->setChecked(true);
    connect(withFilled_, &QCheckBox::toggled, this, &StatisticsPanel::scopeChanged);
    column->addWidget(withFilled_);
}

// Without a limit set there is no class to ask for. The free function needs its orma:: prefix
// because this member of the same name hides it.
QColor StatisticsPanel::classColour(const LimitChoice& limits, double nT) {
    if (limits.set == LimitSet::None)
        return QColor(Qt::black);
    return orma::classColour(FieldLimits::classOf(limits, nT), FieldLimits::classCount(limits));
}

// This name hides QWidget::show() for callers that hold a StatisticsPanel; setVisible(true) makes
// the panel appear.
void StatisticsPanel::show(const RecordingStatistics::Summary& s, const LimitChoice& limits,
                           const QString& caption) {
    caption_->setText(caption);
    for (std::size_t c = 0; c < 4; ++c) {
        const RecordingStatistics::Component& k = s.components[c];
        // In the order of the table's rows. Indexes 2 and 3, mean and median, are the ones written
        // with a decimal below.
        const double values[5] = {double(k.minimum), double(k.maximum), k.mean, k.median,
                                  double(k.percentile95)};
        for (std::size_t r = 0; r < 5; ++r) {
            QLabel* cell = cells_[r][c];
            // A dash, since a zero would read like a measured value.
            if (s.samples == 0) {
                cell->setText(QStringLiteral("-"));
                continue;
            }
            cell->setText(r == 2 || r == 3 ? tenth(values[r]) : whole(values[r]));
            QPalette p = cell->palette();
            // Only column 0, the resultant, is judged by the limits; the components stay black.
            p.setColor(QPalette::WindowText,
                       c == 0 ? classColour(limits, values[r]) : QColor(Qt::black));
            cell->setPalette(p);
        }
    }
    // The line needs all three values. The share is a fraction: a limit of 1000, 30 seconds and a
    // share of 0.125 put 1000, 30 and 12.5 into the text.
    if (s.limit && s.secondsAbove && s.shareAbove)
        above_->setText(app_.T(AboveText)
                            .arg(whole(*s.limit))
                            .arg(*s.secondsAbove)
                            .arg(tenth(*s.shareAbove * 100.0)));
    else
        above_->clear();
    // A hidden label takes no room in the grid, so an empty line leaves no gap.
    above_->setVisible(!above_->text().isEmpty());
    if (s.filled > 0)
        filled_->setText(app_.T(FilledText).arg(s.filled));
    else
        filled_->clear();
    filled_->setVisible(!filled_->text().isEmpty());
}

void StatisticsPanel::showBreakdown(const RecordingBreakdown::Result& r,
                                    const LimitChoice& limits) {
    classesAndNight->display(r, limits);
    hours->display(r, limits);
    // The texts of a page that was never shown tell no layout that they grew, and the panel's
    // size must fit every page: their layouts measure anew.
    for (int i = 0; i < tabs->count(); ++i) {
        // Each page's layout is used without a null check, so a page added to the tabs must have
        // one.
        invalidateAll(tabs->widget(i)->layout());
        tabs->widget(i)->updateGeometry();
    }
    // After the pages, so that the tab widget's new size hint already rests on theirs.
    tabs->updateGeometry();
}

bool StatisticsPanel::includesFilled() const {
    return withFilled_->isChecked();
}

// A real change goes through toggled() and so emits scopeChanged() just as a click does; setting
// the present state again emits nothing.
void StatisticsPanel::setIncludesFilled(bool include) {
    withFilled_->setChecked(include);
}

QString StatisticsPanel::filledText() const {
    return filled_->text();
}

bool StatisticsPanel::showsSpan() const {
    return scope_->currentIndex() == 1;
}

// Emits scopeChanged() when the index changes, and nothing when it stays.
void StatisticsPanel::setShowsSpan(bool span) {
    scope_->setCurrentIndex(span ? 1 : 0);
}

// Positions outside the 5 x 4 table give a null string instead of reaching past the arrays.
QString StatisticsPanel::cellText(int row, int column) const {
    if (row < 0 || row >= 5 || column < 0 || column >= 4)
        return QString();
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]->text();
}

QString StatisticsPanel::aboveText() const {
    return above_->text();
}

} // namespace orma
