#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orma {

struct AppState;
struct RecordingNote;
class frmAktMess;

// The note on a recording: operator, location, comment, and the hidden start date of an
// opened recording. A window of its own and not modal, so the note can be typed while the
// recording runs. It lives apart from the recording window, which is re-created on every
// start, and edits the RecordingNote that outlives both. "Speichern" saves the recording and
// leaves the dialog open; "Schließen" hides it and keeps the texts; its close box discards them.
class frmInfoLangzeitMess : public QWidget {
    Q_OBJECT
public:
    // The dialog when it is loaded, else null.
    static frmInfoLangzeitMess* loaded();
    // Loads the dialog when it is not: hidden, centred on the screen, a window of `owner`'s
    // top-level window, so that it stays in front of it and ends with it.
    static frmInfoLangzeitMess* load(const AppState& app, QWidget* owner);

    // The recording window whose recording "Speichern" saves, and the note it edits; the
    // dialog shows the note's texts.
    void attach(frmAktMess* recording, RecordingNote& note);
    // Shows the note's texts again after someone else changed them.
    void showNote();

    // Controls, by their names in the design; label2 uses indexes 0 to 3.
    std::array<QFrame*, 4> rows{}; // the thin frame around each row
    std::array<QLabel*, 4> label2{};
    QLineEdit* txtDate;
    QLineEdit* txtLoc;
    QLineEdit* txtWho;
    QPlainTextEdit* txtComment;
    QPushButton* cmdNow;
    QPushButton* cmdSpeichern;
    QPushButton* cmdAbbrechen;

public slots:
    void cmdSpeichern_Click();
    void cmdAbbrechen_Click();
    void cmdNow_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    frmInfoLangzeitMess(const AppState& app, QWidget* owner);
    void placeControls();
    void takeTexts();

    const AppState& app_;
    QPointer<frmAktMess> recording_;
    RecordingNote* note_ = nullptr;
    bool showingNote_ = false;
};

} // namespace orma
