/*
 * Gives typed access to the settings file, whose lines are held as text in file_. load reads the
 * file and reports lines it cannot understand; the getters parse the text again on each call and
 * skip those same lines. The setters change file_ in memory, and nothing reaches the disk until
 * save is called. A load error is remembered in unreadable_, which makes save refuse.
 */
#include "base/UserSettings.h"

#include <QDir>
#include <QFileInfo>

namespace orma {

namespace {

// cleanPath gives forward slashes and removes "." and ".." parts, the form in which samePath
// compares.
QString absolute(const QString& file) {
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

// Compares the text as given: both sides must already be absolute and cleaned, or two spellings of
// one file count as different.
bool samePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

struct DateOrderEntry {
    DateOrder order;
    QString path;
};

// "dmy /path": the order, one blank, the absolute path (which may hold blanks itself).
std::optional<DateOrderEntry> dateOrderEntry(const QString& value) {
    // Only the first blank separates: "dmy /data/my file.csv" gives the order "dmy" and the path
    // "/data/my file.csv".
    const qsizetype blank = value.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const std::optional<DateOrder> order = FileDate::orderNamed(value.left(blank));
    const QString path = value.mid(blank + 1).trimmed();
    // A relative path is refused because its meaning would change with the folder the program runs
    // in.
    if (!order || path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    return DateOrderEntry{*order, QDir::cleanPath(QDir::fromNativeSeparators(path))};
}

// Entries are single lines of the file, so a value with a line break would come back cut or as a
// line of its own.
bool oneLine(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// load uses this to report bad lines and recentFiles to skip them, so both judge a line alike.
std::optional<QString> recentEntry(const QString& value) {
    const QString path = value.trimmed();
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

} // namespace

UserSettings::Loaded UserSettings::load(const QString& dataFolder) {
    Loaded loaded;
    UserSettings& s = loaded.settings;
    if (dataFolder.isEmpty()) {
        loaded.error =
            FileError::at(QString(), 0, LangText(265, QStringLiteral("no data folder is set")));
        // Kept in the object as well, so that a later save returns this error instead of writing
        // to an empty path.
        s.unreadable_ = loaded.error;
        return loaded;
    }
    s.path_ = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    KeyValueFile::Loaded file = KeyValueFile::load(s.path_);
    s.file_ = std::move(file.file);
    // Remembered for save, which must not overwrite a file whose contents were not fully taken in.
    s.unreadable_ = file.error;
    loaded.error = file.error;
    loaded.problems = file.problems;
    // Bad lines are reported but stay in file_; these checks change nothing.
    for (const KeyValueFile::Entry& e : s.file_.entries(QString::fromLatin1(DateOrderKey)))
        if (!dateOrderEntry(e.value))
            loaded.problems.append(FileError::at(
                QDir::toNativeSeparators(s.path_), e.line,
                LangText(725,
                         QStringLiteral("DateOrder takes dmy or mdy, a blank and the file's "
                                        "absolute path, not \"%1\""),
                         {e.value.left(80)})));
    for (const KeyValueFile::Entry& e : s.file_.entries(QString::fromLatin1(NightKey)))
        if (!NightSpan::parse(e.value.trimmed()))
            loaded.problems.append(
                FileError::at(QDir::toNativeSeparators(s.path_), e.line,
                              LangText(912, QStringLiteral("Night takes HH:MM-HH:MM, not \"%1\""),
                                       {e.value.left(80)})));
    for (const KeyValueFile::Entry& e : s.file_.entries(QString::fromLatin1(RecentKey)))
        if (!recentEntry(e.value))
            loaded.problems.append(FileError::at(
                QDir::toNativeSeparators(s.path_), e.line,
                LangText(913, QStringLiteral("Recent takes a file's absolute path, not \"%1\""),
                         {e.value.left(80)})));
    return loaded;
}

QString UserSettings::operatorName() const {
    return file_.value(QString::fromLatin1(OperatorKey)).value_or(QString()).trimmed();
}

bool UserSettings::setOperatorName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (!oneLine(trimmed))
        return false;
    // An empty name is passed on as an empty list, not as one empty value.
    return file_.setValues(QString::fromLatin1(OperatorKey),
                           trimmed.isEmpty() ? QStringList() : QStringList{trimmed});
}

std::optional<NightSpan> UserSettings::night() const {
    // Each readable span replaces the one before it, and a damaged line after a good one does not
    // undo it. Stays empty when no line can be read.
    std::optional<NightSpan> found;
    // The last readable line counts, as with every other key.
    for (const QString& value : file_.values(QString::fromLatin1(NightKey)))
        if (const auto span = NightSpan::parse(value.trimmed()))
            found = span;
    return found;
}

void UserSettings::setNight(const NightSpan& night) {
    file_.setValue(QString::fromLatin1(NightKey), night.text());
}

QStringList UserSettings::recentFiles() const {
    QStringList paths;
    for (const QString& value : file_.values(QString::fromLatin1(RecentKey)))
        if (const auto path = recentEntry(value))
            paths << QDir::toNativeSeparators(*path);
    return paths;
}

// All or nothing: one unsuitable path returns false before file_ is touched, so the earlier list
// stays whole.
bool UserSettings::setRecentFiles(const QStringList& paths) {
    QStringList values;
    for (const QString& path : paths) {
        // Reading trims each value, so a path with a blank at either end would come back as the
        // name of another file.
        if (!oneLine(path) || path.trimmed() != path)
            return false;
        values << QDir::toNativeSeparators(QDir::cleanPath(path));
    }
    return file_.setValues(QString::fromLatin1(RecentKey), values);
}

std::optional<DateOrder> UserSettings::dateOrderOf(const QString& file) const {
    // Brought into the form that dateOrderEntry gives its paths, so a relative name finds the
    // entry stored under the absolute one.
    const QString wanted = absolute(file);
    std::optional<DateOrder> found;
    // The last choice for a file counts, should a hand-edited file name it twice.
    for (const QString& value : file_.values(QString::fromLatin1(DateOrderKey)))
        if (const auto entry = dateOrderEntry(value); entry && samePath(entry->path, wanted))
            found = entry->order;
    return found;
}

bool UserSettings::setDateOrder(const QString& file, DateOrder order) {
    const QString path = QDir::fromNativeSeparators(absolute(file));
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        return false;
    // The key's lines are rebuilt as a whole: the others are copied in their order, and those for
    // this file are dropped, duplicates included.
    QStringList values;
    for (const QString& value : file_.values(QString::fromLatin1(DateOrderKey))) {
        const auto entry = dateOrderEntry(value);
        // Another file's choice, or a line that cannot be read, stays as it is.
        if (!entry || !samePath(entry->path, path))
            values << value;
    }
    // Added at the end, where dateOrderOf, which takes the last match, finds it. Order and path
    // are joined by the one blank at which dateOrderEntry splits them.
    values << FileDate::orderName(order) + QLatin1Char(' ') + QDir::toNativeSeparators(path);
    return file_.setValues(QString::fromLatin1(DateOrderKey), values);
}

QString UserSettings::surveyFolder() const {
    const QStringList values = file_.values(QString::fromLatin1(SurveyKey));
    // The last line counts when the key stands more than once, even if that line is empty.
    return values.isEmpty() ? QString() : values.last().trimmed();
}

bool UserSettings::setSurveyFolder(const QString& folder) {
    // A relative folder is stored as an absolute path, so it still names the same place when the
    // program starts elsewhere. An empty one stays empty and is passed on below as an empty list.
    const QString path = folder.isEmpty() ? QString() : QDir::toNativeSeparators(absolute(folder));
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
        return false;
    return file_.setValues(QString::fromLatin1(SurveyKey),
                           path.isEmpty() ? QStringList{} : QStringList{path});
}

std::optional<FileError> UserSettings::save() const {
    // Returns the load error again instead of saving, so a caller that ignored it in load meets it
    // here and the file on disk stays as it was.
    if (unreadable_)
        return unreadable_;
    return file_.save(path_);
}

} // namespace orma
