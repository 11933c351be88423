#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QStringList>

namespace orma::test {

// Answers dialogs from a script and records what was shown, so no test ever blocks.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString kind; // "message", "ask", "number", "text", "open", "save", "folder"
        QString title;
        QString text;
        Icon icon = Icon::None;
        QStringList buttons; // a choice's own words: yes, no, cancel
    };

    QList<Answer> answers; // taken in order by ask(); Cancel when the script is empty
    QStringList files;     // taken in order by openFile()/saveFile(); "" (cancel) when empty
    QList<std::optional<int>> numbers;       // taken in order by askNumber(); cancel when empty
    QList<std::optional<QString>> texts;     // taken in order by askText(); cancel when empty
    QList<std::optional<QStringList>> forms; // taken in order by askForm(); cancel when empty
    QStringList offeredForm;                 // the values askForm() offered, last call
    // What askText() offered to edit, and the longest text it allowed, last call.
    QString offeredText;
    int offeredMaxLength = 0;
    QList<Shown> shown;

    void message(const QString& title, const QString& text, Icon icon) override;
    Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) override;
    // Shown as an "ask" too, and answered from `answers`.
    Answer choose(const QString& title, const QString& text, Icon icon, const QString& yes,
                  const QString& no, const QString& cancel) override;
    std::optional<int> askNumber(const QString& title, const QString& label, int value, int minimum,
                                 int maximum) override;
    std::optional<QString> askText(const QString& title, const QString& label, const QString& text,
                                   int maxLength) override;
    // Shown as "form", its labels as the text, one a line.
    std::optional<QStringList> askForm(const QString& title, const QStringList& labels,
                                       const QStringList& values) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter,
                     bool confirmOverwrite) override;
    // Shown as "folder", answered from `files`.
    QString chooseFolder(const QString& caption, const QString& folder) override;

    int count(const QString& kind) const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

} // namespace orma::test
