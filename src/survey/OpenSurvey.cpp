/*
 * Keeps one survey in memory together with its folder and the state of its members on the disk.
 * open() replaces that state from the index; addMember() and setAssessments() change a copy and
 * hand it to store(), which writes the index before it takes the copy over. After either, check()
 * rebuilds the member states and then changed() is emitted, so a listener sees survey and members
 * in step.
 */
#include "survey/OpenSurvey.h"

#include "recording/MeasurementFileCheck.h"

#include <QDir>
#include <QFileInfo>

namespace orma {

namespace {

enum Text : int {
    Missing = 433,
    NotRecording = 434,
    NotMeasurement = 435,
    NotGrid = 436,
};

} // namespace

std::optional<SurveyMember::Kind> OpenSurvey::measurementKind(const QString& path,
                                                              const AppState& app) {
    switch (KindOfMeasurement(path, app).kind) {
    case MeasurementKind::Recording:
        return SurveyMember::Kind::Recording;
    case MeasurementKind::Grid:
        return SurveyMember::Kind::Grid;
    case MeasurementKind::None:
        break;
    }
    return std::nullopt;
}

OpenSurvey::OpenSurvey(KindOf kindOf, QObject* parent)
    : QObject(parent), kindOf_(std::move(kindOf)) {}

std::optional<FileError> OpenSurvey::open(const QString& folder) {
    SurveyRead read = SurveyIndex::read(folder);
    if (read.error)
        return read.error;
    // Nothing below can fail, so the fields change together. The absolute path keeps later writes
    // in this folder even if the working directory changes.
    folder_ = QFileInfo(folder).absoluteFilePath();
    survey_ = std::move(read.survey);
    problems_ = std::move(read.problems);
    check();
    emit changed();
    return std::nullopt;
}

std::optional<FileError> OpenSurvey::create(const QString& folder, const Survey& survey) {
    if (auto error = SurveyIndex::create(folder, survey))
        return error;
    // Reading the new index back gives the member check and the signal the same path as for an
    // existing survey.
    return open(folder);
}

void OpenSurvey::close() {
    folder_.clear();
    survey_ = Survey{};
    members_.clear();
    problems_.clear();
    emit changed();
}

// Canonical paths make links and ".." compare equal. For a survey in /s, /s/a.txt is held,
// /s/sub/a.txt is not.
bool OpenSurvey::holds(const QString& path) const {
    return isOpen() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() ==
                           QFileInfo(folder_).canonicalFilePath();
}

// Just the file name of `path` is kept, so callers ask holds() first. A known member keeps its
// assessment and verdict; a new one goes to the end of the list.
std::optional<FileError> OpenSurvey::addMember(const QString& path, SurveyMember::Kind kind,
                                               const QString& place) {
    Survey next = survey_;
    const QString file = QFileInfo(path).fileName();
    bool found = false;
    for (SurveyMember& m : next.members)
        if (m.file == file) {
            m.kind = kind;
            m.place = place;
            found = true;
        }
    if (!found)
        next.members << SurveyMember{file, kind, place, QString(), QString()};
    return store(next);
}

// Members that `changed` does not name keep their texts, and ones it has in addition are ignored;
// place and kind are not taken over.
std::optional<FileError> OpenSurvey::setAssessments(const Survey& changed) {
    Survey next = survey_;
    next.assessment = changed.assessment;
    for (SurveyMember& m : next.members)
        if (const SurveyMember* c = changed.member(m.file)) {
            m.assessment = c->assessment;
            m.verdict = c->verdict;
        }
    return store(next);
}

QStringList OpenSurvey::untakenFiles() const {
    QStringList files;
    if (!isOpen())
        return files;
    const QStringList names =
        QDir(folder_).entryList({QStringLiteral("*.txt"), QStringLiteral("*.TXT")},
                                QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        if (!survey_.member(name) && kindOf_(QDir(folder_).filePath(name)))
            files << name;
    return files;
}

// With no survey open nothing is written, and the result is the same as for success.
std::optional<FileError> OpenSurvey::store(const Survey& next) {
    if (!isOpen())
        return std::nullopt;
    if (auto error = SurveyIndex::write(folder_, next))
        return error;
    survey_ = next;
    check();
    emit changed();
    return std::nullopt;
}

void OpenSurvey::check() {
    members_.clear();
    for (const SurveyMember& m : survey_.members) {
        MemberState s{m, false, QString(), LangText()};
        const QString path = QDir(folder_).filePath(m.file);
        // No kind is asked for a file that is not there, so the tests below can tell missing from
        // unreadable as a measurement.
        const auto kind = QFileInfo(path).isFile() ? kindOf_(path) : std::nullopt;
        if (!QFileInfo(path).isFile())
            s.problemText = LangText(Missing, QStringLiteral("%1 is missing"), {m.file});
        else if (!kind)
            s.problemText =
                LangText(NotMeasurement, QStringLiteral("%1 is not a measurement"), {m.file});
        else if (*kind != m.kind && m.kind == SurveyMember::Kind::Grid)
            s.problemText = LangText(NotGrid, QStringLiteral("%1 is not a grid"), {m.file});
        else if (*kind != m.kind)
            s.problemText =
                LangText(NotRecording, QStringLiteral("%1 is not a recording"), {m.file});
        else
            s.present = true;
        s.problem = s.problemText.english;
        members_ << s;
    }
}

} // namespace orma
