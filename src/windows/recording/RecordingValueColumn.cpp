/*
 * Builds the labels of the chart box's right-hand column once, at fixed design positions, and
 * afterwards changes only their texts, fonts and colours. The labels are children of the box,
 * which deletes them, so this object holds plain pointers that are valid only as long as the box
 * lives. The four value boxes carry two independent signals in one palette: text colour for
 * freshness and background for the class of the resultant. Because showing values or staleness
 * resets the text colour, the verdict has to be applied last.
 */
#include "windows/recording/RecordingValueColumn.h"

#include "base/AppState.h"
#include "common/Twips.h"
#include "design/AxisColours.h"
#include "design/DesignFont.h"
#include "windows/frame/WorkingWindow.h"

#include <QFrame>
#include <QLabel>

namespace orma {

namespace {

// In design units, which tw() converts. The column ends at 11220 + 1725 = 12945, so the colour
// keys at 12960 stand 15 units to its right.
constexpr int ColumnLeft = 11220, ColumnWidth = 1725;
const QColor AlarmColour(0xb0, 0x00, 0x00);
// Value boxes while the probe gives nothing fresh: the figures are old, or there are none.
const QColor StaleColour(0x90, 0x90, 0x90);
const QString NoValue = QStringLiteral("---");
// Colour keys of E, x, y, z: the colours of their curves.
const QColor KeyColours[4] = {AxisColours::E, AxisColours::X, AxisColours::Y, AxisColours::Z};

QLabel* addLabel(QWidget* box, const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(box);
    label->setObjectName(name);
    label->setGeometry(tw(left), tw(top), tw(width), tw(height));
    return label;
}

} // namespace

RecordingValueColumn::RecordingValueColumn(QWidget* box) {
    const auto heading = [box](const char* name, int top) {
        QLabel* l = addLabel(box, QLatin1String(name), ColumnLeft, top, ColumnWidth, 255);
        l->setFont(designFont(9.75));
        return l;
    };
    // A sunken white box for a figure, set right with an indent that keeps the digits off the
    // frame.
    const auto value = [box](const char* name, int top, int height) {
        QLabel* l = addLabel(box, QLatin1String(name), ColumnLeft, top, ColumnWidth, height);
        l->setFont(designFont(12));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setIndent(tw(90));
        l->setWordWrap(true);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        WorkingWindow::setColours(l, Qt::black, Qt::white, true);
        return l;
    };
    // Text and background get the same colour, since the label is only a patch of colour and holds
    // no text.
    const auto key = [box](const char* name, int top, const QColor& colour) {
        QLabel* l = addLabel(box, QLatin1String(name), 12960, top, 345, 75);
        WorkingWindow::setColours(l, colour, colour, true);
        return l;
    };
    lblGes = heading("lblGes", 630);
    lblErsatzFSt = value("lblErsatzFSt", 870, 345);
    Picture10 = key("Picture10", 750, KeyColours[0]);
    lblX = heading("lblX", 1320);
    lblxWert = value("lblxWert", 1560, 345);
    Picture7 = key("Picture7", 1410, KeyColours[1]);
    lblY = heading("lblY", 1950);
    lblyWert = value("lblyWert", 2190, 345);
    Picture8 = key("Picture8", 2070, KeyColours[2]);
    lblZ = heading("lblZ", 2610);
    lblzWert = value("lblzWert", 2880, 345);
    Picture9 = key("Picture9", 2730, KeyColours[3]);
    lblBeginn = heading("lblBeginn", 3300);
    lblAufzeichnungsbeginn = value("lblAufzeichnungsbeginn", 3570, 585);
    // Start and duration are centred in taller boxes (585 against 345), so the right alignment and
    // indent given by value() are undone; -1 is Qt's default indent.
    lblAufzeichnungsbeginn->setAlignment(Qt::AlignCenter);
    lblAufzeichnungsbeginn->setIndent(-1);
    lblDauer = heading("lblDauer", 4230);
    lblZeit = value("lblZeit", 4500, 585);
    lblZeit->setAlignment(Qt::AlignCenter);
    lblZeit->setIndent(-1);
    lblStatus[0] = heading("lblStatus_0", 5160);
    lblStatus[1] =
        addLabel(box, QStringLiteral("lblStatus_1"), ColumnLeft, 5430, ColumnWidth, 2205);
    lblStatus[1]->setFont(designFont(12));
    lblStatus[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblStatus[1]->setWordWrap(true);
    // Shares the lower part of lblStatus[1]: both end at 7635 (5430 + 2205 and 6180 + 1455).
    // Created later, it lies on top, so a long status text would run into the notices.
    lblHinweis = addLabel(box, QStringLiteral("lblHinweis"), ColumnLeft, 6180, ColumnWidth, 1455);
    lblHinweis->setFont(designFont(8.25, true));
    lblHinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHinweis->setWordWrap(true);
    WorkingWindow::setColours(lblHinweis, AlarmColour, Qt::white, false);
    // Above the values, beside the chart's grid picture: the class of the resultant.
    lblVerdict = addLabel(box, QStringLiteral("lblVerdict"), 11265, 75, 2040, 495);
    lblVerdict->setAlignment(Qt::AlignCenter);
    lblVerdict->setWordWrap(true);
    // Stays hidden until showVerdict() is given a class.
    lblVerdict->hide();
    lblStatus[2] = addLabel(box, QStringLiteral("lblStatus_2"), 1920, 8430, 8085, 225);
    // Centred, so that a long file name keeps clear of the time markers at both ends.
    lblStatus[2]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void RecordingValueColumn::setTexts(const AppState& app) {
    lblGes->setText(app.T(48));
    lblX->setText(app.T(49));
    lblY->setText(app.T(50));
    lblZ->setText(app.T(51));
    lblBeginn->setText(app.T(175));
    lblDauer->setText(app.T(176));
    // A longer translation of a heading gets a smaller font rather than being cut off.
    for (QLabel* heading : {lblGes, lblX, lblY, lblZ, lblBeginn, lblDauer})
        WorkingWindow::fitFont(heading, 9.75);
    lblStatus[0]->setText(app.T(355));
    lblStatus[1]->setText(QStringLiteral(" "));
}

void RecordingValueColumn::showValues(const std::array<QString, 4>& texts) {
    lblErsatzFSt->setText(texts[0]);
    lblxWert->setText(texts[1]);
    lblyWert->setText(texts[2]);
    lblzWert->setText(texts[3]);
    // Also replaces the text colour of a class on the resultant's box, so a caller showing a class
    // calls showVerdict() afterwards.
    showStale(false, false);
}

// Colours the resultant's box and the class label alike. Without a verdict the background returns
// to white, but the text turns black only if it still has the class's text colour; the grey set by
// showStale() therefore survives.
void RecordingValueColumn::showVerdict(const std::optional<Verdict>& verdict) {
    lblVerdict->setVisible(verdict.has_value());
    QPalette p = lblErsatzFSt->palette();
    p.setColor(QPalette::Window, verdict ? verdict->colour : QColor(Qt::white));
    if (verdict)
        p.setColor(QPalette::WindowText, FieldVerdict::TextOnClass);
    else if (p.color(QPalette::WindowText) == FieldVerdict::TextOnClass)
        p.setColor(QPalette::WindowText, Qt::black);
    lblErsatzFSt->setPalette(p);
    // The label keeps its last text and colours, which don't show while it is hidden.
    if (!verdict)
        return;
    WorkingWindow::setColours(lblVerdict, FieldVerdict::TextOnClass, verdict->colour, true);
    lblVerdict->setText(verdict->name);
    // Comes after setText(), because the font is fitted to the text the label holds.
    WorkingWindow::fitWrappedFont(lblVerdict, 9, true);
}

void RecordingValueColumn::showStale(bool stale, bool neverRead) {
    for (QLabel* l : {lblErsatzFSt, lblxWert, lblyWert, lblzWert}) {
        // Zeros from a probe that never answered would pass for a measured field.
        if (neverRead)
            l->setText(NoValue);
        // Starts from the label's present palette, so that a class background on the resultant's
        // box is kept and only the text colour changes.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, stale ? StaleColour : Qt::black);
        l->setPalette(p);
    }
}

} // namespace orma
