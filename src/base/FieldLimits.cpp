/*
 * Holds the limit sets and sorts field strengths into classes by them, and keeps the user's choice
 * in a one-line file. marks is the single source of the values: the active limit, the classes,
 * their floors and their names are derived from it. The label functions turn a set or mark into
 * texts through numbered language entries. LimitFile checks set and value on reading, so a refused
 * line leaves the default choice beside the error.
 */
#include "base/FieldLimits.h"

#include "base/AppState.h"
#include "common/TextFile.h"

#include <QDir>

namespace orma {

namespace {

// Language entries of the marks, names and sources.
enum Text : int {
    MarkWeak = 550,
    MarkStrong = 551,
    MarkExtreme = 552,
    Mark300 = 553,
    Mark400 = 554,
    MarkSwiss = 555,
    MarkUser = 556,
    NameNone = 557,
    NameBuilding = 558,
    NameEpidemiology = 559,
    NameSwiss = 560,
    NameUser = 561,
    SourceBuilding = 562,
    SourceEpidemiology = 563,
    SourceSwiss = 564,
    SourceUser = 565,
    Source = 590,
    MarkFormat = 660,
    ShortBuilding = 661,
    ShortEpidemiology = 662,
    ShortSwiss = 663,
    ShortUser = 664,
    ClassNoAnomaly = 830, // then weak, strong and extreme anomaly
    ClassBelow = 834,
    ClassAbove = 835,
};

} // namespace

namespace FieldLimits {

// The marks must stay in rising order: activeLimit takes the first one as the lowest, and
// classFloorNT and className use a class number as a position in the list.
QList<LimitMark> marks(const LimitChoice& choice) {
    switch (choice.set) {
    case LimitSet::None:
        return {};
    case LimitSet::BuildingBiology:
        return {{20, MarkWeak}, {100, MarkStrong}, {500, MarkExtreme}};
    case LimitSet::Epidemiological:
        return {{300, Mark300}, {400, Mark400}};
    case LimitSet::SwissInstallation:
        return {{1000, MarkSwiss}};
    case LimitSet::User:
        return {{choice.userNT, MarkUser}};
    }
    return {};
}

std::optional<double> activeLimit(const LimitChoice& choice) {
    const QList<LimitMark> m = marks(choice);
    if (m.isEmpty())
        return std::nullopt;
    return double(m.first().nT);
}

// A value equal to a mark stays in the class below it. With the building-biology marks 20, 100 and
// 500, a value of 100 is above one mark and gives class 1, while 100.5 gives class 2.
int classOf(const LimitChoice& choice, double nT) {
    int above = 0;
    for (const LimitMark& m : marks(choice))
        if (nT > m.nT)
            ++above;
    return above;
}

int classCount(const LimitChoice& choice) {
    return static_cast<int>(marks(choice).size()) + 1;
}

int classFloorNT(const LimitChoice& choice, int cls) {
    const QList<LimitMark> m = marks(choice);
    // Class k starts at mark k-1, so building-biology class 2 begins above m[1], which is 100 nT.
    // Class numbers out of range give 0 like the lowest class.
    return cls <= 0 || cls > m.size() ? 0 : m[cls - 1].nT;
}

QString className(const LimitChoice& choice, int cls, const AppState& app) {
    const QList<LimitMark> m = marks(choice);
    // cls may equal the number of marks, since there is one class more than marks.
    if (m.isEmpty() || cls < 0 || cls > m.size())
        return {};
    // Three marks make classes 0 to 3, which land on entries 830 to 833; these must stay
    // consecutive in the language files.
    if (choice.set == LimitSet::BuildingBiology)
        return app.T(ClassNoAnomaly + cls);
    if (cls == 0)
        return app.T(ClassBelow).arg(markLabel(choice.set, m.first(), app));
    // For the epidemiological set class 1 is named as above 300 nT and class 2 as above 400 nT.
    return app.T(ClassAbove).arg(markLabel(choice.set, m[cls - 1], app));
}

int nameText(LimitSet set) {
    // Indexed by the enum's number, so the order must follow LimitSet, here and in the two tables
    // below.
    static const int names[LimitSetCount] = {NameNone, NameBuilding, NameEpidemiology, NameSwiss,
                                             NameUser};
    return names[static_cast<int>(set)];
}

int sourceText(LimitSet set) {
    // Entry 0 stands for no text: AppState::T answers it with an empty string.
    static const int sources[LimitSetCount] = {0, SourceBuilding, SourceEpidemiology, SourceSwiss,
                                               SourceUser};
    return sources[static_cast<int>(set)];
}

int shortNameText(LimitSet set) {
    static const int names[LimitSetCount] = {0, ShortBuilding, ShortEpidemiology, ShortSwiss,
                                             ShortUser};
    return names[static_cast<int>(set)];
}

QString markLabel(LimitSet set, const LimitMark& mark, const AppState& app) {
    return app.T(MarkFormat).arg(QString::number(mark.nT), app.T(shortNameText(set)));
}

QString markDescription(LimitSet set, const LimitMark& mark, const AppState& app) {
    return markLabel(set, mark, app) + QLatin1Char('\n') +
           app.T(Source).arg(app.T(sourceText(set)));
}

} // namespace FieldLimits

namespace LimitFile {

QString FileName() {
    return QStringLiteral("Grenzwerte.cfg");
}

LimitFileRead parse(const QStringList& lines, const QString& fileName) {
    LimitFileRead result;
    // value(0) gives an empty string for a file without lines, which then fails the field count.
    // Lines after the first are ignored.
    const QStringList fields = lines.value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool setOk = false, userOk = false;
    const int set = fields.value(0).toInt(&setOk);
    const int user = fields.value(1).toInt(&userOk);
    // The user value is checked whichever set is chosen: "2 1000" is accepted, but "2 0" is
    // refused although set 2 does not use the value.
    if (fields.size() != 2 || !setOk || !userOk || set < 0 || set >= LimitSetCount ||
        user < FieldLimits::UserMinimum || user > FieldLimits::UserMaximum) {
        result.error = FileError::at(
            fileName, 1,
            LangText(595, QStringLiteral("needs a limit set 0 to %1 and a value of %2 to %3 nT"),
                     {QString::number(LimitSetCount - 1), QString::number(FieldLimits::UserMinimum),
                      QString::number(FieldLimits::UserMaximum)}));
        return result;
    }
    result.choice = {static_cast<LimitSet>(set), user};
    return result;
}

LimitFileRead read(const QString& path) {
    const TextLines file = TextFile::read(path, 64 * 1024);
    if (!file.ok()) {
        LimitFileRead r;
        r.error = file.error;
        return r;
    }
    return parse(file.lines, QDir::toNativeSeparators(path));
}

std::optional<FileError> write(const QString& path, const LimitChoice& choice) {
    // Nothing is checked here, so userNT must already lie within UserMinimum and UserMaximum, or
    // the next read refuses the line.
    return TextFile::write(
        path, {QStringLiteral("%1 %2").arg(static_cast<int>(choice.set)).arg(choice.userNT)});
}

} // namespace LimitFile

} // namespace orma
