/*
 * Settles the order of day and month for a date that reads two ways. An order remembered in the
 * user settings is returned without a question; otherwise the user picks one of the two dates, and
 * the pick is saved for that file. An empty asked.file skips both the lookup and the saving.
 */
#include "base/DateOrderQuestion.h"

#include "base/AppState.h"
#include "base/UserSettings.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"

#include <QLocale>

namespace orma {

namespace {

// Entries of the question.
constexpr int Question = 722;
constexpr int Remembered = 723;
constexpr int NotRemembered = 724;
constexpr int Cancel = 47;

} // namespace

std::optional<DateOrder> DateOrderQuestion::ask(const AppState& app, Dialogs& dialogs,
                                                const Asked& asked,
                                                const FileDate::Reading& reading) {
    if (!reading.ambiguous())
        return std::nullopt;
    // Kept beyond the lookup because the same loaded settings are changed and saved after the
    // answer.
    std::optional<UserSettings::Loaded> settings;
    if (!asked.file.isEmpty()) {
        settings = UserSettings::load(app.DataFolder);
        if (const auto order = settings->settings.dateOrderOf(asked.file))
            return order;
    }
    // Both dates with the month named, which no reader takes the wrong way round.
    const QLocale locale;
    QString text = app.T(Question).arg(asked.shown, asked.dateText.trimmed());
    if (!asked.file.isEmpty())
        text += QStringLiteral("\n\n") + app.T(Remembered);
    // The buttons must stay in step with the mapping below: Yes carries dates[0] and means
    // DayMonth, No carries dates[1] and means MonthDay. For "3/5/2026" Yes is 3 May and No is
    // March 5.
    const Dialogs::Answer answer =
        dialogs.choose(asked.title, text, Dialogs::Icon::Question,
                       locale.toString(reading.dates[0], QLocale::LongFormat),
                       locale.toString(reading.dates[1], QLocale::LongFormat), app.T(Cancel));
    if (answer != Dialogs::Answer::Yes && answer != Dialogs::Answer::No)
        return std::nullopt;
    const DateOrder order =
        answer == Dialogs::Answer::Yes ? DateOrder::DayMonth : DateOrder::MonthDay;
    if (settings) {
        // An error from loading skips both the change and the save, so settings that failed to
        // load are not written back over the file.
        std::optional<FileError> error = settings->error;
        if (!error && !settings->settings.setDateOrder(asked.file, order))
            error = FileError::at(
                asked.file, 0,
                LangText(726, QStringLiteral("the file's path cannot be kept on one line")));
        if (!error)
            error = settings->settings.save();
        // The answer holds for now; only the next opening asks again.
        if (error)
            dialogs.message(asked.title,
                            app.T(NotRemembered) + QStringLiteral("\n\n") + describe(*error, app),
                            Dialogs::Icon::Exclamation);
    }
    return order;
}

} // namespace orma
