#pragma once

#include "grid/GridFile.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orma {

class MainFrame;

// The grid note: date, location, operator and comment. It lives apart from the grid window, so
// its texts outlast it; "Speichern" saves the grid measurement. "Schließen" and the close box
// keep the typed texts in the session's grid note: they are work the user has not saved yet.
class GridNoteDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridNoteDialog(MainFrame& main, QWidget* parent = nullptr);

    // The comment box takes no more than this, so every saved file reads back.
    static constexpr int MaxTextLength = 32767;

    GridNote note() const;
    void setNote(const GridNote& note);
    // Closes the dialog and forgets its texts.
    void discard();
    // Closes the dialog; its texts stay in the session's grid note.
    void keepAndHide();
    // A new measurement: closed, with the session's grid note (the operator stays, the place
    // and comment were the last measurement's).
    void startAfresh();

    // Controls, by their names in the design; label2 uses indexes 0 to 3.
    QLabel* label2[4]{};
    QLineEdit* txtDate;
    QLineEdit* txtLoc;
    QLineEdit* txtWho;
    QPlainTextEdit* txtComment;
    QPushButton* cmdNow;
    QPushButton* cmdSpeichern;
    QPushButton* cmdAbbrechen;

signals:
    // "Speichern" in grid mode: the grid window saves.
    void saveRequested();

public slots:
    void cmdSpeichern_Click();
    void cmdAbbrechen_Click();
    void cmdNow_Click();

protected:
    // The close box and Escape end here.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limitComment();
    void keep();

    MainFrame& main_;
};

} // namespace orma
