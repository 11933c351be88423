/*
 * Leads the user through making, opening and extending a survey, with questions and messages going
 * through Dialogs and the work done by OpenSurvey. A command asks first, checks the answers, then
 * changes the survey; a cancelled question ends it without a message, a refusal or failure is
 * told. Saving a measurement takes two steps around the save itself: askPlace() before it for the
 * place and the suggested path, join() after it to enter the file in the index. The folder of the
 * open survey is kept in the user settings, from where the next start can reopen it.
 */
#include "survey/SurveyFlow.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/UserSettings.h"
#include "base/UserTexts.h"
#include "common/Dialogs.h"
#include "grid/GridFile.h"
#include "recording/RecordingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orma {

namespace {

// Numbers of language entries, turned into text by app.T().
enum Text : int {
    Client = 438,
    Address = 439,
    Surveyor = 440,
    Company = 441,
    DateLabel = 442,
    NoClient = 443,
    BadDate = 444,
    ChooseFolder = 445,
    Made = 446,
    NotMade = 447,
    NotOpened = 449,
    OpenedWithProblems = 450,
    PlaceTitle = 451,
    PlaceLabel = 452,
    NotEntered = 453,
    Outside = 454,
    NotMeasurement = 457,
    Caption = 459,
    RecordingKind = 460,
    GridKind = 461,
    MemberMissing = 462,
    MustLieInFolder = 463,
    JoinsFromNowOn = 464,
};

// Long enough for any place a surveyor names; the note's location field takes as much.
constexpr int PlaceLength = 120;

QString joined(const QString& first, const QString& second) {
    return first + QStringLiteral("\n\n") + second;
}

// Joins two sources: members whose file failed the check on the disk, and index entries that were
// skipped on reading and so are not members. The result is empty when there is nothing to tell,
// which tellProblems() relies on.
QString memberProblems(const OpenSurvey& survey, const AppState& app) {
    QStringList lines;
    for (const OpenSurvey::MemberState& m : survey.members())
        if (!m.present)
            lines << describe(m.problemText, app);
    for (const FileError& p : survey.problems())
        lines << describe(p, app);
    return lines.join(QLatin1Char('\n'));
}

void tellProblems(const OpenSurvey& survey, Dialogs& dialogs, const AppState& app) {
    const QString problems = memberProblems(survey, app);
    if (!problems.isEmpty())
        dialogs.message(app.T(SurveyFlow::OpenText),
                        app.T(OpenedWithProblems) + QLatin1Char('\n') + problems,
                        Dialogs::Icon::Warning);
}

// The settings are loaded whole and saved with one value changed, so the others survive. If
// loading fails nothing is saved, or the settings that could not be read would be overwritten.
std::optional<FileError> keep(const QString& folder, const AppState& app) {
    UserSettings::Loaded loaded = UserSettings::load(app.DataFolder);
    if (loaded.error)
        return loaded.error;
    loaded.settings.setSurveyFolder(folder);
    return loaded.settings.save();
}

// An empty folder stands for no survey; reopen() returns at once on it.
void forget(const AppState& app) {
    keep(QString(), app);
}

} // namespace

namespace SurveyFlow {

QString surveysFolder(const AppState& app) {
    // Without this test the folder would be made relative to the working directory.
    if (app.DataFolder.isEmpty())
        return QString();
    const QString folder = QDir(app.DataFolder).filePath(QStringLiteral("Begehungen"));
    return EnsureFolder(folder) ? folder : app.DataFolder;
}

QString remembered(const AppState& app) {
    if (app.DataFolder.isEmpty())
        return QString();
    return UserSettings::load(app.DataFolder).settings.surveyFolder();
}

// A closed survey has an empty folder, so calling this after close() clears the remembered one.
// Without a data folder nothing is kept, and that is no error.
std::optional<FileError> remember(const OpenSurvey& survey, const AppState& app) {
    if (app.DataFolder.isEmpty())
        return std::nullopt;
    return keep(survey.folder(), app);
}

bool createAsked(OpenSurvey& survey, Dialogs& dialogs, const AppState& app,
                 const QString& startFolder, const QDate& today) {
    const QString title = app.T(NewText);
    // The order is that of the labels below: index 2 is the surveyor, 3 the company, 4 the date.
    // The date is offered in the ISO form in which it is parsed again.
    QStringList values{QString(), QString(), QString(), QString(), today.toString(Qt::ISODate)};
    // The surveyor of the last survey is most likely the one of this one.
    if (survey.isOpen()) {
        values[2] = survey.survey().surveyor;
        values[3] = survey.survey().company;
    }
    const auto answer = dialogs.askForm(
        title, {app.T(Client), app.T(Address), app.T(Surveyor), app.T(Company), app.T(DateLabel)},
        values);
    // The size is tested because at(0) to at(4) are read below; a form of another length counts as
    // cancelled.
    if (!answer || answer->size() != 5)
        return false;
    Survey s;
    s.client = answer->at(0).trimmed();
    s.address = answer->at(1).trimmed();
    s.surveyor = answer->at(2).trimmed();
    s.company = answer->at(3).trimmed();
    s.date = QDate::fromString(answer->at(4).trimmed(), Qt::ISODate);
    // Client and date are the two required answers, since the folder's name is built from them.
    // Both are checked before a folder is asked for.
    if (s.client.isEmpty()) {
        dialogs.message(title, app.T(NoClient), Dialogs::Icon::Exclamation);
        return false;
    }
    if (!s.date.isValid()) {
        dialogs.message(title, app.T(BadDate).arg(answer->at(4)), Dialogs::Icon::Exclamation);
        return false;
    }
    const QString parent = dialogs.chooseFolder(app.T(ChooseFolder), startFolder);
    if (parent.isEmpty())
        return false;
    // A client "Haus A/B" on 2026-12-18 gives the folder "Haus A_B 2026-12-18" inside the chosen
    // one.
    const QString folder =
        QDir(parent).filePath(SurveyIndex::suggestedFolderName(s.client, s.date));
    // create() also opens the survey, so an error here can come from making the index or from
    // reading it back.
    if (const auto error = survey.create(folder, s)) {
        dialogs.message(title, joined(app.T(NotMade), describe(*error, app)),
                        Dialogs::Icon::Critical);
        return false;
    }
    dialogs.message(
        title, joined(app.T(Made).arg(QDir::toNativeSeparators(folder)), app.T(JoinsFromNowOn)),
        Dialogs::Icon::Information);
    return true;
}

bool openAsked(OpenSurvey& survey, Dialogs& dialogs, const AppState& app,
               const QString& startFolder) {
    const QString folder = dialogs.chooseFolder(app.T(OpenText), startFolder);
    if (folder.isEmpty())
        return false;
    // On an error the survey that was open before is still open, as open() changes nothing until
    // the index has been read.
    if (const auto error = survey.open(folder)) {
        dialogs.message(app.T(OpenText), joined(app.T(NotOpened), describe(*error, app)),
                        Dialogs::Icon::Critical);
        return false;
    }
    // This must follow open(), since the problems told are those of the survey now held.
    tellProblems(survey, dialogs, app);
    return true;
}

bool reopen(OpenSurvey& survey, Dialogs& dialogs, const AppState& app, const QString& folder) {
    if (folder.isEmpty())
        return false;
    if (const auto error = survey.open(folder)) {
        // Told once: the next start does not try again.
        forget(app);
        dialogs.message(app.T(OpenText), joined(app.T(NotOpened), describe(*error, app)),
                        Dialogs::Icon::Warning);
        return false;
    }
    tellProblems(survey, dialogs, app);
    return true;
}

namespace {

// The place the file's own note names; empty when it names none or cannot be read.
QString placeWrittenIn(const QString& path, SurveyMember::Kind kind) {
    // A grid is read as a whole for its note, a recording just by its head, so a long recording
    // costs no more than a short one. A failed read gives an empty place, and takeInAsked() then
    // falls back to the file's name.
    if (kind == SurveyMember::Kind::Grid) {
        const GridFileRead read = GridFile::read(path, GridFile::ReadOptions{});
        return read.ok() ? read.content.note.location.simplified() : QString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The header's fifteen lines lie well within the file's first 64 KiB.
    const QByteArray head = file.read(64 * 1024);
    const RecordingFileRead read = RecordingFile::parseHeader(head, path, {}, nullptr);
    return read.ok() ? read.header.location.simplified() : QString();
}

} // namespace

bool takeInAsked(OpenSurvey& survey, Dialogs& dialogs, const AppState& app) {
    if (!survey.isOpen())
        return false;
    const QString title = app.T(TakeInText);
    const QString path = dialogs.openFile(title, survey.folder(), app.T(104));
    if (path.isEmpty())
        return false;
    // The index stores bare file names, so a file from elsewhere could not be found again; it is
    // refused before its kind is looked at.
    if (!survey.holds(path)) {
        dialogs.message(title,
                        app.T(MustLieInFolder) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(survey.folder()),
                        Dialogs::Icon::Exclamation);
        return false;
    }
    const auto kind = survey.kindOf(path);
    if (!kind) {
        dialogs.message(title, app.T(NotMeasurement).arg(QFileInfo(path).fileName()),
                        Dialogs::Icon::Exclamation);
        return false;
    }
    // This points into the survey's own member list, which addMember() replaces, so it must not be
    // used after that call. `offered` is a copy.
    const SurveyMember* known = survey.survey().member(QFileInfo(path).fileName());
    // Offered: the place the survey knows, else the one the file's note names, else its name.
    QString offered = known ? known->place : placeWrittenIn(path, *kind);
    // Only the last suffix is dropped: "Keller 2.OG.txt" offers "Keller 2.OG".
    if (offered.isEmpty())
        offered = QFileInfo(path).completeBaseName();
    // Cancelling gives no value and stops here. An emptied field is an answer: the member joins
    // without a place, and memberLabel() shows its file name instead.
    const auto place = dialogs.askText(app.T(PlaceTitle), app.T(PlaceLabel), offered, PlaceLength);
    if (!place)
        return false;
    if (const auto error = survey.addMember(path, *kind, place->trimmed())) {
        dialogs.message(title, joined(app.T(NotEntered), describe(*error, app)),
                        Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

std::optional<SaveTarget> askPlace(const OpenSurvey& survey, Dialogs& dialogs, const AppState& app,
                                   const QString& lastPlace, const QDateTime& now) {
    if (!survey.isOpen())
        return std::nullopt;
    const auto place =
        dialogs.askText(app.T(PlaceTitle), app.T(PlaceLabel), lastPlace, PlaceLength);
    // The cancelled target has an empty suggestedPath. A blank answer still gets a path, made of
    // the time stamp alone, so the path tells the two apart.
    if (!place)
        return SaveTarget{};
    SaveTarget t;
    // The place is simplified before the path is built, so note and file name agree on spacing:
    // "Bad  OG" at 14:05 on 2026-12-18 becomes "Bad OG 2026-12-18 14-05.txt".
    t.place = place->simplified();
    t.operatorName = survey.survey().surveyor;
    t.suggestedPath =
        QDir(survey.folder())
            .filePath(SurveyIndex::suggestedFileName(t.place, now) + QStringLiteral(".txt"));
    return t;
}

// The measurement is already on the disk when this runs, so neither message below undoes the save;
// the file just stays out of the index. Saving over a known member updates its place and kind.
void join(OpenSurvey& survey, Dialogs& dialogs, const AppState& app, const QString& path,
          SurveyMember::Kind kind, const QString& place) {
    if (!survey.isOpen())
        return;
    if (!survey.holds(path)) {
        dialogs.message(app.T(MembersText),
                        app.T(Outside) + QLatin1Char('\n') + QDir::toNativeSeparators(path),
                        Dialogs::Icon::Information);
        return;
    }
    if (const auto error = survey.addMember(path, kind, place))
        dialogs.message(app.T(MembersText), joined(app.T(NotEntered), describe(*error, app)),
                        Dialogs::Icon::Critical);
}

QString caption(const OpenSurvey& survey, const AppState& app) {
    return survey.isOpen() ? app.T(Caption).arg(survey.survey().client) : QString();
}

// `present` is also false for a file that reads as the wrong kind, so such a member is marked in
// the same way as one whose file is gone.
QString memberLabel(const OpenSurvey::MemberState& member, const AppState& app) {
    const QString kind =
        app.T(member.member.kind == SurveyMember::Kind::Grid ? GridKind : RecordingKind);
    const QString place = member.member.place.isEmpty() ? member.member.file : member.member.place;
    const QString label = QStringLiteral("%1 (%2)").arg(place, kind);
    return member.present ? label : app.T(MemberMissing).arg(label);
}

} // namespace SurveyFlow

} // namespace orma
