/*
 * Shows the probe's calibration factors for editing and moves them between the fields, the factors
 * in use and the factor files. Loading goes through readFactors, which fills the fields and notes
 * their contents in saved_; saving goes through writeFactors, which hands the field texts to
 * WriteFactorFile. An application-wide focus signal tells when the user leaves the window, and
 * Form_LostFocus then offers to save edits that match neither saved_ nor declined_. While busy_ is
 * set that offer is held back, so the window's own dialogs cannot trigger it. The constructor must
 * have built the controls and validators before Form_Load runs.
 */
#include "windows/calibration/CalibrationWindow.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "calibration/DisketteFolder.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Twips.h"
#include "design/DesignFont.h"
#include "windows/calibration/FactorFieldValidator.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/WindowCapture.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScopedValueRollback>

namespace orma {

namespace {

using Control = MainFrame::Control;

// The content box, the field column and the button column, in twips.
constexpr int BoxLeft = 240, BoxTop = 720, BoxWidth = 8160, BoxHeight = 6780;
// Labels and fields are measured from the corner of the content box, buttons and notice from that
// of the window. Headings and text fields share a right edge: 480 + 7320 and 3240 + 4560 both give
// 7800.
constexpr int LabelLeft = 480, FieldLeft = 3240, RowHeight = 480;
constexpr int TextFieldWidth = 4560, FactorFieldWidth = 2880, HeadingWidth = 7320;
constexpr int ButtonLeft = 8640, ButtonWidth = 4500, ButtonHeight = 600, ButtonStep = 720;
constexpr int NoticeLeft = 240, NoticeTop = 7740, NoticeWidth = 12900, NoticeHeight = 1620;

const QString ErrorTitle = QStringLiteral("ORMA : Error");
const QString DemoSerial = QStringLiteral("DEMO");

// The fields keep the white of the design without a border; a fine line under each shows
// where to type.
const QColor FieldLine(0x9a, 0xa5, 0xb4);
const QColor HeadingBack(0xee, 0xf1, 0xf5);
const QColor HeadingText(0x0a, 0x3d, 0x91);
const QColor NoticeBack(0xff, 0xf8, 0xd6);
const QColor NoticeBorder(0xd9, 0xb3, 0x28);

// Works in fractions of the size, so the sign keeps its shape at any size; at 56 pixels the
// outline is 56 / 24, about 2.3 pixels wide.
QPixmap exclamationMark(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath triangle;
    triangle.moveTo(s / 2, s * 0.06);
    triangle.lineTo(s * 0.96, s * 0.9);
    triangle.lineTo(s * 0.04, s * 0.9);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x00), s / 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xff, 0xd2, 0x1f));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(s * 0.45, s * 0.32, s * 0.1, s * 0.34), s * 0.04, s * 0.04);
    p.drawEllipse(QRectF(s * 0.44, s * 0.71, s * 0.12, s * 0.12));
    return pixmap;
}

} // namespace

CalibrationWindow::CalibrationWindow(MainFrame& main, QWidget* parent)
    : WorkingWindow(main, QStringLiteral("frmKalibF"), parent), picPrinter(new QWidget(this)) {
    QFont windowFont = font();
    windowFont.setBold(true);
    windowFont.setPointSizeF(8.25);
    setFont(windowFont);

    picPrinter->setObjectName(QStringLiteral("picPrinter"));
    setColours(picPrinter, Qt::black, Qt::white, true);

    const auto label = [this](const QString& name, int left, int top, int width) {
        auto* l = new QLabel(picPrinter);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(tw(left), tw(top), tw(width), tw(RowHeight));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    const auto heading = [&](int index, int top) {
        QLabel* l = label(QStringLiteral("Label4_%1").arg(index), LabelLeft, top, HeadingWidth);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setIndent(tw(90));
        setColours(l, HeadingText, HeadingBack, true);
        // The array index is the one in the object name. Entries without a label stay null, so
        // Form_Load may touch just the indexes filled in the constructor.
        Label4[static_cast<std::size_t>(index)] = l;
    };

    Label2[0] = label(QStringLiteral("Label2_0"), LabelLeft, 420, 2640);
    txtSerial = addField(QStringLiteral("txtSerial"), FieldLeft, 420, TextFieldWidth, true);
    Label2[1] = label(QStringLiteral("Label2_1"), LabelLeft, 1080, 2640);
    txtDatum = addField(QStringLiteral("txtDatum"), FieldLeft, 1080, TextFieldWidth, true);
    // Serial number and date come from the factor files and cannot be typed, yet fields() reads
    // them back, so a save carries them along.
    for (QLineEdit* field : {txtSerial, txtDatum})
        field->setReadOnly(true);

    heading(29, 1980);
    const int axisIndexes[3] = {15, 17, 18};
    for (int axis = 0; axis < 3; ++axis) {
        const int top = 2760 + axis * 660;
        const int index = axisIndexes[axis];
        Label4[static_cast<std::size_t>(index)] =
            label(QStringLiteral("Label4_%1").arg(index), LabelLeft + 480, top, 720);
        txtMessBereichsKalF[static_cast<std::size_t>(axis)] =
            addField(QStringLiteral("txtMessBereichsKalF_%1").arg(axis), FieldLeft, top,
                     FactorFieldWidth, false);
    }
    heading(30, 4920);
    txtMessFilterKalF[0] =
        addField(QStringLiteral("txtMessFilterKalF_0"), FieldLeft, 5700, FactorFieldWidth, false);
    // Three labels of the design take text 135 and are never shown.
    for (int index : {4, 8, 16}) {
        QLabel* l = label(QStringLiteral("Label4_%1").arg(index),
                          FieldLeft + FactorFieldWidth + 240, 2760, 1200);
        l->hide();
        Label4[static_cast<std::size_t>(index)] = l;
    }

    // The order is fixed: validators 0 to 2 belong to the range factors and 3 to the filter
    // factor, as showFields expects. Their fields own them, so validators_ must not delete them.
    const std::array<QLineEdit*, 4> factorFields{txtMessBereichsKalF[0], txtMessBereichsKalF[1],
                                                 txtMessBereichsKalF[2], txtMessFilterKalF[0]};
    for (std::size_t i = 0; i < factorFields.size(); ++i)
        validators_[i] = new FactorFieldValidator(main.app().DecimalMode, factorFields[i]);

    const auto button = [this](const char* name, int row) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(tw(ButtonLeft), tw(BoxTop + row * ButtonStep), tw(ButtonWidth),
                       tw(ButtonHeight));
        return b;
    };
    Command4 = button("Command4", 0);
    Command2 = button("Command2", 1);
    Command3 = button("Command3", 2);
    Command1 = button("Command1", 3);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &CalibrationWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CalibrationWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CalibrationWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &CalibrationWindow::Command4_Click);

    picDemo = addNotice(QStringLiteral("picDemo"), main.app().T(357));

    placeContentBox(picPrinter, BoxLeft, BoxTop, BoxWidth, BoxHeight);
    // The signal reports focus changes in the whole application, so focusMoved has to sort out
    // those that concern this window.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &CalibrationWindow::focusMoved);
    Form_Load();
}

CalibrationWindow::~CalibrationWindow() {
    // The fields give up the focus while the base class destroys them; this part is gone then.
    disconnect(focusWatch_);
}

// Builds a borderless field and its underline as two children of the content box. The event filter
// is what recolours the field on focus changes; without it the field would stay white.
QLineEdit* CalibrationWindow::addField(const QString& name, int left, int top, int width,
                                       bool monospace) {
    auto* field = new QLineEdit(picPrinter);
    field->setObjectName(name);
    field->setFrame(false);
    field->setGeometry(tw(left), tw(top), tw(width), tw(RowHeight));
    field->setFont(designFont(monospace ? DesignFace::Mono : DesignFace::Sans, 12));
    field->setTextMargins(4, 0, 4, 0);
    setFieldFocused(field, false);
    field->installEventFilter(this);

    auto* line = new QWidget(picPrinter);
    line->setObjectName(name + QStringLiteral("_line"));
    line->setGeometry(field->x(), field->geometry().bottom() + 1, field->width(), 1);
    setColours(line, FieldLine, FieldLine, true);
    return field;
}

QWidget* CalibrationWindow::addNotice(const QString& name, const QString& text) {
    auto* notice = new QFrame(this);
    notice->setObjectName(name);
    notice->setGeometry(tw(NoticeLeft), tw(NoticeTop), tw(NoticeWidth), tw(NoticeHeight));
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    setColours(notice, NoticeBorder, NoticeBack, true);
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(14);
    auto* icon = new QLabel(notice);
    icon->setPixmap(exclamationMark(56));
    icon->setFixedSize(56, 56);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* message = new QLabel(text, notice);
    message->setObjectName(name + QStringLiteral("_text"));
    message->setWordWrap(true);
    QFont f = font();
    f.setPointSize(11);
    message->setFont(f);
    // The message would inherit the notice's palette, whose foreground is the border colour, so it
    // gets a black of its own.
    QPalette p = message->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    message->setPalette(p);
    row->addWidget(message, 1);
    notice->hide();
    return notice;
}

// Sets the captions, then the fields. The factors in use have the last word: even after a
// successful read the fields are rewritten from app.Factors.
void CalibrationWindow::Form_Load() {
    MainFrame& main = mainFrame();
    AppState& app = main.app();

    lblWindow()->setText(app.T(130));
    Label2[0]->setText(app.T(131));
    Label2[1]->setText(app.T(132));
    Label4[29]->setText(app.T(133));
    Label4[15]->setText(QStringLiteral("x "));
    Label4[17]->setText(QStringLiteral("y "));
    Label4[18]->setText(QStringLiteral("z "));
    Label4[30]->setText(app.T(134));
    for (int index : {4, 8, 16})
        Label4[static_cast<std::size_t>(index)]->setText(app.T(135));
    Command4->setText(WorkingWindow::wrappedCaption(Command4, app.T(136)));
    Command2->setText(WorkingWindow::wrappedCaption(Command2, app.T(137)));
    Command3->setText(WorkingWindow::wrappedCaption(Command3, app.T(138)));
    Command1->setText(WorkingWindow::wrappedCaption(Command1, app.T(139)));

    // A file that cannot be read is told; the fields then show the factors in use.
    readFactors(FactorFilePath(app.DataFolder, app.T(140)));
    showFields(FieldsFromFactors(app.Factors));
    // Taken once the fields have their final text; an earlier copy could differ in spelling alone
    // and make an untouched window offer a save.
    saved_ = fields();
    if (txtSerial->text() == DemoSerial)
        showDemoNotice();
}

FactorFields CalibrationWindow::fields() const {
    FactorFields f;
    f.serial = txtSerial->text();
    f.date = txtDatum->text();
    for (std::size_t i = 0; i < 3; ++i)
        f.range[i] = txtMessBereichsKalF[i]->text();
    f.filter = txtMessFilterKalF[0]->text();
    return f;
}

void CalibrationWindow::showFields(const FactorFields& f) {
    txtSerial->setText(f.serial);
    txtDatum->setText(f.date);
    // A line edit validates text set by the program too, so plain setText would run the file's
    // text through the key filter.
    for (std::size_t i = 0; i < 3; ++i)
        validators_[i]->setFieldText(f.range[i]);
    validators_[3]->setFieldText(f.filter);
}

QString CalibrationWindow::currentFactorPath() const {
    return FactorFilePath(mainFrame().app().DataFolder, CurrentFactorFileName);
}

// Works on a copy of the field contents, so a failed read leaves the display alone. On success the
// fields, saved_ and the notice are updated together. Command4_Click relies on the result before
// it copies anything.
bool CalibrationWindow::readFactors(const QString& path) {
    AppState& app = mainFrame().app();
    FactorFields f = fields();
    const FactorFileResult result = ReadFactorFile(path, f, app.Factors, app.DecimalMode);
    if (!result.ok()) {
        // The message box takes the focus from the fields; busy_ keeps that from passing for
        // leaving the window.
        const QScopedValueRollback guard(busy_, true);
        mainFrame().dialogs().message(ErrorTitle,
                                      app.T(199) + QLatin1Char('\n') +
                                          describe(result.error.value_or(FileError{}), app),
                                      Dialogs::Icon::Critical);
        return false;
    }
    showFields(f);
    saved_ = f;
    showDemoNotice();
    return true;
}

// `ask` decides whether WriteFactorFile receives the dialogs for its replace question. A failure
// is reported here and a cancelled save ends silently; both return false and leave saved_ alone,
// so the edits still count as unsaved.
bool CalibrationWindow::writeFactors(bool ask, const QDate& date) {
    AppState& app = mainFrame().app();
    const QScopedValueRollback guard(busy_, true);
    const FactorFields f = fields();
    const FactorFileResult result = WriteFactorFile(
        currentFactorPath(), f, app.Factors, app.DecimalMode, date,
        ask ? &mainFrame().dialogs() : nullptr, ReplaceQuestion{app.T(317), app.T(318)});
    if (result.status == FactorFileResult::Status::Failed) {
        mainFrame().dialogs().message(ErrorTitle,
                                      app.T(198) + QLatin1Char('\n') +
                                          describe(result.error.value_or(FileError{}), app),
                                      Dialogs::Icon::Critical);
        return false;
    }
    if (result.status == FactorFileResult::Status::Cancelled)
        return false;
    saved_ = f;
    return true;
}

void CalibrationWindow::showDemoNotice() {
    // Also hides the notice again once a file with another serial number is loaded.
    const bool demo = txtSerial->text() == DemoSerial;
    picDemo->setVisible(demo);
}

void CalibrationWindow::Command1_Click() {
    readFactors(FactorFilePath(mainFrame().app().DataFolder, MakerFactorFileName));
}

// Unsaved edits are replaced without a question if the file can be read.
void CalibrationWindow::Command2_Click() {
    readFactors(currentFactorPath());
}

void CalibrationWindow::Command3_Click() {
    writeFactors(true, mainFrame().clock().now().date());
}

void CalibrationWindow::Command4_Click() {
    // The guards inside readFactors and writeFactors restore the value they found, here true, so
    // the flag holds from the file dialog to the end of the copy.
    const QScopedValueRollback guard(busy_, true);
    AppState& app = mainFrame().app();
    const QString path =
        mainFrame().dialogs().openFile(app.T(141), DisketteFolder(), QStringLiteral("*.kfa *.KFA"));
    // Nothing chosen or nothing read: the current-factor file and its date stay as they are.
    if (path.isEmpty() || !readFactors(path))
        return;
    // The copy keeps the maker's calibration date, so the current-factor file still tells
    // when the probe was calibrated.
    const QDate calibrated =
        QDate::fromString(txtDatum->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
    // The date is parsed as day.month.year: 07.03.2021 gives 7 March 2021, while an empty text or
    // 2021-03-07 is invalid and today's date is used.
    writeFactors(false, calibrated.isValid() ? calibrated : mainFrame().clock().now().date());
}

// Buttons and notice are children of the window, not of the content box, and so are not part of
// the printed picture.
void CalibrationWindow::PrintKalibF() {
    printPage(printHeading(), CopyBoxToClipboard(picPrinter));
}

void CalibrationWindow::Form_LostFocus() {
    if (busy_)
        return;
    // Only edits that were neither saved nor declined could be lost.
    const FactorFields now = fields();
    if (now == saved_ || now == declined_)
        return;
    // A refusal is remembered as the exact field contents: after declining 1.2, leaving again with
    // 1.2 is silent, but 1.3 asks again. A failed write returns false as well and is remembered
    // the same way.
    if (!writeFactors(true, mainFrame().clock().now().date()))
        declined_ = now;
}

// Decides whether a focus change means leaving this window for another place in the main window.
// isAncestorOf is false for the widget itself, hence the separate comparisons with this.
void CalibrationWindow::focusMoved(QWidget* old, QWidget* now) {
    if (!old || !(old == this || isAncestorOf(old)))
        return;
    // Without a new focus widget the active window decides. If it is not ours, the user switched
    // to a dialog or another program; if it still is, the focus has simply gone, and that counts
    // as leaving.
    if (now) {
        // Within this window, or into a dialog or another program: the window keeps its turn.
        if (now == this || isAncestorOf(now) || now->window() != window())
            return;
    } else if (QApplication::activeWindow() != window()) {
        return;
    }
    Form_LostFocus();
}

void CalibrationWindow::setFieldFocused(QLineEdit* field, bool focused) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, focused ? FocusColour : QColor(Qt::white));
    field->setPalette(p);
}

bool CalibrationWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed for the colour and then goes on to the base class.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            setFieldFocused(field, event->type() == QEvent::FocusIn);
    return WorkingWindow::eventFilter(watched, event);
}

} // namespace orma
