#include "windows/recording/StatisticsPanel.h"

#include "design/ClassColour.h"

#include "base/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace orma {

namespace {

// Language entries: row heads from the report, column heads of the recording file.
constexpr int RowHeads[5] = {576, 577, 578, 579, 580};
constexpr int ColumnHeads[4] = {76, 77, 78, 79};
constexpr int AboveText = 594;
constexpr int WholeText = 592;
constexpr int SpanText = 593;
constexpr int WithFilledText = 803;
constexpr int FilledText = 809;

// The user's decimal sign, but no thousands separator: the window's other values are written
// "1049 nT", and the figures beside them must read the same.
QString number(double v, int decimals) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', decimals);
}

QString whole(double v) {
    return number(v, 0);
}

QString tenth(double v) {
    return number(v, 1);
}

} // namespace

StatisticsPanel::StatisticsPanel(const AppState& app, QWidget* parent) : QFrame(parent), app_(app) {
    setObjectName(QStringLiteral("StatisticsPanel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 240));
    setPalette(p);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(1);
    caption_ = new QLabel(this);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->hide(); // the scope box says what the figures are of
    scope_ = new QComboBox(this);
    scope_->setObjectName(QStringLiteral("cmbScope"));
    scope_->addItems({app.T(WholeText), app.T(SpanText)});
    connect(scope_, &QComboBox::currentIndexChanged, this, &StatisticsPanel::scopeChanged);
    grid->addWidget(scope_, 0, 0, 1, 5);
    for (int c = 0; c < 4; ++c) {
        auto* head = new QLabel(app.T(ColumnHeads[c]), this);
        head->setFont(bold);
        head->setAlignment(Qt::AlignRight);
        grid->addWidget(head, 1, c + 1);
    }
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(app.T(RowHeads[r]), this), r + 2, 0);
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QLabel(this);
            cell->setAlignment(Qt::AlignRight);
            cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell;
            grid->addWidget(cell, r + 2, c + 1);
        }
    }
    above_ = new QLabel(this);
    grid->addWidget(above_, 7, 0, 1, 5);
    filled_ = new QLabel(this);
    grid->addWidget(filled_, 8, 0, 1, 5);
    withFilled_ = new QCheckBox(app.T(WithFilledText), this);
    withFilled_->setObjectName(QStringLiteral("chkGefuellt"));
    withFilled_->setChecked(true);
    connect(withFilled_, &QCheckBox::toggled, this, &StatisticsPanel::scopeChanged);
    grid->addWidget(withFilled_, 9, 0, 1, 5);
}

QColor StatisticsPanel::classColour(const LimitChoice& limits, double nT) {
    if (limits.set == LimitSet::None)
        return QColor(Qt::black);
    return orma::classColour(FieldLimits::classOf(limits, nT), FieldLimits::classCount(limits));
}

void StatisticsPanel::show(const RecordingStatistics::Summary& s, const LimitChoice& limits,
                           const QString& caption) {
    caption_->setText(caption);
    for (std::size_t c = 0; c < 4; ++c) {
        const RecordingStatistics::Component& k = s.components[c];
        const double values[5] = {double(k.minimum), double(k.maximum), k.mean, k.median,
                                  double(k.percentile95)};
        for (std::size_t r = 0; r < 5; ++r) {
            QLabel* cell = cells_[r][c];
            if (s.samples == 0) {
                cell->setText(QStringLiteral("-"));
                continue;
            }
            cell->setText(r == 2 || r == 3 ? tenth(values[r]) : whole(values[r]));
            QPalette p = cell->palette();
            p.setColor(QPalette::WindowText,
                       c == 0 ? classColour(limits, values[r]) : QColor(Qt::black));
            cell->setPalette(p);
        }
    }
    if (s.limit && s.secondsAbove && s.shareAbove)
        above_->setText(app_.T(AboveText)
                            .arg(whole(*s.limit))
                            .arg(*s.secondsAbove)
                            .arg(tenth(*s.shareAbove * 100.0)));
    else
        above_->clear();
    above_->setVisible(!above_->text().isEmpty());
    if (s.filled > 0)
        filled_->setText(app_.T(FilledText).arg(s.filled));
    else
        filled_->clear();
    filled_->setVisible(!filled_->text().isEmpty());
}

bool StatisticsPanel::includesFilled() const {
    return withFilled_->isChecked();
}

void StatisticsPanel::setIncludesFilled(bool include) {
    withFilled_->setChecked(include);
}

QString StatisticsPanel::filledText() const {
    return filled_->text();
}

bool StatisticsPanel::showsSpan() const {
    return scope_->currentIndex() == 1;
}

void StatisticsPanel::setShowsSpan(bool span) {
    scope_->setCurrentIndex(span ? 1 : 0);
}

QString StatisticsPanel::cellText(int row, int column) const {
    if (row < 0 || row >= 5 || column < 0 || column >= 4)
        return QString();
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]->text();
}

QString StatisticsPanel::aboveText() const {
    return above_->text();
}

} // namespace orma
