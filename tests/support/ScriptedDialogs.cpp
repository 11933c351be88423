/*
 * Replaces each dialog by a log entry and a prepared reply, so the calling code runs on at once. A
 * question is first appended to shown, then takes the front of the list for its kind; an empty
 * list means cancel. The file and folder dialogs share one list, so a test queues their paths in
 * the order the code asks for them.
 */
#include "ScriptedDialogs.h"

#include <algorithm>

namespace orma::test {

void ScriptedDialogs::message(const QString& title, const QString& text, Icon icon) {
    shown.append({QStringLiteral("message"), title, text, icon, {}});
}

Dialogs::Answer ScriptedDialogs::ask(const QString& title, const QString& text, Icon icon,
                                     Buttons) {
    shown.append({QStringLiteral("ask"), title, text, icon, {}});
    return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
}

Dialogs::Answer ScriptedDialogs::choose(const QString& title, const QString& text, Icon icon,
                                        const QString& yes, const QString& no,
                                        const QString& cancel) {
    // Going through ask() takes the reply from the same queue and logs a single "ask" entry, which
    // is the last one when its buttons are filled in.
    const Answer answer = ask(title, text, icon, Buttons::YesNoCancel);
    shown.last().buttons = {yes, no, cancel};
    return answer;
}

std::optional<int> ScriptedDialogs::askNumber(const QString& title, const QString& label, int, int,
                                              int) {
    shown.append({QStringLiteral("number"), title, label, Icon::None, {}});
    // A queued nullopt cancels just one question: nullopt followed by 5 cancels the first and
    // answers the second with 5.
    return numbers.isEmpty() ? std::nullopt : numbers.takeFirst();
}

std::optional<QString> ScriptedDialogs::askText(const QString& title, const QString& label,
                                                const QString& text, int maxLength) {
    shown.append({QStringLiteral("text"), title, label, Icon::None, {}});
    // Kept even when the reply is a cancel, and overwritten by the next call.
    offeredText = text;
    offeredMaxLength = maxLength;
    return texts.isEmpty() ? std::nullopt : texts.takeFirst();
}

std::optional<QStringList> ScriptedDialogs::askForm(const QString& title, const QStringList& labels,
                                                    const QStringList& values) {
    shown.append({QStringLiteral("form"), title, labels.join(QLatin1Char('\n')), Icon::None, {}});
    offeredForm = values;
    return forms.isEmpty() ? std::nullopt : forms.takeFirst();
}

QString ScriptedDialogs::openFile(const QString& caption, const QString& folder, const QString&) {
    // The folder goes into the text field, so lastText() returns the folder the dialog would start
    // in.
    shown.append({QStringLiteral("open"), caption, folder, Icon::None, {}});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogs::saveFile(const QString& caption, const QString& folder, const QString&,
                                  bool) {
    shown.append({QStringLiteral("save"), caption, folder, Icon::None, {}});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogs::chooseFolder(const QString& caption, const QString& folder) {
    shown.append({QStringLiteral("folder"), caption, folder, Icon::None, {}});
    return files.isEmpty() ? QString() : files.takeFirst();
}

int ScriptedDialogs::count(const QString& kind) const {
    // Compares the kind exactly; a choose() counts under "ask".
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [&](const Shown& s) { return s.kind == kind; }));
}

} // namespace orma::test
