#pragma once

#include "survey/SurveyIndex.h"

#include <QObject>
#include <QString>
#include <optional>

namespace orma {

struct AppState;

// The survey visit the program works in, if any: its folder and index. A measurement saved into
// the folder while the survey is open joins the index with the place it was made at; the
// measurement files themselves keep their own format.
class OpenSurvey : public QObject {
    Q_OBJECT
public:
    // A member as found on the disk when the survey was opened or changed.
    struct MemberState {
        SurveyMember member;
        bool present = false; // the file is there and reads as the kind the index says
        QString problem;      // why not, in English (the window shows `problemText`)
        LangText problemText;
    };
    // Tells whether a file reads as a recording, a grid or neither.
    using KindOf = std::function<std::optional<SurveyMember::Kind>(const QString& path)>;

    explicit OpenSurvey(KindOf kindOf, QObject* parent = nullptr);
    // The program's own readers as a KindOf, with the lists of `app`'s language.
    static std::optional<SurveyMember::Kind> measurementKind(const QString& path,
                                                             const AppState& app);

    bool isOpen() const { return !folder_.isEmpty(); }
    const QString& folder() const { return folder_; }
    const Survey& survey() const { return survey_; }
    const QList<MemberState>& members() const { return members_; }
    // Index lines that were skipped when it was read, each named.
    const QList<FileError>& problems() const { return problems_; }

    // Opens the survey in `folder`. A damaged index is refused (the survey open before stays
    // open); damaged or missing members are named in members() and problems(), the rest opens.
    std::optional<FileError> open(const QString& folder);
    // Makes a new survey in `folder` and opens it.
    std::optional<FileError> create(const QString& folder, const Survey& survey);
    void close();

    // Whether `path` lies in the open survey's folder itself.
    bool holds(const QString& path) const;
    // A measurement file in the folder joins the index, or is updated when it is already in it
    // (its place and kind). The index is written at once; on failure it stays as it was.
    std::optional<FileError> addMember(const QString& path, SurveyMember::Kind kind,
                                       const QString& place);
    // Files in the folder that read as measurements and are not in the index: the ones a
    // surveyor copied in by hand.
    QStringList untakenFiles() const;
    // Which kind of measurement a file is, if any.
    std::optional<SurveyMember::Kind> kindOf(const QString& path) const { return kindOf_(path); }
    // Sets the verdict and assessment of a member and of the survey, written at once.
    std::optional<FileError> setAssessments(const Survey& changed);

signals:
    void changed();

private:
    void check();
    std::optional<FileError> store(const Survey& next);

    KindOf kindOf_;
    QString folder_;
    Survey survey_;
    QList<MemberState> members_;
    QList<FileError> problems_;
};

} // namespace orma
