#include "windows/recording/RecordingNoteDialog.h"

#include "base/AppState.h"
#include "base/RecordingNote.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/LocaleDates.h"
#include "common/Twips.h"
#include "design/DesignFont.h"
#include "model/MeasurementSession.h"
#include "model/RecordingRun.h"
#include "windows/frame/MainFrame.h"
#include "windows/recording/RecordingWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace orma {

namespace {

// The design, in twips: the rows' left edge, the text boxes' left edge and width.
constexpr int RowLeft = 120, BoxLeft = 1290, BoxWidth = 6645;
constexpr int FormWidth = 8070, FormHeight = 3240;
constexpr int ButtonTop = 2700, ButtonWidth = 1245, ButtonHeight = 465;
constexpr int SaveLeft = 5370, CloseLeft = 6660;
// Row tops and box heights of the date, location, operator and comment rows.
constexpr int RowTop[4] = {150, 540, 930, 1320};
constexpr int RowHeight[4] = {285, 285, 285, 1095};
constexpr int NowLeft = 4200, NowWidth = 1000;

const QColor LabelGrey(0xE0, 0xE0, 0xE0); // &HE0E0E0&
const QColor RowFrame(0xA0, 0xA0, 0xA0);

// The comment stays one line in the file, whatever is pasted into it.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
            c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

RecordingNoteDialog::RecordingNoteDialog(const AppState& app, QWidget* owner)
    : QWidget(owner, Qt::Window), app_(app) {
    setObjectName(QStringLiteral("frmInfoLangzeitMess"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(app.T(87));
    setFont(designFont(9.75));
    resize(tw(FormWidth), tw(FormHeight));
    setMinimumSize(tw(FormWidth), tw(FormHeight));

    const int labelTexts[4] = {80, 81, 82, 83};
    for (std::size_t k = 0; k < 4; ++k) {
        auto* row = new QFrame(this);
        row->setObjectName(QStringLiteral("row_%1").arg(k));
        row->setFrameStyle(QFrame::Box | QFrame::Plain);
        row->setLineWidth(1);
        QPalette p = row->palette();
        p.setColor(QPalette::WindowText, RowFrame);
        p.setColor(QPalette::Window, LabelGrey);
        row->setPalette(p);
        row->setAutoFillBackground(true);
        rows[k] = row;
        auto* label = new QLabel(app.T(labelTexts[k]), row);
        label->setObjectName(QStringLiteral("label2_%1").arg(k));
        label->setAlignment(Qt::AlignLeft | (k == 3 ? Qt::AlignTop : Qt::AlignVCenter));
        label->setIndent(tw(60));
        if (k == 3)
            label->setContentsMargins(0, 2, 0, 0);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(lp);
        label2[k] = label;
    }
    const auto lineBox = [this](const char* name, QFrame* row) {
        auto* box = new QLineEdit(row);
        box->setObjectName(QLatin1String(name));
        box->setFrame(false);
        return box;
    };
    txtDate = lineBox("txtDate", rows[0]);
    txtLoc = lineBox("txtLoc", rows[1]);
    txtWho = lineBox("txtWho", rows[2]);
    txtComment = new QPlainTextEdit(rows[3]);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setFrameShape(QFrame::NoFrame);
    txtComment->setTabChangesFocus(true);
    txtComment->installEventFilter(this);

    cmdNow = new QPushButton(app.T(84), rows[0]);
    cmdNow->setObjectName(QStringLiteral("cmdNow"));
    cmdSpeichern = new QPushButton(app.T(85), this);
    cmdSpeichern->setObjectName(QStringLiteral("cmdSpeichern"));
    cmdAbbrechen = new QPushButton(app.T(86), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    // The date row is hidden: only an opened recording fills the date, and the print shows it.
    rows[0]->hide();

    setTabOrder(txtLoc, txtWho);
    setTabOrder(txtWho, txtComment);
    setTabOrder(txtComment, cmdSpeichern);
    setTabOrder(cmdSpeichern, cmdAbbrechen);

    for (QLineEdit* box : {txtDate, txtLoc, txtWho})
        connect(box, &QLineEdit::textChanged, this, &RecordingNoteDialog::takeTexts);
    connect(txtComment, &QPlainTextEdit::textChanged, this, &RecordingNoteDialog::takeTexts);
    connect(cmdSpeichern, &QPushButton::clicked, this, &RecordingNoteDialog::cmdSpeichern_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &RecordingNoteDialog::cmdAbbrechen_Click);
    connect(cmdNow, &QPushButton::clicked, this, &RecordingNoteDialog::cmdNow_Click);
    placeControls();
    // A caption longer in another language than the design's column is set smaller, so that
    // it shows in full.
    for (QLabel* label : label2) {
        QFont f = label->font();
        const int room = label->width() - label->indent() - 2;
        while (f.pointSizeF() > 6.0 && QFontMetrics(f).horizontalAdvance(label->text()) > room)
            f.setPointSizeF(f.pointSizeF() - 0.25);
        label->setFont(f);
    }
    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void RecordingNoteDialog::placeControls() {
    // The design's places; a larger window gives the boxes its extra width and the comment
    // its extra height, and the buttons keep to the lower right corner.
    const int dw = std::max(0, width() - tw(FormWidth));
    const int dh = std::max(0, height() - tw(FormHeight));
    for (std::size_t k = 0; k < 4; ++k) {
        const int boxHeight = tw(RowHeight[k]) + (k == 3 ? dh : 0);
        // The frame's line lies around the label and the box.
        rows[k]->setGeometry(tw(RowLeft), tw(RowTop[k]),
                             tw(BoxLeft - RowLeft) + tw(BoxWidth) + dw + 2, boxHeight + 2);
        label2[k]->setGeometry(1, 1, tw(BoxLeft - RowLeft), boxHeight);
    }
    const QRect box(tw(BoxLeft - RowLeft) + 1, 1, tw(BoxWidth) + dw, tw(RowHeight[1]));
    txtDate->setGeometry(box.adjusted(0, 0, -(tw(BoxWidth) - tw(NowLeft - BoxLeft)), 0));
    cmdNow->setGeometry(tw(NowLeft - RowLeft), 0, tw(NowWidth), tw(RowHeight[0]) + 2);
    txtLoc->setGeometry(box);
    txtWho->setGeometry(box);
    txtComment->setGeometry(box.left(), 1, box.width(), tw(RowHeight[3]) + dh);
    cmdSpeichern->setGeometry(tw(SaveLeft) + dw, tw(ButtonTop) + dh, tw(ButtonWidth),
                              tw(ButtonHeight));
    cmdAbbrechen->setGeometry(tw(CloseLeft) + dw, tw(ButtonTop) + dh, tw(ButtonWidth),
                              tw(ButtonHeight));
}

void RecordingNoteDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void RecordingNoteDialog::attach(RecordingWindow* recording, RecordingRun& run) {
    recording_ = recording;
    if (recording)
        dialogs_ = &recording->mainFrame().dialogs();
    run_ = &run;
    showNote();
}

void RecordingNoteDialog::showNote() {
    if (!run_)
        return;
    const RecordingNote& note = run_->data().note;
    showingNote_ = true;
    // A field that already says it keeps its cursor: the note comes back here as it is typed.
    for (const auto& [box, text] : {std::pair{txtDate, note.date}, std::pair{txtLoc, note.location},
                                    std::pair{txtWho, note.operatorName}})
        if (box->text() != text)
            box->setText(text);
    if (txtComment->toPlainText() != note.comment)
        txtComment->setPlainText(note.comment);
    showingNote_ = false;
}

void RecordingNoteDialog::takeTexts() {
    if (showingNote_ || !run_)
        return;
    RecordingNote note;
    note.date = txtDate->text();
    note.location = txtLoc->text();
    note.operatorName = txtWho->text();
    note.comment = oneLine(txtComment->toPlainText());
    run_->setNote(note);
}

bool RecordingNoteDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtComment && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RecordingNoteDialog::cmdSpeichern_Click() {
    // A text typed a moment ago is in the note before the file is written.
    QCoreApplication::processEvents();
    if (recording_ && recording_->mainFrame().session().mode() == MeasMode::Recording)
        recording_->AufzeichnungSpeichern();
    else if (dialogs_) // the dialog outlived its recording window
        dialogs_->message(app_.T(41), app_.T(204), Dialogs::Icon::Information);
}

void RecordingNoteDialog::cmdAbbrechen_Click() {
    hide();
}

void RecordingNoteDialog::cmdNow_Click() {
    const QDateTime now =
        recording_ ? recording_->mainFrame().clock().now() : QDateTime::currentDateTime();
    txtDate->setText(LocaleDates::date(now.date()));
}

void RecordingNoteDialog::closeEvent(QCloseEvent* event) {
    // Texts typed are the operator's work on the recording: closing the window must not lose
    // them, whichever way it is closed.
    takeTexts();
    QWidget::closeEvent(event);
}

} // namespace orma
