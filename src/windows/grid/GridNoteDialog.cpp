/*
 * Lets the user edit the grid's note and passes it between the boxes and the session's grid run.
 * The boxes are filled from the session on creation and on a new start; closing writes them back,
 * while discarding empties both sides. Saving is not done here: a signal asks the grid window for
 * it. The comment is kept to one line of limited length by an event filter for typed keys and a
 * check after each change.
 */
#include "windows/grid/GridNoteDialog.h"

#include "base/AppState.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Twips.h"
#include "grid/GridPicture.h"
#include "model/MeasurementSession.h"
#include "windows/frame/MainFrame.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>

namespace orma {

namespace {

const QColor LabelBackground(224, 224, 224);

QLabel* rowLabel(QWidget* parent, int index, int left, int top, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label2_%1").arg(index));
    // The width of 1140 twips ends the label 30 twips before the column of boxes at 1350.
    label->setGeometry(tw(left), tw(top), tw(1350 - 180 - 30), tw(285));
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, LabelBackground);
    label->setPalette(p);
    label->setIndent(4);
    return label;
}

// The thin frame around one row of label and box.
void rowFrame(QWidget* parent, int top, int height) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The frame reaches two pixels above and below its row, and from 150 to 8055 twips across.
    frame->setGeometry(tw(150), tw(top) - 2, tw(8115 - 150 - 60), tw(height) + 4);
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, QColor(160, 160, 160));
    frame->setPalette(p);
    // Sent behind its siblings, so that it does not cover the label and box it surrounds.
    frame->lower();
}

QLineEdit* lineBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(tw(left), tw(top), tw(6645), tw(285));
    box->setFrame(false);
    box->setMaxLength(GridNoteDialog::MaxTextLength);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, int left, int top, int width, int height,
                    const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(tw(left), tw(top), tw(width), tw(height));
    // A dialog's push buttons are auto-default by default; switched off, Enter in a line box does
    // not press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

GridNoteDialog::GridNoteDialog(MainFrame& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(main) {
    const AppState& app = main.app();
    setObjectName(QStringLiteral("frmInfoRFMess"));
    setWindowTitle(app.T(129));
    setFixedSize(tw(8115), tw(3375));
    setFont(GridPicture::font(8));

    rowFrame(this, 540, 285);
    rowFrame(this, 930, 285);
    rowFrame(this, 1320, 1095);
    label2[1] = rowLabel(this, 1, 180, 540, app.T(123));
    label2[2] = rowLabel(this, 2, 180, 930, app.T(124));
    label2[3] = rowLabel(this, 3, 180, 1320, app.T(125));
    label2[0] = rowLabel(this, 0, 180, 150, app.T(122));
    txtLoc = lineBox(this, "txtLoc", 1350, 540);
    txtWho = lineBox(this, "txtWho", 1350, 930);
    txtDate = lineBox(this, "txtDate", 1350, 150);
    txtDate->setFixedWidth(tw(4260 - 1350 - 60));
    cmdNow = button(this, "cmdNow", 4260, 150, 1245, 285, app.T(126));

    txtComment = new QPlainTextEdit(this);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    txtComment->setGeometry(tw(1380), tw(1320), tw(6645) - 2, tw(1095));
    txtComment->setFrameShape(QFrame::NoFrame);
    // Tab leaves the box for the next control instead of putting a tab character into the comment.
    txtComment->setTabChangesFocus(true);
    txtComment->installEventFilter(this);
    // QPlainTextEdit has no maximum length of its own as QLineEdit has, so the limit is applied
    // after each change.
    connect(txtComment, &QPlainTextEdit::textChanged, this, &GridNoteDialog::limitComment);

    cmdSpeichern = button(this, "cmdSpeichern", 5520, 2700, 1245, 465, app.T(127));
    cmdAbbrechen = button(this, "cmdAbbrechen", 6780, 2700, 1245, 465, app.T(128));
    connect(cmdSpeichern, &QPushButton::clicked, this, &GridNoteDialog::cmdSpeichern_Click);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &GridNoteDialog::cmdAbbrechen_Click);
    connect(cmdNow, &QPushButton::clicked, this, &GridNoteDialog::cmdNow_Click);

    // The date is taken from the captures and from loaded files, not typed.
    for (QWidget* w : {static_cast<QWidget*>(label2[0]), static_cast<QWidget*>(txtDate),
                       static_cast<QWidget*>(cmdNow)})
        w->hide();
    setNote(main.session().grid().note);
}

GridNote GridNoteDialog::note() const {
    // The texts go in by position, so their order has to match the fields of GridNote.
    return {txtDate->text(), txtLoc->text(), txtWho->text(), txtComment->toPlainText()};
}

void GridNoteDialog::setNote(const GridNote& note) {
    txtDate->setText(note.date);
    txtLoc->setText(note.location);
    txtWho->setText(note.operatorName);
    // This triggers limitComment, so a comment that comes from a file or the session is also cut
    // and put on one line.
    txtComment->setPlainText(note.comment);
}

void GridNoteDialog::discard() {
    hide();
    setNote({});
    // The session's copy has to go too, or startAfresh would bring the old texts back.
    main_.session().gridRun().setNote({});
}

void GridNoteDialog::keep() {
    main_.session().gridRun().setNote(note());
}

void GridNoteDialog::keepAndHide() {
    keep();
    hide();
}

void GridNoteDialog::startAfresh() {
    hide();
    // Reads the session's note and drops what the boxes held, so the run must have reset its note
    // before this is called.
    setNote(main_.session().grid().note);
}

void GridNoteDialog::reject() {
    // The texts go to the session before the dialog closes, so leaving it loses nothing typed.
    keep();
    QDialog::reject();
}

void GridNoteDialog::cmdSpeichern_Click() {
    if (main_.session().mode() == MeasMode::Grid)
        emit saveRequested();
    else // the dialog outlived its grid window
        main_.dialogs().message(main_.app().T(106), main_.app().T(205), Dialogs::Icon::Information);
}

void GridNoteDialog::cmdAbbrechen_Click() {
    keepAndHide();
}

void GridNoteDialog::cmdNow_Click() {
    txtDate->setText(main_.clock().now().toString(QStringLiteral("dd.MM.yy HH:mm:ss")));
}

bool GridNoteDialog::eventFilter(QObject* watched, QEvent* event) {
    // The comment stays one line of the file: Enter is discarded.
    if (watched == txtComment && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the number pad. Returning true consumes the
        // press before the box sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void GridNoteDialog::limitComment() {
    // Most changes need no correction and return early, which leaves the cursor and the undo
    // history alone.
    const QString text = txtComment->toPlainText();
    const bool breaks = text.contains(QLatin1Char('\n'));
    if (text.size() <= MaxTextLength && !breaks)
        return;
    // Pasted text may bring line breaks and any length; the file keeps one line.
    QString fixed = text;
    // One character replaces one character, so the length stays the same: "a", a break and "b"
    // become "a b". The cut afterwards then applies to the final text.
    fixed.replace(QLatin1Char('\n'), QLatin1Char(' '));
    fixed.truncate(MaxTextLength);
    // Without the blocker, setPlainText would emit textChanged and call this method again from
    // within itself.
    const QSignalBlocker quiet(txtComment);
    txtComment->setPlainText(fixed);
    // setPlainText puts the cursor at the start; typing should go on at the end.
    txtComment->moveCursor(QTextCursor::End);
}

} // namespace orma
