/*
 * Lets the user edit the verdicts and assessments of an open survey in one form and hands them
 * back to its index. The members are read through addSurvey as for the report, and the figures of
 * each give the proposed sentence. The form holds two fields per measurement, verdict then
 * assessment, and one last field for the whole survey; filling it and reading the answer both
 * depend on that order.
 */
#include "report/SurveyAssessment.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"
#include "model/MeasurementSession.h"
#include "report/ReportConventions.h"
#include "report/ReportFigures.h"
#include "report/ReportSources.h"
#include "report/VerdictProposal.h"

#include <QFileInfo>

namespace orma {

namespace {

enum Text : int {
    VerdictOf = 466,
    AssessmentOf = 467,
    WholeSurvey = 468,
    NotSaved = 469,
};

// One measurement in the form. Its position in the list gives the positions of its two fields.
struct Line {
    QString file;
    QString place;
    QString proposed;
    QString verdict;
    QString assessment;
};

} // namespace

namespace SurveyAssessment {

bool askFor(MeasurementSession& session, Dialogs& dialogs) {
    OpenSurvey& survey = session.survey();
    if (!survey.isOpen())
        return false;
    const AppState& app = session.app();
    ReportInput input = ReportSources::settingsOf(session);
    if (const auto added = ReportSources::addSurvey(input, survey.folder()); added.error) {
        dialogs.message(app.T(MenuText), describe(*added.error, app), Dialogs::Icon::Critical);
        return false;
    }
    const ReportConventions conv(app.LanguageIndex);
    QList<Line> lines;
    for (const ReportRecording& r : input.recordings)
        lines << Line{
            r.file, r.place,
            VerdictProposal::sentence(ReportFigures::ofRecording(r, input.limits, input.night),
                                      input.limits, app, conv),
            r.verdict, r.assessment};
    for (const ReportGrid& g : input.grids)
        lines << Line{g.file, g.place,
                      VerdictProposal::sentence(ReportFigures::ofGrid(g, input.limits),
                                                input.limits, app, conv),
                      g.verdict, g.assessment};

    QStringList labels, values;
    for (const Line& l : lines) {
        labels << app.T(VerdictOf).arg(l.place) << app.T(AssessmentOf).arg(l.place);
        values << (l.verdict.trimmed().isEmpty() ? l.proposed : l.verdict) << l.assessment;
    }
    labels << app.T(WholeSurvey);
    values << survey.survey().assessment;
    const auto answer = dialogs.askForm(app.T(MenuText), labels, values);
    // The index arithmetic below needs exactly one answer per field.
    if (!answer || answer->size() != values.size())
        return false;

    // Works on a copy of the survey. Members that addSurvey skipped have no line here and so keep
    // the texts they had.
    Survey changed = survey.survey();
    changed.assessment = answer->last().trimmed();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // addSurvey built a full path from the member's name, so it is cut back to the file name
        // for the comparison.
        const QString file = QFileInfo(lines[i].file).fileName();
        for (SurveyMember& m : changed.members)
            if (m.file == file) {
                const QString verdict = answer->at(2 * i).trimmed();
                // Left as proposed: nothing of the surveyor's own to keep.
                m.verdict = verdict == lines[i].proposed ? QString() : verdict;
                m.assessment = answer->at(2 * i + 1).trimmed();
            }
    }
    if (const auto error = survey.setAssessments(changed)) {
        dialogs.message(app.T(MenuText),
                        app.T(NotSaved) + QStringLiteral("\n\n") + describe(*error, app),
                        Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

} // namespace SurveyAssessment

} // namespace orma
