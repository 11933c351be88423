#pragma once

#include "common/FileError.h"

#include <QList>
#include <QString>
#include <optional>

namespace orma {

struct AppState;

// The limit sets a surveyor compares low-frequency magnetic fields with. The order is the
// order of the settings' list and the number stored in the limits file.
enum class LimitSet { None = 0, BuildingBiology, Epidemiological, SwissInstallation, User };
inline constexpr int LimitSetCount = 5;

struct LimitChoice {
    LimitSet set = LimitSet::None;
    int userNT = 1000; // the user's own value, kept while another set is chosen
    bool operator==(const LimitChoice&) const = default;
};

// One line of a set: the field strength and the language entry that names it.
struct LimitMark {
    int nT = 0;
    int label = 0;
    bool operator==(const LimitMark&) const = default;
};

namespace FieldLimits {

// The set's marks, lowest first; none for `None`.
QList<LimitMark> marks(const LimitChoice& choice);
// The limit a recording's "time above" is counted against: the set's lowest mark (for the
// building-biology classes the end of "no anomaly").
std::optional<double> activeLimit(const LimitChoice& choice);
// How many of the set's marks a value lies strictly above: 0 is below every mark.
int classOf(const LimitChoice& choice, double nT);
// The classes a set divides field strengths into: one more than its marks. Class k > 0 begins
// above mark k-1; class 0 is below every mark.
int classCount(const LimitChoice& choice);
// The field strength a class begins above (0 for the lowest class).
int classFloorNT(const LimitChoice& choice, int cls);
// The class as a surveyor names it: the building-biology standard's own names ("schwache
// Anomalie"), otherwise below or above the set's mark ("über 300 nT (Epidemiologie)").
QString className(const LimitChoice& choice, int cls, const AppState& app);
// Language entries: the set's name in the settings, and where its values come from.
int nameText(LimitSet set);
int sourceText(LimitSet set);
// The set's short name, for labels beside a line or mark.
int shortNameText(LimitSet set);

// A mark as a line or mark is labelled: "300 nT (Epidemiologie)".
QString markLabel(LimitSet set, const LimitMark& mark, const AppState& app);
// The label and, on a second line, where the value comes from: for tool tips.
QString markDescription(LimitSet set, const LimitMark& mark, const AppState& app);

// The user's own value must lie in this range (nT).
inline constexpr int UserMinimum = 1;
inline constexpr int UserMaximum = 100000;

} // namespace FieldLimits

struct LimitFileRead {
    LimitChoice choice; // the default where the file could not be read
    std::optional<FileError> error;
};

// Grenzwerte.cfg beside ORMA.cfg: one line "SET USER_NT", saved with the basic settings.
namespace LimitFile {

QString FileName();
LimitFileRead parse(const QStringList& lines, const QString& fileName);
LimitFileRead read(const QString& path);
std::optional<FileError> write(const QString& path, const LimitChoice& choice);

} // namespace LimitFile

} // namespace orma
