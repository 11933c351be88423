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
class Dialogs;
class RecordingRun;
class RecordingWindow;

// The note on a recording: operator, location, comment, and the hidden start date of an
// opened recording. A window of its own and not modal, so the note can be typed while the
// recording runs. It lives apart from the recording window, which is re-created on every
// start, and edits the note of the session's recording, which outlives both. "Speichern" saves the
// recording and leaves the dialog open; "Schließen" hides it; its close box closes it. Either way
// the texts typed stay in the note: they belong to the recording, not to the dialog.
class RecordingNoteDialog : public QWidget {
    Q_OBJECT
public:
    // Hidden and centred on the screen, a window of `owner` (the main window), so that it stays
    // in front of it and ends with it. Its owner finds it again by its object name.
    RecordingNoteDialog(const AppState& app, QWidget* owner);

    // The recording window whose recording "Speichern" saves, and the recording whose note it
    // edits; the dialog shows the note's texts.
    void attach(RecordingWindow* recording, RecordingRun& run);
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
    void placeControls();
    void takeTexts();

    const AppState& app_;
    QPointer<RecordingWindow> recording_;
    Dialogs* dialogs_ = nullptr; // the program's, known from the first recording window
    RecordingRun* run_ = nullptr;
    bool showingNote_ = false;
};

} // namespace orma
