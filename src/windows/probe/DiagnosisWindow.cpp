/*
 * Drives the probe by hand over a serial line: a button sends one or more commands, the replies
 * are logged, and axis replies are turned into field values. Each button passes beginCommand,
 * which refuses while a reply is awaited or no port can be opened, and then run, which stores the
 * steps and sends the first. The signals of SerialProbe carry the sequence on: onReplyReceived
 * takes the finished step and sends the next, and finish ends the sequence on success, failure or
 * a lost line. Text1 is a second way in, for typed commands whose replies appear unparsed in
 * Label2; commandLine_ tells the two apart.
 */
#include "windows/probe/DiagnosisWindow.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"
#include "common/Twips.h"
#include "design/DesignFont.h"
#include "probe/ReplyDigits.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/MainFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace orma {

namespace {

using C = MainFrame::Control;

// In twips. The box ends at 30 + 10125 = 10155, just left of the button columns, which start at
// 10200.
constexpr int BoxLeft = 30, BoxTop = 540, BoxWidth = 10125, BoxHeight = 9135;
constexpr int PortNotePointSize = 12;
constexpr int SmallestPortNotePointSize = 7;
const QColor MessageColour(0xb0, 0x00, 0x00);

void place(QWidget* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

// Works on a copy of the font. Bold is set either way, so leaving the argument out also removes a
// bold the font already had.
QFont sized(QFont f, qreal pointSize, bool bold = false) {
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// The top margin of 8px in the style sheet makes room for the title, which is drawn in the margin
// across the border.
QGroupBox* frame(QWidget* parent, const char* name, const QString& title, int left, int top,
                 int width, int height) {
    auto* box = new QGroupBox(title, parent);
    place(box, name, left, top, width, height);
    box->setStyleSheet(QStringLiteral(
        "QGroupBox { background-color: white; border: 1px solid #9aa3ae; border-radius: 2px;"
        " margin-top: 8px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0 3px; background-color: white; }"));
    return box;
}

// The position is relative to the frame, so one set of numbers serves all four frames. It starts
// at 1380, right of the factor box, which ends at 120 + 1155 = 1275.
QLabel* valuePicture(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    place(label, name, 1380, 360, 1815, 495);
    label->setFont(designFont(12));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: #f4f6f9; color: black;"
                                        " border: 1px solid #8a97a8; padding-right: 6px; }"));
    return label;
}

QLineEdit* factorBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    place(box, name, 120, 360, 1155, 495);
    box->setFont(sized(box->font(), 12));
    return box;
}

// The 9 points set here are also where fitCaptions starts its search, unless the caller sets
// another size, as for Command19.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top,
                    int width, int height) {
    auto* b = new QPushButton(text, parent);
    place(b, name, left, top, width, height);
    b->setFont(designFont(9));
    return b;
}

// The designed buttons are narrow for their captions in today's fonts. The captions of a
// button group share the largest size at which each fits, on two lines where it has a blank,
// as such buttons always wrapped.
struct Caption {
    // The caption as it is to be set, with a line break in place of a blank if it was split.
    QString text;
    qreal pointSize = 0;
};

// Finds the largest size, in steps of a quarter point, at which the caption fits the button on one
// line or on two. The break goes to the blank nearest the middle, the earlier one on a tie: "TP 30
// Hz" has 8 characters, so its middle is 4, and of the blanks at 2 and 5 the second wins, giving
// "TP 30" above "Hz". If nothing fits, the unbroken text comes back at the smallest size.
Caption fittedCaption(const QPushButton* b, const QString& text, qreal largest) {
    constexpr qreal Smallest = 7.0;
    // The button's size less 8 across and 6 down, which stay free around the caption.
    const int room = DesignScale::designSize(b).width() - 8;
    const int rows = DesignScale::designSize(b).height() - 6;
    QString twoLines = text;
    const qsizetype middle = text.size() / 2;
    qsizetype split = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (split < 0 || qAbs(i - middle) < qAbs(split - middle)))
            split = i;
    if (split >= 0)
        twoLines[split] = QLatin1Char('\n');
    QFont f = b->font();
    // Quarter points are exact in binary, so the loop really reaches 7.0 and tries it.
    for (qreal size = largest; size >= Smallest; size -= 0.25) {
        f.setPointSizeF(size);
        const QFontMetrics m(f);
        // One line is tried before two at each size, but two lines at a larger size win over one
        // line at a smaller one.
        for (const QString& candidate : {text, twoLines}) {
            const QStringList lines = candidate.split(QLatin1Char('\n'));
            int widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, m.horizontalAdvance(line));
            if (widest <= room && m.lineSpacing() * lines.size() <= rows)
                return {candidate, size};
        }
    }
    return {text, Smallest};
}

// Works in two passes. The first lowers the size from button to button: each search starts at the
// smallest size found so far, so the result suits the tightest caption. The second fits each
// caption again at that shared size, because a caption split at a larger size may now go on one
// line. The list must not be empty, since the first button supplies the starting size.
void fitCaptions(const QList<QPushButton*>& buttons) {
    qreal size = buttons.front()->font().pointSizeF();
    for (const QPushButton* b : buttons)
        size = std::min(size, fittedCaption(b, b->text(), size).pointSize);
    for (QPushButton* b : buttons) {
        const Caption c = fittedCaption(b, b->text(), size);
        QFont f = b->font();
        f.setPointSizeF(c.pointSize);
        b->setFont(f);
        b->setText(c.text);
    }
}

// A text in the label's designed size, or as much smaller as it takes to fit: the port note
// has to hold a device path or a failure reason in a narrow box.
void setFittedText(QLabel* label, const QString& text) {
    // Two pixels stay free on each side between the text and the label's edge.
    const QRect room = DesignScale::designContentsRect(label).adjusted(2, 2, -2, -2);
    // Each text starts again at the full size, so a short note after a long one is not left in
    // small print.
    QFont f = sized(label->font(), PortNotePointSize);
    // If no size fits, the loop runs out with f at the smallest size, and the text is set in that.
    for (qreal size = PortNotePointSize; size >= SmallestPortNotePointSize; size -= 0.5) {
        f.setPointSizeF(size);
        const QRect needed =
            QFontMetrics(f).boundingRect(room, Qt::TextWordWrap | label->alignment(), text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    label->setFont(f);
    label->setText(text);
}

// Whole seconds are shown without a decimal, others with one: 3000 ms gives "3", and 1500 ms gives
// "1.5" with the separator of the decimal mode.
QString secondsText(std::chrono::milliseconds limit, DecimalModeValue mode) {
    const auto ms = limit.count();
    return formatFixed(static_cast<double>(ms) / 1000.0, ms % 1000 == 0 ? 0 : 1,
                       decimalSeparator(mode));
}

} // namespace

// Uses the serial ports of the system. The flag is set only when the other constructor has
// finished, including its Form_Load, so it takes effect with later calls of initPorts, which then
// ask the system for its ports again.
DiagnosisWindow::DiagnosisWindow(MainFrame& main, QWidget* parent)
    : DiagnosisWindow(main, availableSerialPorts(), SerialProbe::DefaultReplyTimeout, parent) {
    systemPorts_ = true;
}

// Takes the ports and the reply limit from the caller. Form_Load runs last because it opens a port
// and writes to controls that must exist by then.
DiagnosisWindow::DiagnosisWindow(MainFrame& main, const QList<SerialPortEntry>& ports,
                                 std::chrono::milliseconds replyTimeout, QWidget* parent)
    : WorkingWindow(main, QStringLiteral("frmWTest"), parent), ports_(ports),
      probe_(new SerialProbe(replyTimeout, this)), state_(main.app().Factors.RangeFactor) {
    picPrinter = new QWidget(this);
    picPrinter->setObjectName(QStringLiteral("picPrinter"));
    picPrinter->setAutoFillBackground(true);
    placeContentBox(picPrinter, BoxLeft, BoxTop, BoxWidth, BoxHeight);

    Frame2 = frame(picPrinter, "Frame2", QString(), 120, 60, 2025, 2265);
    cmbMessTyp = new QComboBox(Frame2);
    place(cmbMessTyp, "cmbMessTyp", 150, 360, 1725, 360);
    cmbMessTyp->setFont(sized(cmbMessTyp->font(), 9.75, true));
    Label2 = new QLabel(Frame2);
    // Taller than designed: the note names a device path or a failure reason, not only "COM1".
    place(Label2, "Label2", 150, 840, 1725, 1275);
    // The note ends at 840 + 1275 = 2115 twips, still inside the frame's height of 2265.
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setFont(sized(Label2->font(), PortNotePointSize));

    Frame3 = frame(picPrinter, "Frame3", QString(), 2430, 60, 3315, 1095);
    Text1 = factorBox(Frame3, "Text1");
    Picture2 = valuePicture(Frame3, "Picture2");
    Frame4 = frame(picPrinter, "Frame4", QString(), 2430, 1260, 3315, 1095);
    Text2 = factorBox(Frame4, "Text2");
    Picture3 = valuePicture(Frame4, "Picture3");
    Frame5 = frame(picPrinter, "Frame5", QString(), 2430, 2460, 3315, 1095);
    Text3 = factorBox(Frame5, "Text3");
    Picture4 = valuePicture(Frame5, "Picture4");
    Frame6 = frame(picPrinter, "Frame6", QString(), 2430, 3660, 3315, 1095);
    Picture5 = valuePicture(Frame6, "Picture5");
    // The y and z boxes only show their factors; the x box is the command line.
    Text2->setReadOnly(true);
    Text3->setReadOnly(true);

    lblMsg = new QLabel(picPrinter);
    place(lblMsg, "lblMsg", 120, 4920, 5625, 1095);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg->setFont(sized(lblMsg->font(), 12, true));
    // The message colour is set in a copy of the label's palette, which leaves its other colours
    // as they are.
    QPalette msgPalette = lblMsg->palette();
    msgPalette.setColor(QPalette::WindowText, MessageColour);
    lblMsg->setPalette(msgPalette);

    Picture1 = new QPlainTextEdit(picPrinter);
    place(Picture1, "Picture1", 5970, 180, 1935, 8415);
    Picture1->setReadOnly(true);
    Picture1->setFont(designFont(12));
    // A click into this log does not take the focus away from the command line.
    Picture1->setFocusPolicy(Qt::NoFocus);
    List1 = new QListWidget(picPrinter);
    place(List1, "List1", 7950, 180, 2055, 8430);
    List1->setFont(designFont(12));
    // All lines of the log have the same height, so the list need not measure each one as the log
    // grows.
    List1->setUniformItemSizes(true);
    List1->setTextElideMode(Qt::ElideNone);

    Command13 = button(this, "Command13", QStringLiteral("TP 30 Hz"), 10230, 540, 855, 495);
    Command14 = button(this, "Command14", QStringLiteral("TP 70 Hz"), 10230, 1140, 855, 495);
    Command15 = button(this, "Command15", QStringLiteral("HP 1kHz"), 10230, 1740, 855, 495);
    Command16 = button(this, "Command16", QString(), 10230, 2340, 855, 495);
    Command6 = button(this, "Command6", QStringLiteral("1000V/m"), 11190, 540, 855, 495);
    Command7 = button(this, "Command7", QStringLiteral("100V/m"), 11190, 1140, 855, 495);
    Command8 = button(this, "Command8", QStringLiteral("10V/m"), 11190, 1740, 855, 495);
    Command3 = button(this, "Command3", QStringLiteral("X"), 12150, 540, 735, 495);
    Command2 = button(this, "Command2", QStringLiteral("Y"), 12150, 1140, 735, 495);
    Command4 = button(this, "Command4", QStringLiteral("Z"), 12150, 1740, 735, 495);
    Command5 = button(this, "Command5", QString(), 12150, 2340, 735, 495);
    Command17 = button(this, "Command17", QString(), 12150, 2940, 735, 495);
    Command18 = button(this, "Command18", QString(), 12150, 3540, 735, 495);
    Command19 = button(this, "Command19", QString(), 10200, 4170, 2715, 615);
    Command19->setFont(sized(Command19->font(), 9.75));
    Command1 = button(this, "Command1", QString(), 2340, 6060, 2655, 615);
    Command1->hide();

    // Pairs each button with its slot, so that one loop makes all the connections.
    const std::pair<QPushButton*, void (DiagnosisWindow::*)()> handlers[] = {
        {Command1, &DiagnosisWindow::Command1_Click},
        {Command2, &DiagnosisWindow::Command2_Click},
        {Command3, &DiagnosisWindow::Command3_Click},
        {Command4, &DiagnosisWindow::Command4_Click},
        {Command5, &DiagnosisWindow::Command5_Click},
        {Command6, &DiagnosisWindow::Command6_Click},
        {Command7, &DiagnosisWindow::Command7_Click},
        {Command8, &DiagnosisWindow::Command8_Click},
        {Command13, &DiagnosisWindow::Command13_Click},
        {Command14, &DiagnosisWindow::Command14_Click},
        {Command15, &DiagnosisWindow::Command15_Click},
        {Command16, &DiagnosisWindow::Command16_Click},
        {Command17, &DiagnosisWindow::Command17_Click},
        {Command18, &DiagnosisWindow::Command18_Click},
        {Command19, &DiagnosisWindow::Command19_Click}};
    for (const auto& [b, handler] : handlers)
        connect(b, &QPushButton::clicked, this, handler);
    Text1->installEventFilter(this);
    // From here on a change of the index opens a port, which is why initPorts blocks the signals
    // while it refills the list.
    connect(cmbMessTyp, &QComboBox::currentIndexChanged, this, &DiagnosisWindow::cmbMessTyp_Click);

    connect(probe_, &SerialProbe::chunkReceived, this, &DiagnosisWindow::onChunk);
    connect(probe_, &SerialProbe::replyReceived, this, &DiagnosisWindow::onReplyReceived);
    connect(probe_, &SerialProbe::replyFailed, this, &DiagnosisWindow::onReplyFailed);
    connect(probe_, &SerialProbe::portLost, this, &DiagnosisWindow::onPortLost);

    Form_Load();
}

// Closes the line while the window is still whole. Left to Qt, the probe would be deleted as a
// child only after this class's own members are gone.
DiagnosisWindow::~DiagnosisWindow() {
    probe_->close();
}

// The captions have to be set before fitCaptions measures them. The port comes last, since opening
// it writes to the note and the message and moves the focus.
void DiagnosisWindow::Form_Load() {
    MainFrame& main = mainFrame();
    const AppState& app = main.app();
    styleTitleBar(lblWindow(), 18);
    lblWindow()->setText(app.T(142));
    Frame2->setTitle(app.T(143));
    Frame3->setTitle(app.T(144));
    Frame4->setTitle(app.T(145));
    Frame5->setTitle(app.T(146));
    Frame6->setTitle(app.T(147));
    Command5->setText(app.T(148));
    Command16->setText(app.T(501));
    Command17->setText(app.T(150));
    Command18->setText(app.T(151));
    Command19->setText(app.T(152));
    Command1->setText(app.T(153));
    fitCaptions({Command13, Command14, Command15, Command16, Command6, Command7, Command8, Command3,
                 Command2, Command4, Command5, Command17, Command18});
    // Fitted apart from the others: at 2715 twips this button is over three times as wide as they
    // are, and would otherwise be held to the size of the narrowest.
    fitCaptions({Command19});
    cmbMessTyp->setToolTip(app.T(24));

    Text1->setText(DiagnosisState::factorText(DiagnosisState::AxisX, state_.xkal, app.DecimalMode));
    Text2->setText(DiagnosisState::factorText(DiagnosisState::AxisY, state_.ykal, app.DecimalMode));
    Text3->setText(DiagnosisState::factorText(DiagnosisState::AxisZ, state_.zkal, app.DecimalMode));

    initPorts();
}

// Closes the line, refills the list and opens its first port. A failure shows only in the port
// note, not in a message box, because nobody has asked for a port yet.
void DiagnosisWindow::initPorts() {
    probe_->close();
    if (systemPorts_)
        ports_ = availableSerialPorts();
    {
        // Clearing and selecting would otherwise call cmbMessTyp_Click, which opens a port with a
        // message box on failure. The block ends before openPort, so later choices by the user are
        // noticed again.
        const QSignalBlocker quiet(cmbMessTyp);
        cmbMessTyp->clear();
        for (const SerialPortEntry& port : ports_) {
            cmbMessTyp->addItem(port.name);
            if (!port.description.isEmpty())
                cmbMessTyp->setItemData(cmbMessTyp->count() - 1, port.description, Qt::ToolTipRole);
        }
        // An empty list gives index -1, which openPort answers with the note that there is no
        // port.
        cmbMessTyp->setCurrentIndex(ports_.isEmpty() ? -1 : 0);
    }
    // Long device paths stay readable in the open list.
    cmbMessTyp->view()->setMinimumWidth(cmbMessTyp->view()->sizeHintForColumn(0) + 24);
    openPort(cmbMessTyp->currentIndex(), false);
}

// The way in for a port the user chose or a command needs: a failure is announced with a beep and
// a message box.
bool DiagnosisWindow::OpenComPort(int n) {
    return openPort(n, true);
}

// Closes the old line first, so after a failure no line is open, not even the former one. The
// reason doubles as the result: empty means open, so each failing path has to fill it.
bool DiagnosisWindow::openPort(int n, bool announce) {
    const AppState& app = mainFrame().app();
    probe_->close();
    QString reason;
    // Also catches -1, the index of a list without a selection.
    if (n < 0 || n >= ports_.size()) {
        reason = app.T(171);
        showPortNote(reason);
    } else {
        const QString name = ports_[n].name;
        // A value returned by open is the error text; no value means the line is open.
        if (const auto error = probe_->open(name)) {
            reason = name + QLatin1String(": ") + *error;
            showPortNote(app.T(164) + QLatin1Char('\n') + *error);
        } else {
            showPortNote(app.T(165).arg(name));
        }
    }
    showMessage(QString());
    if (!reason.isEmpty() && announce) {
        QApplication::beep();
        mainFrame().dialogs().message(QStringLiteral("ORMA : Error"),
                                      app.T(164) + QLatin1String("\n\n") + reason,
                                      Dialogs::Icon::Exclamation);
    }
    // Success or not, the command line gets the focus back.
    Text1->setFocus();
    return reason.isEmpty();
}

// While a reply is awaited the line must not be closed underneath it, so the choice is ignored.
void DiagnosisWindow::cmbMessTyp_Click() {
    if (!probe_->isWaiting())
        OpenComPort(cmbMessTyp->currentIndex());
}

// Tries in order: the line already open, a new search if the system had no ports so far, then the
// selected port. The search opens its port quietly, so a failure is announced only once, by
// OpenComPort.
bool DiagnosisWindow::ensurePortOpen() {
    if (probe_->isOpen())
        return true;
    // An adapter plugged in after the window opened is found on the next command.
    if (systemPorts_ && ports_.isEmpty())
        initPorts();
    return probe_->isOpen() || OpenComPort(cmbMessTyp->currentIndex());
}

// Every button asks here before it changes anything. On false the caller has to stop: the logs,
// the value boxes and state_ then stay as they were.
bool DiagnosisWindow::beginCommand(bool clearLog) {
    if (probe_->isWaiting() || !ensurePortOpen())
        return false;
    if (clearLog) {
        List1->clear();
        Picture1->clear();
    }
    showMessage(QString());
    return true;
}

// Starts a sequence and returns without waiting for its replies. The list must hold at least one
// step, because sendNext reads the first. The controls are locked before sending: sendNext may
// fail at once and call finish, and locking after that would leave them disabled for good.
void DiagnosisWindow::run(const QList<Step>& steps, bool resultant) {
    steps_ = steps;
    resultant_ = resultant;
    commandLine_ = false;
    setWaiting(true);
    sendNext();
}

// Sends the first step but leaves it in the list; onReplyReceived removes it when the reply is
// there and needs its axis. If sending fails, no reply is awaited.
void DiagnosisWindow::sendNext() {
    if (!probe_->Send(steps_.front().command) || !ReadReply())
        finish(); // the lost line is reported by onPortLost
}

// Clears the last value first, so that a reply that fails to come leaves no old number behind. The
// result tells only whether waiting began; the reply itself arrives through the probe's signals.
bool DiagnosisWindow::ReadReply() {
    state_.ReplyValue = 0.0f;
    return probe_->ReadReply();
}

// The one way out of a command, good or bad. It may run twice for the same command, for instance
// from onPortLost and then from sendNext, and the second call changes nothing more.
void DiagnosisWindow::finish() {
    steps_.clear();
    resultant_ = false;
    commandLine_ = false;
    setWaiting(false);
}

// Locks or frees all controls that could start another command or change the port.
void DiagnosisWindow::setWaiting(bool waiting) {
    // Disabling the focused control would pass the focus on; it comes back afterwards.
    if (waiting)
        focusBeforeWait_ = focusWidget();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command13,
             Command14, Command15, Command16, Command17, Command18, Command19, Text1, cmbMessTyp})
        w->setEnabled(!waiting);
    // The focus goes back only to a control that still belongs to this window.
    if (!waiting && focusBeforeWait_ && isAncestorOf(focusBeforeWait_))
        focusBeforeWait_->setFocus();
}

// Gives nullptr for a step without an axis, whose reply then goes to the logs alone.
QLabel* DiagnosisWindow::valueBox(int axis) const {
    switch (axis) {
    case DiagnosisState::AxisX:
        return Picture2;
    case DiagnosisState::AxisY:
        return Picture3;
    case DiagnosisState::AxisZ:
        return Picture4;
    default:
        return nullptr;
    }
}

void DiagnosisWindow::showPortNote(const QString& text) {
    setFittedText(Label2, text);
}

void DiagnosisWindow::showMessage(const QString& text) {
    lblMsg->setText(text);
}

// --- buttons ------------------------------------------------------------------------------

void DiagnosisWindow::Command13_Click() {
    // The filter buttons pass 0, 4, 8 and 12. setFilter changes state_ and yields the command, and
    // it is evaluated only after beginCommand has agreed, so a refused press does not alter the
    // filter.
    if (beginCommand(true))
        run({{state_.setFilter(0), NoAxis}}, false);
}

void DiagnosisWindow::Command14_Click() {
    if (beginCommand(true))
        run({{state_.setFilter(4), NoAxis}}, false);
}

void DiagnosisWindow::Command15_Click() {
    if (beginCommand(true))
        run({{state_.setFilter(8), NoAxis}}, false);
}

void DiagnosisWindow::Command16_Click() {
    if (beginCommand(true))
        run({{state_.setFilter(12), NoAxis}}, false);
}

void DiagnosisWindow::Command6_Click() {
    // The range buttons follow the same pattern as the filters, with the numbers 0, 1 and 3; 2 is
    // not used.
    if (beginCommand(true))
        run({{state_.setRange(0), NoAxis}}, false);
}

void DiagnosisWindow::Command7_Click() {
    if (beginCommand(true))
        run({{state_.setRange(1), NoAxis}}, false);
}

void DiagnosisWindow::Command8_Click() {
    if (beginCommand(true))
        run({{state_.setRange(3), NoAxis}}, false);
}

void DiagnosisWindow::Command19_Click() {
    // Adds to the log of the previous command.
    if (beginCommand(false))
        run({{state_.startDiagnose(), NoAxis}}, false);
}

void DiagnosisWindow::Command17_Click() {
    // A fixed command that leaves state_ alone. Its reply must still contain digits, or
    // onReplyReceived shows a message.
    if (beginCommand(true))
        run({{QByteArrayLiteral("MB"), NoAxis}}, false);
}

void DiagnosisWindow::Command18_Click() {
    if (beginCommand(true))
        run({{QByteArrayLiteral("RS"), NoAxis}}, false);
}

void DiagnosisWindow::Command3_Click() {
    if (!beginCommand(true))
        return;
    // Besides its own box, a single axis clears the resultant, which no longer matches the new
    // value. The other axes keep theirs, and the resultant stays empty until all three are
    // measured together by Command5.
    Picture2->clear();
    Picture5->clear();
    run({{QByteArrayLiteral("MX"), DiagnosisState::AxisX}}, false);
}

void DiagnosisWindow::Command2_Click() {
    if (!beginCommand(true))
        return;
    Picture3->clear();
    Picture5->clear();
    run({{QByteArrayLiteral("MY"), DiagnosisState::AxisY}}, false);
}

void DiagnosisWindow::Command4_Click() {
    if (!beginCommand(true))
        return;
    Picture4->clear();
    Picture5->clear();
    run({{QByteArrayLiteral("MZ"), DiagnosisState::AxisZ}}, false);
}

void DiagnosisWindow::Command5_Click() {
    if (!beginCommand(true))
        return;
    // All boxes are emptied first, so that a sequence that breaks off cannot leave old values
    // beside new ones.
    for (QLabel* p : {Picture2, Picture3, Picture4, Picture5})
        p->clear();
    // The three commands go out one after the other, each only after the reply to the one before.
    // The flag has the resultant computed once the third value is in.
    run({{QByteArrayLiteral("MX"), DiagnosisState::AxisX},
         {QByteArrayLiteral("MY"), DiagnosisState::AxisY},
         {QByteArrayLiteral("MZ"), DiagnosisState::AxisZ}},
        true);
}

// --- command line -------------------------------------------------------------------------

bool DiagnosisWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1) {
        // The event may be of another kind, so key is to be read only in the two key cases; the
        // lambda puts the reading off until then.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto isEnter = [key] {
            return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        };
        switch (event->type()) {
        case QEvent::KeyPress:
            if (isEnter())
                enterPressed_ = true;
            break;
        // The test for auto-repeat stands before std::exchange, so releases repeated while the key
        // is held leave the flag set for the real one.
        case QEvent::KeyRelease:
            // Only the release of an Enter pressed here is a command: the release of the Enter
            // that closed a message box or chose a menu entry lands here too.
            if (isEnter() && !key->isAutoRepeat() && std::exchange(enterPressed_, false))
                Text1_KeyUp(key->key());
            break;
        case QEvent::FocusOut:
            // An Enter pressed here but released in another control is forgotten, and cannot make
            // a later release count as a command.
            enterPressed_ = false;
            break;
        default:
            break;
        }
    }
    // Key events are watched, not consumed: Text1 still receives them.
    return WorkingWindow::eventFilter(watched, event);
}

// Sends the typed line as it stands. Unlike the buttons it does not use beginCommand, because its
// reply does not go to the logs and so they need not be cleared.
void DiagnosisWindow::Text1_KeyUp(int keyCode) {
    if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
        return;
    if (probe_->isWaiting() || !ensurePortOpen())
        return;
    // The command is read before the box is cleared. Characters outside Latin-1 have no byte here
    // and do not reach the probe as typed.
    const QByteArray command = Text1->text().toLatin1();
    Text1->clear();
    // The port note gives way to the reply, which onChunk writes into the same label.
    Label2->clear();
    showMessage(QString());
    // There are no steps in this mode; the flag keeps onReplyReceived from looking for one.
    steps_.clear();
    commandLine_ = true;
    setWaiting(true);
    if (!probe_->Send(command) || !ReadReply())
        finish();
}

// --- replies ------------------------------------------------------------------------------

void DiagnosisWindow::onChunk(int length, const QStringList& logLines) {
    // Runs for each piece of a reply as it arrives. For a typed command the note is rewritten with
    // the reply's text; otherwise the piece's lines go to List1 and its length to Picture1.
    if (commandLine_) {
        showPortNote(probe_->reply().text());
        return;
    }
    List1->addItems(logLines);
    List1->scrollToBottom();
    Picture1->appendPlainText(QString::number(length));
}

// Runs once a reply is complete and decides what follows: the next step, the resultant or the end.
void DiagnosisWindow::onReplyReceived() {
    // The text is already on show through onChunk. It is not searched for a number, and steps_ is
    // empty.
    if (commandLine_) {
        finish();
        return;
    }
    const AppState& app = mainFrame().app();
    const std::optional<qint32> digits = ReplyDigits(probe_->reply().text());
    // A reply without a number ends the whole sequence. If the second of three axes fails, X keeps
    // its new value, while Y, Z and the resultant stay empty.
    if (!digits) {
        showMessage(app.T(172));
        finish();
        return;
    }
    // setChannel below is given only the axis, so the number has to be in state_ before it is
    // called.
    state_.ReplyValue = static_cast<float>(*digits);
    Picture1->appendPlainText(SerialReply::valueLine(*digits));
    // Takes the finished step out, so the list now holds only what is still to be sent.
    const Step step = steps_.takeFirst();
    if (QLabel* box = valueBox(step.axis)) {
        const auto axis = static_cast<DiagnosisState::Axis>(step.axis);
        box->setText(DiagnosisState::valueText(state_.setChannel(axis), app.DecimalMode));
    }
    if (!steps_.isEmpty()) {
        sendNext();
        return;
    }
    // Reached only after the last step, when all three axes have been set in state_.
    if (resultant_)
        Picture5->setText(DiagnosisState::valueText(state_.computeResultant(), app.DecimalMode));
    finish();
}

// Only a missing answer gets a text, which names the limit in seconds. For other failures nothing
// is shown here, but the steps are dropped and the controls freed just the same.
void DiagnosisWindow::onReplyFailed(SerialProbe::Failure failure) {
    const AppState& app = mainFrame().app();
    if (failure == SerialProbe::Failure::NoAnswer)
        showMessage(app.T(167).arg(secondsText(probe_->replyTimeout(), app.DecimalMode)));
    finish();
}

void DiagnosisWindow::onPortLost() {
    // The system's reason for a vanished line is often misleading ("No such file or
    // directory" for an unplugged adapter), so only the window's own text is shown.
    const QString text = mainFrame().app().T(170).arg(probe_->portName());
    // Shown twice on purpose: the note gives the state of the port, the message replaces whatever
    // the last command left there.
    showPortNote(text);
    showMessage(text);
    finish();
}

// Gives the port back as soon as the window closes, even if the object lives on; the destructor
// covers a window deleted without being closed.
void DiagnosisWindow::closeEvent(QCloseEvent* event) {
    probe_->close();
    WorkingWindow::closeEvent(event);
}

} // namespace orma
