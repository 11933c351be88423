#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orma {

// Every message box, question and file dialog goes through this interface: the program shows
// real dialogs, tests answer from a script and never block.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question, Exclamation };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    virtual void message(const QString& title, const QString& text, Icon icon = Icon::None) = 0;
    virtual Answer ask(const QString& title, const QString& text, Icon icon, Buttons buttons) = 0;
    // A question with three buttons of the caller's words, in the user's language: the first
    // answers Yes, the second No, the third (and closing the box) Cancel. An empty `no` leaves
    // its button out.
    virtual Answer choose(const QString& title, const QString& text, Icon icon, const QString& yes,
                          const QString& no, const QString& cancel) {
        Q_UNUSED(yes);
        Q_UNUSED(no);
        Q_UNUSED(cancel);
        return ask(title, text, icon, Buttons::YesNoCancel);
    }
    // A whole number from `minimum` to `maximum`, starting at `value`; empty when cancelled.
    virtual std::optional<int> askNumber(const QString& title, const QString& label, int value,
                                         int minimum, int maximum) = 0;
    // A line of text, at most `maxLength` characters, starting as `text`; empty when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label,
                                           const QString& text, int maxLength) = 0;
    // A form of text lines, one under each label, starting as `values`; empty when cancelled.
    virtual std::optional<QStringList> askForm(const QString& title, const QStringList& labels,
                                               const QStringList& values) {
        Q_UNUSED(title);
        Q_UNUSED(labels);
        Q_UNUSED(values);
        return std::nullopt;
    }
    // Empty result: the user cancelled.
    virtual QString openFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& folder, const QString& filter,
                             bool confirmOverwrite = true) = 0;
    // A folder, starting at `folder`; empty: the user cancelled.
    virtual QString chooseFolder(const QString& caption, const QString& folder) {
        Q_UNUSED(caption);
        Q_UNUSED(folder);
        return QString();
    }
};

} // namespace orma
