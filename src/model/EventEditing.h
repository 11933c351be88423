#pragma once

#include <QString>

namespace orma {

class Dialogs;
class MeasurementSession;

// Setting, changing and deleting the events of the session's recording, asking through the
// dialogs. Every change leaves the recording unsaved; texts are kept as the sidecar stores them.
namespace EventEditing {

// Asks for the text of a new event at `sample` and sets it. False when nothing was set: no
// such sample, a cancel or an empty text.
bool add(MeasurementSession& session, Dialogs& dialogs, int sample);
// Asks whether event `index` is to be changed or deleted, and does it. False when nothing
// changed.
bool edit(MeasurementSession& session, Dialogs& dialogs, int index);
// How event `index` is listed: the time of its sample and its text.
QString listText(const MeasurementSession& session, int index);

} // namespace EventEditing

} // namespace orma
