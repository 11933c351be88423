/*
 * Turns a survey into its JSON index and back, and suggests names for its folders and files.
 * read() limits the size and passes the bytes to parse(), which refuses the whole index for damage
 * to the document or its date, but skips a single bad member and notes it in `problems`. create()
 * makes the folder and uses write(), which puts the output of toJson() in place of the old index.
 * Members that come out of parse() have plain, distinct file names and a known kind.
 */
#include "survey/SurveyIndex.h"

#include "common/DiskWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace orma {

namespace {

// Language entries of the index's errors.
enum Text : int {
    NotJson = 420,
    NotAnObject = 421,
    BadDate = 422,
    MemberNotObject = 423,
    MemberNoFile = 424,
    MemberOutside = 425,
    MemberTwice = 426,
    MemberKind = 427,
    TooLarge = 428,
    Unreadable = 429,
    AlreadyThere = 430,
    NoFolder = 431,
    NotText = 432,
};

QString kindText(SurveyMember::Kind kind) {
    return kind == SurveyMember::Kind::Grid ? QStringLiteral("grid") : QStringLiteral("recording");
}

// The line of a byte offset, for a parse error a reader can find.
int lineAt(const QByteArray& bytes, qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.cbegin(), bytes.cbegin() + offset, '\n'));
}

// The line a member's file name stands on, so that a skipped member can be found in the file.
int lineOfMember(const QByteArray& bytes, const QString& file, int fallback) {
    // An empty name would be searched as two quotes and hit some unrelated empty value.
    if (file.isEmpty())
        return fallback;
    // The JSON writer does the quoting and escaping: ["a.txt"] loses its brackets and leaves
    // "a.txt" in quotes. The quotes keep a.txt from matching inside aa.txt.
    const QByteArray quoted =
        QJsonDocument(QJsonArray{file}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    // A name that the file escapes differently from Qt's writer is not found, and the fallback is
    // returned.
    const qsizetype at = bytes.indexOf(quoted);
    return at < 0 ? fallback : lineAt(bytes, at);
}

// A member's file must lie in the survey's folder itself: a name, not a path.
bool plainName(const QString& file) {
    return !file.isEmpty() && file != QLatin1String(".") && file != QLatin1String("..") &&
           !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) &&
           !file.contains(QChar(0));
}

} // namespace

// The name must match exactly, case included. The pointer goes into `members` and holds until that
// list changes; an unknown name gives null.
const SurveyMember* Survey::member(const QString& file) const {
    for (const SurveyMember& m : members)
        if (m.file == file)
            return &m;
    return nullptr;
}

namespace SurveyIndex {

QString path(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(FileName));
}

QByteArray toJson(const Survey& survey) {
    QJsonArray members;
    for (const SurveyMember& m : survey.members)
        members.append(QJsonObject{{QStringLiteral("file"), m.file},
                                   {QStringLiteral("kind"), kindText(m.kind)},
                                   {QStringLiteral("place"), m.place},
                                   {QStringLiteral("assessment"), m.assessment},
                                   {QStringLiteral("verdict"), m.verdict}});
    // An invalid date is written as an empty string, which parse() accepts as no date, so such a
    // survey can be read back.
    const QJsonObject o{{QStringLiteral("client"), survey.client},
                        {QStringLiteral("address"), survey.address},
                        {QStringLiteral("surveyor"), survey.surveyor},
                        {QStringLiteral("company"), survey.company},
                        {QStringLiteral("date"), survey.date.toString(Qt::ISODate)},
                        {QStringLiteral("assessment"), survey.assessment},
                        {QStringLiteral("members"), members}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

SurveyRead parse(const QByteArray& bytes, const QString& fileName) {
    SurveyRead r;
    // Drops what was read so far, so that an error does not come with half a survey. The calls all
    // stand before the member loop; from there on trouble goes into `problems`.
    const auto fail = [&](int line, const LangText& why) {
        r.survey = Survey{};
        r.error = FileError::at(fileName, line, why);
        return r;
    };
    if (bytes.size() > MaximumBytes)
        return fail(0, LangText(TooLarge, QStringLiteral("is larger than a survey index can be")));
    // The JSON reader takes any bytes; text that is not UTF-8 is no index of ours.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder's call returns a lazy object: the conversion to QString does the decoding, and
    // hasError() tells nothing before it. The parser below still gets the raw bytes, because
    // lineAt() needs byte offsets.
    const QString decoded = utf8(bytes);
    if (utf8.hasError())
        return fail(0, LangText(NotText, QStringLiteral("is not UTF-8 text")));
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &e);
    if (e.error != QJsonParseError::NoError)
        return fail(lineAt(bytes, e.offset),
                    LangText(NotJson, QStringLiteral("is not valid JSON: %1"), {e.errorString()}));
    if (!doc.isObject())
        return fail(1, LangText(NotAnObject, QStringLiteral("holds no survey")));
    const QJsonObject o = doc.object();
    Survey& s = r.survey;
    // A key that is absent or holds something other than a string reads as empty and is no error.
    s.client = o.value(QStringLiteral("client")).toString();
    s.address = o.value(QStringLiteral("address")).toString();
    s.surveyor = o.value(QStringLiteral("surveyor")).toString();
    s.company = o.value(QStringLiteral("company")).toString();
    s.assessment = o.value(QStringLiteral("assessment")).toString();
    const QString date = o.value(QStringLiteral("date")).toString();
    s.date = QDate::fromString(date, Qt::ISODate);
    // An empty date is let through and stays invalid; text that is no date refuses the index. The
    // line search works for any string value, so it serves for the date too.
    if (!date.isEmpty() && !s.date.isValid())
        return fail(
            lineOfMember(bytes, date, 1),
            LangText(BadDate, QStringLiteral("has no date of the form 2026-12-18: %1"), {date}));

    const QJsonArray members = o.value(QStringLiteral("members")).toArray();
    QSet<QString> seen;
    for (qsizetype i = 0; i < members.size(); ++i) {
        // Counted from 1 over the entries of the array, skipped ones included, so the number in a
        // message is the position in the file.
        const int number = static_cast<int>(i) + 1;
        if (!members[i].isObject()) {
            r.problems << FileError::at(
                fileName, 0,
                LangText(MemberNotObject, QStringLiteral("measurement %1 is not a measurement"),
                         {QString::number(number)}));
            continue;
        }
        const QJsonObject m = members[i].toObject();
        SurveyMember member;
        member.file = m.value(QStringLiteral("file")).toString();
        member.place = m.value(QStringLiteral("place")).toString();
        member.assessment = m.value(QStringLiteral("assessment")).toString();
        member.verdict = m.value(QStringLiteral("verdict")).toString();
        const QString kind = m.value(QStringLiteral("kind")).toString();
        const int line = lineOfMember(bytes, member.file, 0);
        if (member.file.isEmpty()) {
            r.problems << FileError::at(fileName, 0,
                                        LangText(MemberNoFile,
                                                 QStringLiteral("measurement %1 names no file"),
                                                 {QString::number(number)}));
            continue;
        }
        // QDir::filePath() returns an absolute name as it is and keeps "..", so a path let through
        // here would lead out of the survey's folder wherever the member's file is looked up.
        if (!plainName(member.file)) {
            r.problems << FileError::at(
                fileName, line,
                LangText(MemberOutside, QStringLiteral("%1 does not lie in the survey's folder"),
                         {member.file}));
            continue;
        }
        if (kind == QLatin1String("recording"))
            member.kind = SurveyMember::Kind::Recording;
        else if (kind == QLatin1String("grid"))
            member.kind = SurveyMember::Kind::Grid;
        else {
            r.problems << FileError::at(
                fileName, line,
                LangText(MemberKind, QStringLiteral("%1 is neither a recording nor a grid"),
                         {member.file}));
            continue;
        }
        // Tested last, so only accepted entries block a later one: after a.txt with an unknown
        // kind, a second a.txt marked "grid" is still taken. Survey::member() and the updates by
        // file name rely on names being distinct.
        if (seen.contains(member.file)) {
            r.problems << FileError::at(
                fileName, line,
                LangText(MemberTwice, QStringLiteral("%1 is listed twice"), {member.file}));
            continue;
        }
        seen.insert(member.file);
        s.members << member;
    }
    return r;
}

SurveyRead read(const QString& folder) {
    const QString file = path(folder);
    const QString shown = QDir::toNativeSeparators(file);
    QFile f(file);
    SurveyRead r;
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = FileError::at(
            shown, 0,
            LangText(Unreadable, QStringLiteral("cannot be read: %1"), {f.errorString()}));
        return r;
    }
    if (f.size() > MaximumBytes) {
        r.error = FileError::at(
            shown, 0, LangText(TooLarge, QStringLiteral("is larger than a survey index can be")));
        return r;
    }
    // The extra byte matters when the file grows after the size test: parse() then finds it too
    // large instead of reading a cut text.
    return parse(f.read(MaximumBytes + 1), shown);
}

std::optional<FileError> write(const QString& folder, const Survey& survey) {
    return DiskWrite::replace(path(folder), toJson(survey));
}

std::optional<FileError> create(const QString& folder, const Survey& survey) {
    const QString shown = QDir::toNativeSeparators(folder);
    // A folder that exists without an index is accepted, since mkpath() succeeds on it; one with
    // an index is refused before anything is written.
    if (QFileInfo::exists(path(folder)))
        return FileError::at(QDir::toNativeSeparators(path(folder)), 0,
                             LangText(AlreadyThere, QStringLiteral("already holds a survey")));
    if (!QDir().mkpath(folder))
        return FileError::at(shown, 0, LangText(NoFolder, QStringLiteral("cannot be created")));
    return write(folder, survey);
}

namespace {

// A name with the characters that no file system of the users' takes, and the path separators,
// replaced, followed by a time stamp.
QString stampedName(const QString& text, const QString& stamp) {
    // simplified() comes first and turns tabs and line breaks into single spaces, so the loop
    // replaces just the control characters left over.
    QString name = text.simplified();
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    // "Bad/WC." becomes "Bad_WC" here. A name of nothing but dots ends up empty, and the stamp
    // then stands alone without a leading space.
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.isEmpty() ? stamp : name + QLatin1Char(' ') + stamp;
}

} // namespace

// The stamp is not run through the replacement above, so its format must be free of forbidden
// characters itself; hence hh-mm without a colon.
QString suggestedFileName(const QString& place, const QDateTime& when) {
    return stampedName(place, when.toString(QStringLiteral("yyyy-MM-dd hh-mm")));
}

// An invalid date would leave the stamp empty; createAsked() checks the date before it calls this.
QString suggestedFolderName(const QString& client, const QDate& date) {
    return stampedName(client, date.toString(Qt::ISODate));
}

} // namespace SurveyIndex

} // namespace orma
