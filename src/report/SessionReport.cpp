/*
 * Takes the user from the menu entry to a finished PDF: ask for a path, check that it may be
 * replaced, gather the input, write, then offer to open the result. With a survey open the input
 * is read from its folder, otherwise it comes from the session's memory. Failures are told in a
 * dialog and end in an empty path.
 */
#include "report/SessionReport.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"
#include "common/SaveName.h"
#include "model/MeasurementSession.h"
#include "report/FileViewer.h"
#include "report/ReportSources.h"
#include "report/SurveyReport.h"

#include <QDir>

namespace orma {

namespace {

const QString ErrorTitle = QStringLiteral("ORMA : Error");

// The survey's folder, beside its measurements; else the data folder.
QString suggestedPath(const MeasurementSession& session) {
    const AppState& app = session.app();
    // The home folder serves when no data folder is set; an open survey overrides both.
    QString folder = app.DataFolder.isEmpty() ? QDir::homePath() : app.DataFolder;
    if (session.survey().isOpen())
        folder = session.survey().folder();
    return QDir(folder).filePath(app.T(566) + QStringLiteral(".pdf"));
}

} // namespace

bool SessionReport::available(const MeasurementSession& session) {
    // An open survey is enough by itself, since its measurements are read from disk.
    return ReportSources::sessionHasData(session) || session.survey().isOpen();
}

QString SessionReport::writeAsked(const MeasurementSession& session, Dialogs& dialogs,
                                  FileViewer& viewer) {
    const AppState& app = session.app();
    if (!available(session))
        return {};
    const QString title = app.T(MenuText);
    const QString path =
        SaveName::ask(dialogs, title, suggestedPath(session), QStringLiteral("PDF (*.pdf)"),
                      QStringLiteral("pdf"), app.T(36));
    if (path.isEmpty())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    if (!SaveName::mayReplaceWithPdf(path)) {
        dialogs.message(title, app.T(37).arg(shown), Dialogs::Icon::Exclamation);
        return {};
    }
    // With a survey open the report is the survey's: every measurement saved in it.
    ReportInput input;
    if (session.survey().isOpen()) {
        input = ReportSources::settingsOf(session);
        // Members that could not be taken do not stop the report; they are listed in it from
        // input.skipped. `error` concerns the index alone.
        const auto added = ReportSources::addSurvey(input, session.survey().folder());
        if (added.error) {
            dialogs.message(ErrorTitle,
                            app.T(198) + QStringLiteral("\n\n") + describe(*added.error, app),
                            Dialogs::Icon::Critical);
            return {};
        }
    } else {
        input = ReportSources::fromSession(session);
    }
    if (const auto error = SurveyReport::write(path, input, app)) {
        dialogs.message(ErrorTitle, app.T(198) + QStringLiteral("\n\n") + describe(*error, app),
                        Dialogs::Icon::Critical);
        return {};
    }
    const Dialogs::Answer open =
        dialogs.choose(title, app.T(202).arg(shown), Dialogs::Icon::Information, app.T(OpenButton),
                       QString(), app.T(CloseButton));
    // The path is returned even if the viewer fails, because the file has been written by then.
    if (open == Dialogs::Answer::Yes && !viewer.open(path))
        dialogs.message(title, app.T(NotOpened).arg(shown), Dialogs::Icon::Exclamation);
    return path;
}

} // namespace orma
