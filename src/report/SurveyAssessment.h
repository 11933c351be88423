#pragma once

namespace orma {

class Dialogs;
class MeasurementSession;

// "Begehung bewerten": the surveyor's verdict on each measurement of the open survey, offered as
// the sentence the report would propose from its figures, the surveyor's assessment of each and
// of the whole visit. Kept in the survey's index, where the report takes them from.
namespace SurveyAssessment {

// Asks through one form; a verdict left as proposed is kept empty, so it follows the figures
// should the measurement change. False when nothing was changed (no survey, cancelled, or the
// index could not be written, which is told).
bool askFor(MeasurementSession& session, Dialogs& dialogs);

inline constexpr int MenuText = 465;

} // namespace SurveyAssessment

} // namespace orma
