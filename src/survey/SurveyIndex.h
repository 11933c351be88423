#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace orma {

// One measurement of a survey visit: a recording or a grid file in the survey's folder, with the
// place it was made at and the surveyor's judgement of it.
struct SurveyMember {
    enum class Kind { Recording, Grid };
    QString file; // the file's name in the survey's folder
    Kind kind = Kind::Recording;
    QString place;      // "Schlafzimmer", "Bett, Kopfende"
    QString assessment; // the surveyor's own words on it; may be empty
    // The verdict sentence as the surveyor edited it; empty: the one proposed from the figures.
    QString verdict;
    bool operator==(const SurveyMember&) const = default;
};

// A survey visit: who it is for, where, by whom, and every measurement made there. The client,
// the address and the company are kept here only; the measurement files keep their own format
// and each opens alone.
struct Survey {
    QString client;
    QString address;
    QString surveyor;
    QString company;
    QDate date;
    QString assessment; // the surveyor's words on the whole visit
    QList<SurveyMember> members;
    bool operator==(const Survey&) const = default;

    // The member kept under `file`, if any.
    const SurveyMember* member(const QString& file) const;
};

struct SurveyRead {
    Survey survey;
    std::optional<FileError> error; // the index could not be read at all
    QList<FileError> problems;      // members that were skipped, each named
};

// "survey.json" in the survey's folder: UTF-8 JSON with the keys client, address, surveyor,
// company, date (yyyy-MM-dd), assessment and members, a list of {file, kind ("recording" or
// "grid"), place, assessment, verdict}.
namespace SurveyIndex {

inline constexpr const char* FileName = "survey.json";
// Larger than any survey's index can be: a file beyond it is not one.
inline constexpr qint64 MaximumBytes = 4 * 1024 * 1024;

QString path(const QString& folder);

QByteArray toJson(const Survey& survey);
// Reads an index's bytes; `fileName` names it in every error. A member that is not an object,
// has no file name, names a path outside the folder or names a file twice is skipped and
// named; the rest is read.
SurveyRead parse(const QByteArray& bytes, const QString& fileName);
SurveyRead read(const QString& folder);
// Writes the index through the verified write: a failure leaves the old index as it was.
std::optional<FileError> write(const QString& folder, const Survey& survey);

// Creates the survey's folder (and its parents) and its first index. Refused when the folder
// already holds an index, so a survey is never replaced by a new one.
std::optional<FileError> create(const QString& folder, const Survey& survey);

// The file name a measurement at `place` made at `when` is offered under:
// "<place> <yyyy-MM-dd hh-mm>", with the characters no file name may hold replaced.
QString suggestedFileName(const QString& place, const QDateTime& when);
// The folder a survey for `client` on `date` is made in: "<client> <yyyy-MM-dd>".
QString suggestedFolderName(const QString& client, const QDate& date);

} // namespace SurveyIndex

} // namespace orma
