#pragma once

#include "survey/OpenSurvey.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace orma {

struct AppState;
class Dialogs;

// What the file menu's survey commands and the saving of a measurement say and ask around the
// open survey. Windows call these; every question goes through `Dialogs`.
namespace SurveyFlow {

// "Neue Begehung": asks client, address, surveyor, company and date, then the folder to make the
// survey in (a folder "<client> <date>" inside it), makes it and opens it. False when nothing
// was made (cancelled, refused or failed; each failure is told).
bool createAsked(OpenSurvey& survey, Dialogs& dialogs, const AppState& app,
                 const QString& startFolder, const QDate& today);
// "Begehung öffnen": asks for the survey's folder and opens it, naming missing or damaged
// measurements; the rest opens.
bool openAsked(OpenSurvey& survey, Dialogs& dialogs, const AppState& app,
               const QString& startFolder);
// Opens the survey open at the last start; a survey that cannot be opened any more is told once
// and not opened. Nothing is asked.
bool reopen(OpenSurvey& survey, Dialogs& dialogs, const AppState& app, const QString& folder);
// A file the surveyor copied into the folder by hand joins the survey with its place.
bool takeInAsked(OpenSurvey& survey, Dialogs& dialogs, const AppState& app);

// Before a measurement is saved while a survey is open: where it was made. The answer goes
// into the note's location, the surveyor into its operator, and the file is offered in the
// survey's folder as "<place> <yyyy-MM-dd hh-mm>.txt".
struct SaveTarget {
    QString place;
    QString operatorName; // the survey's surveyor; empty: the note keeps its own
    QString suggestedPath;
};
// Nothing when no survey is open; an empty place when the user cancelled.
std::optional<SaveTarget> askPlace(const OpenSurvey& survey, Dialogs& dialogs, const AppState& app,
                                   const QString& lastPlace, const QDateTime& now);
// After the measurement was saved to `path`: it joins the survey, or the user is told why not.
void join(OpenSurvey& survey, Dialogs& dialogs, const AppState& app, const QString& path,
          SurveyMember::Kind kind, const QString& place);

// "Begehungen" in the data folder, where surveys are made unless the user chooses another
// folder; made when missing. The data folder itself when it cannot be made.
QString surveysFolder(const AppState& app);
// The survey the settings say was open when the program last ended; empty for none.
QString remembered(const AppState& app);
// Keeps the open survey's folder (or none) in the data folder's settings for the next start.
std::optional<FileError> remember(const OpenSurvey& survey, const AppState& app);

// The survey in a line for the window's title or status: "Begehung: Familie Grün".
QString caption(const OpenSurvey& survey, const AppState& app);
// A member as the menu lists it: "Schlafzimmer (Aufzeichnung)", marked when it is missing.
QString memberLabel(const OpenSurvey::MemberState& member, const AppState& app);

// Language entries of the menu.
inline constexpr int NewText = 437;
inline constexpr int OpenText = 448;
inline constexpr int CloseText = 455;
inline constexpr int TakeInText = 456;
inline constexpr int MembersText = 458;

} // namespace SurveyFlow

} // namespace orma
