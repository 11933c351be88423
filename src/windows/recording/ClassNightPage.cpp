/*
 * Shows how long a recording spent in each class of the chosen limits and, below that, its night
 * and day figures side by side, with two time fields that set the night. The constructor builds
 * the fixed labels and fields; display() then fills in a finished breakdown, adding or removing
 * class rows to fit. Nothing here works the figures out: an edit of a time field goes out as
 * nightChanged, and new figures come back through another call of display(). That call leaves the
 * time fields alone, which setNight() sets without a signal.
 */
#include "windows/recording/ClassNightPage.h"

#include "base/AppState.h"
#include "design/ClassColour.h"
#include "windows/recording/StatisticsNumber.h"
#include "windows/recording/StatisticsPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orma {

namespace {

// Language entries.
constexpr int ClassHead = 843;
constexpr int TimeHead = 844;
constexpr int ShareHead = 845;
constexpr int NightFrom = 847;
constexpr int NightTo = 848;
constexpr int NightHead = 849;
constexpr int DayHead = 850;
constexpr int AboveHead = 851;
constexpr int NoLimits = 589;
// Indexed by table row, so the order must follow the rows before Above. The Above row has no entry
// because its heading contains the limit and is set in display().
constexpr int PartHeads[ClassNightPage::Above] = {575, 576, 577, 578, 579, 580};

// Takes minutes since midnight, 0 to 1439: 1320 gives 22:00. 1440 would give hour 24, an invalid
// QTime whose text is empty.
QTime clockOf(int minute) {
    return QTime(minute / 60, minute % 60);
}

int minuteOf(const QTime& t) {
    return t.hour() * 60 + t.minute();
}

// "22:00–06:00", with the dash of a span.
QString spanText(int from, int to) {
    return clockOf(from).toString(QStringLiteral("HH:mm")) + QChar(0x2013) +
           clockOf(to).toString(QStringLiteral("HH:mm"));
}

QLabel* rightAligned(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// WindowText is the palette role a QLabel draws its text in; classColour() of the page reads the
// same role back.
void setColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

ClassNightPage::ClassNightPage(const AppState& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("ClassNightPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(6);
    QFont bold = font();
    bold.setBold(true);

    classGrid_ = new QGridLayout;
    classGrid_->setHorizontalSpacing(10);
    classGrid_->setVerticalSpacing(1);
    const int heads[3] = {ClassHead, TimeHead, ShareHead};
    for (int c = 0; c < 3; ++c) {
        auto* head = new QLabel(app.T(heads[c]), this);
        head->setFont(bold);
        head->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        classGrid_->addWidget(head, 0, c);
    }
    noLimits_ = new QLabel(app.T(NoLimits), this);
    // Shares grid row 1 with the first class row, so display() must hide it as soon as there is a
    // class.
    classGrid_->addWidget(noLimits_, 1, 0, 1, 3);
    column->addLayout(classGrid_);

    auto* span = new QHBoxLayout;
    span->setSpacing(6);
    span->addWidget(new QLabel(app.T(NightFrom), this));
    txtNachtVon = new QTimeEdit(this);
    txtNachtVon->setObjectName(QStringLiteral("txtNachtVon"));
    span->addWidget(txtNachtVon);
    span->addWidget(new QLabel(app.T(NightTo), this));
    txtNachtBis = new QTimeEdit(this);
    txtNachtBis->setObjectName(QStringLiteral("txtNachtBis"));
    span->addWidget(txtNachtBis);
    for (QTimeEdit* edit : {txtNachtVon, txtNachtBis}) {
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        // Stepping up from hour 23 goes on to 0, which suits a night that crosses midnight.
        edit->setWrapping(true);
        // Each change the user makes is one new night: the figures follow at once.
        connect(edit, &QTimeEdit::timeChanged, this, [this] { emit nightChanged(night()); });
    }
    span->addStretch(1);
    column->addLayout(span);

    auto* parts = new QGridLayout;
    parts->setHorizontalSpacing(10);
    parts->setVerticalSpacing(1);
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            QLabel* head = rightAligned(this);
            if (r == 0) {
                head->setFont(bold);
                head->setText(app.T(c == 0 ? NightHead : DayHead));
            }
            // Row 0 names night and day once and for all; row 1 stays empty until display() writes
            // the clock spans. Grid column 0 is left to the row headings, hence c + 1.
            partHeads_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = head;
            parts->addWidget(head, r, c + 1);
        }
    }
    for (int r = 0; r < PartRows; ++r) {
        QLabel* head = new QLabel(r == Above ? QString() : app.T(PartHeads[r]), this);
        if (r == Above)
            aboveHead_ = head;
        parts->addWidget(head, r + 2, 0);
        for (int c = 0; c < 2; ++c) {
            QLabel* cell = rightAligned(this);
            partCells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell;
            parts->addWidget(cell, r + 2, c + 1);
        }
    }
    column->addLayout(parts);
    column->addStretch(1);
    setNight(app.Night);
}

// Rows are added and removed at the end only, so labels already there are reused. Deleting a label
// also takes it out of the grid. Grid row 0 holds the headings, so the class at index 0 stands in
// row 1.
void ClassNightPage::setClassRows(int rows) {
    while (classCells_.size() > rows) {
        for (QLabel* l : classCells_.takeLast())
            delete l;
    }
    while (classCells_.size() < rows) {
        const int r = static_cast<int>(classCells_.size()) + 1;
        std::array<QLabel*, 3> cells{new QLabel(this), rightAligned(this), rightAligned(this)};
        for (int c = 0; c < 3; ++c)
            classGrid_->addWidget(cells[static_cast<std::size_t>(c)], r, c);
        classCells_ << cells;
    }
}

void ClassNightPage::display(const RecordingBreakdown::Result& r, const LimitChoice& limits) {
    const int count = static_cast<int>(r.classes.size());
    setClassRows(count);
    noLimits_->setVisible(count == 0);
    for (int k = 0; k < count; ++k) {
        const RecordingBreakdown::ClassTime& c = r.classes[k];
        const std::array<QLabel*, 3>& cells = classCells_[k];
        cells[0]->setText(FieldLimits::className(limits, c.cls, app_));
        // The qualifier is needed: inside this class the plain name would find the member function
        // that takes a row.
        setColour(cells[0], orma::classColour(c.cls, count));
        cells[1]->setText(RecordingBreakdown::durationText(c.seconds));
        cells[2]->setText(c.share ? statisticsNumber(*c.share * 100.0, 1) + QStringLiteral(" %")
                                  : QStringLiteral("-"));
    }

    const NightSpan& n = r.nightSpan;
    partHeads_[1][0]->setText(spanText(n.fromMinute, n.toMinute));
    // The day is the night turned round: a night from 1320 to 360 reads 22:00–06:00, and its day
    // 06:00–22:00.
    partHeads_[1][1]->setText(spanText(n.toMinute, n.fromMinute));
    aboveHead_->setText(r.limit ? app_.T(AboveHead).arg(statisticsNumber(*r.limit, 0)) : QString());
    const RecordingBreakdown::Part* both[2] = {&r.night, &r.day};
    for (std::size_t c = 0; c < 2; ++c) {
        const RecordingBreakdown::Part& p = *both[c];
        const RecordingStatistics::Component& e = p.E;
        // Indexed by row below, so these values must stay in the order of the rows before Above,
        // as PartHeads must.
        const double values[Above] = {double(p.samples), double(e.minimum),
                                      double(e.maximum), e.mean,
                                      e.median,          double(e.percentile95)};
        for (std::size_t row = 0; row < std::size_t(Above); ++row) {
            QLabel* cell = partCells_[row][c];
            // A part without samples still shows its count of 0; its other figures would mean
            // nothing and become dashes.
            if (row != Samples && p.samples == 0) {
                cell->setText(QStringLiteral("-"));
                continue;
            }
            const bool tenths = row == Mean || row == Median;
            cell->setText(statisticsNumber(values[row], tenths ? 1 : 0));
            // The count is no field strength, so it has no class among the limits and stays black.
            setColour(cell, row == Samples ? QColor(Qt::black)
                                           : StatisticsPanel::classColour(limits, values[row]));
        }
        partCells_[Above][c]->setText(
            p.secondsAbove ? RecordingBreakdown::durationText(*p.secondsAbove) : QString());
    }
}

// The start may be later than the end: 22:00 and 06:00 give 1320 and 360, passed on as they are.
NightSpan ClassNightPage::night() const {
    return {minuteOf(txtNachtVon->time()), minuteOf(txtNachtBis->time())};
}

// Both fields are blocked until the function returns. Otherwise setting them would emit
// nightChanged as if the user had made the change, the first time with a new start and the old
// end.
void ClassNightPage::setNight(const NightSpan& night) {
    const QSignalBlocker from(txtNachtVon);
    const QSignalBlocker to(txtNachtBis);
    txtNachtVon->setTime(clockOf(night.fromMinute));
    txtNachtBis->setTime(clockOf(night.toMinute));
}

int ClassNightPage::classRows() const {
    // isVisibleTo() asks whether the label would show if the page did, so the count is also right
    // before the page is on screen.
    return noLimits_->isVisibleTo(this) ? 0 : static_cast<int>(classCells_.size());
}

QString ClassNightPage::classText(int row, int column) const {
    if (row < 0 || row >= classCells_.size() || column < 0 || column >= 3)
        return {};
    return classCells_[row][static_cast<std::size_t>(column)]->text();
}

QColor ClassNightPage::classColour(int row) const {
    if (row < 0 || row >= classCells_.size())
        return {};
    return classCells_[row][0]->palette().color(QPalette::WindowText);
}

// Rows -2 and -1 are the two heading rows, stored at 0 and 1: row -1 reads the clock spans. Rows
// from 0 are the figures; anything outside gives an empty string.
QString ClassNightPage::partText(int row, int column) const {
    if (column < 0 || column >= 2 || row < -2 || row >= PartRows)
        return {};
    if (row < 0)
        return partHeads_[static_cast<std::size_t>(row + 2)][static_cast<std::size_t>(column)]
            ->text();
    return partCells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]->text();
}

} // namespace orma
