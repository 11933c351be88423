#include "grid/GridFile.h"

#include "base/AppHelpers.h"
#include "base/MeasurementSettings.h"
#include "common/NumberText.h"
#include "common/TextFile.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

namespace orma {

namespace {

const QString Rule = QStringLiteral("-----------");
const QChar Tab = QLatin1Char('\t');

constexpr int FirstPointLine = 11;
constexpr int SettingsLineNumber = 22;

// A line break inside a note would split the file's lines; it is kept as a blank.
QString oneLine(QString text) {
    // The pair has to go first: otherwise CR and LF would be replaced one by one and leave two
    // blanks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Only the first TAB separates label and value, so a TAB typed into a note survives reading. A
// line without any TAB is taken whole.
QString afterFirstTab(const QString& line) {
    const qsizetype tab = line.indexOf(Tab);
    return tab < 0 ? line : line.mid(tab + 1);
}

// Makes a file written with either decimal separator readable in the current mode: "48.2" becomes
// "48,2" in mode 0, and "48,2" becomes "48.2" in the others. OVERFL holds neither character and
// passes unchanged.
QString withSeparator(QString text, DecimalModeValue mode) {
    if (mode == 0)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

FileError errorAt(const QString& path, int line, const LangText& reason) {
    return FileError::at(QDir::toNativeSeparators(path), line, reason);
}

} // namespace

// The counts are taken from the entry lists themselves, so the index limits in parseSettingsLine()
// follow any change to those lists.
GridFile::ListSizes GridFile::mainWindowLists(const AppState& app) {
    return {static_cast<int>(PortKindEntries().size()), static_cast<int>(RangeEntries().size()),
            static_cast<int>(FilterEntries(app).size()),
            static_cast<int>(IntervalEntries(app).size()),
            static_cast<int>(DurationEntries(app).size())};
}

// The third number is a constant 0, whatever s.unused holds, so a value read from a file is not
// carried into the next one.
QString GridFile::settingsLine(const GridSettings& s) {
    return numberText(s.portKind) + numberText(s.range) + numberText(0) + numberText(s.filter) +
           numberText(s.interval) + numberText(s.duration) + s.letter;
}

QStringList GridFile::compose(const GridFileContent& c, const Texts& T) {
    QStringList lines;
    lines << T(107) + Tab + T(108);
    // An empty date is written as one blank, and parse() returns that blank rather than an empty
    // text.
    lines << T(110) + Tab + (c.note.date.isEmpty() ? QStringLiteral(" ") : oneLine(c.note.date));
    lines << T(111) + Tab + oneLine(c.note.location);
    lines << T(112) + Tab + oneLine(c.note.operatorName);
    lines << T(113) + Tab + oneLine(c.note.comment);
    lines << Rule;
    lines << T(114) + Tab + oneLine(c.rangeText.trimmed());
    lines << T(115) + Tab + oneLine(c.filterText.trimmed());
    lines << Rule;
    lines << T(116) + Tab + T(92) + Tab + T(93) + Tab + T(94) + Tab + T(95);
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        QString line = T(117) + QString::number(k) + QLatin1Char(' ');
        // Each value is preceded by its TAB, which gives the four TABs per line that parse()
        // demands, even when the texts are empty.
        for (int row = 0; row < GridTable::RowCount; ++row)
            line += Tab + oneLine(c.values.text(row, k));
        lines << line;
    }
    lines << Rule;
    lines << QStringLiteral("Grundeinstellungen");
    lines << settingsLine(c.settings);
    return lines;
}

// No name is contained in another, because the blank follows a different number of zeros: "20000
// nT" does not match "2000 nT". Digits in front are not checked, so "12000 nT" would give index 1.
std::optional<int> GridFile::rangeIndexIn(const QString& line) {
    std::optional<int> found;
    const QString names[3] = {QStringLiteral("20000 nT"), QStringLiteral("2000 nT"),
                              QStringLiteral("200 nT")};
    for (int i = 0; i < 3; ++i)
        if (line.contains(names[i], Qt::CaseInsensitive))
            found = i;
    return found;
}

std::optional<int> GridFile::filterIndexIn(const QString& line, const QString& fourthFilterName) {
    std::optional<int> found;
    const QString names[4] = {QStringLiteral("BP 16.7 Hz"), QStringLiteral("HP 50 Hz"),
                              QStringLiteral("HP 2 kHz"), fourthFilterName.trimmed()};
    // An empty fourth name has to be skipped: every line contains the empty text, so index 3 would
    // be found each time.
    for (int i = 0; i < 4; ++i)
        if (!names[i].isEmpty() && line.contains(names[i], Qt::CaseInsensitive))
            found = i;
    return found;
}

// Splits on runs of blanks, commas and TABs, then checks count, numbers, list indexes and letter
// in that order. Settings are assigned only after the last check, so on a problem the caller's
// values stay untouched. Items after the seventh are ignored.
LangText GridFile::parseSettingsLine(const QString& line, const ListSizes& lists,
                                     GridSettings& settings) {
    static const QRegularExpression separators(QStringLiteral("[ ,\\t]+"));
    const QStringList items = line.split(separators, Qt::SkipEmptyParts);
    if (items.size() < 7)
        return LangText(289, QStringLiteral("the settings line needs seven items, it holds %1"),
                        {QString::number(items.size())});
    int values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = items[i].toInt(&ok);
        if (!ok)
            return LangText(
                290, QStringLiteral("item %1 of the settings line is not a whole number: \"%2\""),
                {QString::number(i + 1), items[i].left(20)});
    }
    // Item 2, the unused number, has no entry here: it must be a whole number but may have any
    // value. The others must lie from 0 to size - 1, so a list of three ranges accepts 0, 1 and 2.
    const struct {
        int item;
        int size;
        int nameEntry;
        const char* list;
    } checks[5] = {{0, lists.portKinds, 292, "port kind"},
                   {1, lists.ranges, 293, "range"},
                   {3, lists.filters, 294, "filter"},
                   {4, lists.intervals, 295, "interval"},
                   {5, lists.durations, 296, "duration"}};
    for (const auto& c : checks)
        if (values[c.item] < 0 || values[c.item] >= c.size)
            return LangText(
                291, QStringLiteral("the %1 list has no entry %2"),
                {LangText(c.nameEntry, QLatin1String(c.list)), QString::number(values[c.item])});
    // A small letter is accepted and stored as a capital, so "x" gives X.
    const QString letter = items[6].toUpper();
    if (letter.size() != 1 || !QStringLiteral("GXYZK").contains(letter[0]))
        return LangText(297,
                        QStringLiteral("the quantity letter must be G, X, Y, Z or K, not \"%1\""),
                        {items[6].left(20)});
    settings = {values[0], values[1], values[2], values[3], values[4], values[5], letter[0]};
    return {};
}

GridFileRead GridFile::parse(const QStringList& lines, const QString& path,
                             const ReadOptions& options) {
    GridFileRead result;
    GridFileContent& c = result.content;
    // The reset discards whatever was already filled in, so an error never comes with half a
    // table. The reference c stays valid, since result is assigned to and not replaced by another
    // object.
    const auto fail = [&](int line, const LangText& reason) {
        result = GridFileRead{};
        result.error = errorAt(path, line, reason);
        return result;
    };

    // All 22 lines are confirmed to exist before any is used, which is what lets line(n) index
    // without a check. Lines after the 22nd are ignored.
    for (int n = 1; n <= LineCount; ++n) {
        if (n > lines.size())
            return fail(n, n == 1 ? LangText(298, QStringLiteral("the file is empty; a grid file "
                                                                 "has 22 lines"))
                                  : LangText(299,
                                             QStringLiteral("the file ends after line %1; a grid "
                                                            "file has 22 lines"),
                                             {QString::number(n - 1)}));
        if (lines[n - 1].size() > MaxLineLength)
            return fail(n, LangText(300, QStringLiteral("the line is longer than %1 characters"),
                                    {QString::number(MaxLineLength)}));
    }
    const auto line = [&](int n) -> const QString& { return lines[n - 1]; };

    c.note.date = afterFirstTab(line(2));
    c.note.location = afterFirstTab(line(3));
    c.note.operatorName = afterFirstTab(line(4));
    c.note.comment = afterFirstTab(line(5));
    c.rangeText = afterFirstTab(line(7));
    c.filterText = afterFirstTab(line(8));
    result.rangeFound = rangeIndexIn(line(7));
    result.filterFound = filterIndexIn(line(8), options.fourthFilterName);

    // The settings line is read first for the range it names, when line 7 names none; its
    // problems are told after those of the point lines above it.
    GridSettings settings;
    const LangText settingsProblem =
        parseSettingsLine(line(SettingsLineNumber), options.lists, settings);
    const int fullScale = MeasurementSettings::fullScaleOf(
        result.rangeFound.value_or(settingsProblem.isEmpty() ? settings.range : 0));
    // Readings beyond ten times the full scale cannot come from the probe: such a file is not
    // one the program wrote, and its numbers are not shown as if they were field values.
    const double limit = 10.0 * (fullScale > 0 ? fullScale : 20000);

    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        const int n = FirstPointLine + k - 1;
        const QString& text = line(n);
        qsizetype tabs[4];
        qsizetype from = 0;
        // Finds the four TABs from left to right. With the first at position 9 and the second at
        // 14, the resultant is the 4 characters from position 10. Text before the first TAB is the
        // label and is skipped; a fifth TAB would stay in the last value.
        for (qsizetype& tab : tabs) {
            tab = text.indexOf(Tab, from);
            if (tab < 0)
                return fail(n, LangText(301, QStringLiteral("the line of point %1 needs four TABs"),
                                        {QString::number(k)}));
            from = tab + 1;
        }
        const QString parts[4] = {text.mid(tabs[0] + 1, tabs[1] - tabs[0] - 1),
                                  text.mid(tabs[1] + 1, tabs[2] - tabs[1] - 1),
                                  text.mid(tabs[2] + 1, tabs[3] - tabs[2] - 1),
                                  text.mid(tabs[3] + 1)};
        for (int row = 0; row < GridTable::RowCount; ++row) {
            if (parts[row].size() > MaxValueLength)
                return fail(n, LangText(302,
                                        QStringLiteral("a value of point %1 is longer than %2 "
                                                       "characters"),
                                        {QString::number(k), QString::number(MaxValueLength)}));
            const QString value = withSeparator(parts[row], options.decimalMode);
            // "OVERFL" and an empty text (a point not captured) are read as they stand.
            if (!value.isEmpty() && value != GridTable::Overflow) {
                const std::optional<double> number =
                    GridTable::numberOf(value, options.decimalMode);
                if (!number)
                    return fail(n, LangText(790,
                                            QStringLiteral("a value of point %1 is not a number: "
                                                           "\"%2\""),
                                            {QString::number(k), value}));
                // The sign does not matter and the limit itself still passes: with a full scale of
                // 2000, both 20000 and -20000 are accepted and 20001 is refused.
                if (std::fabs(*number) > limit)
                    return fail(n, LangText(791,
                                            QStringLiteral("a value of point %1, %2, lies beyond "
                                                           "ten times the range of %3 nT"),
                                            {QString::number(k), value.trimmed(),
                                             QString::number(fullScale)}));
            }
            c.values.setText(row, k, value);
        }
    }

    // Reported only now, so that a file with faults in both places names the earlier line.
    if (!settingsProblem.isEmpty())
        return fail(SettingsLineNumber, settingsProblem);
    c.settings = settings;
    return result;
}

std::optional<FileError> GridFile::write(const QString& path, const GridFileContent& content,
                                         const Texts& T) {
    return TextFile::write(path, compose(content, T));
}

GridFileRead GridFile::read(const QString& path, const ReadOptions& options) {
    // A grid file is a few hundred bytes; anything near this is not one.
    constexpr qint64 MaxBytes = 4LL * 1024 * 1024;
    // A failed read returns its own error with empty content, and parse() is not called.
    const TextLines text = TextFile::read(path, MaxBytes);
    if (!text.ok()) {
        GridFileRead result;
        result.error = text.error;
        return result;
    }
    return parse(text.lines, path, options);
}

QString GridFile::pictureName(const QString& gridPath, QChar letter) {
    // Only the file name loses its extension: the picture stays in the grid file's folder,
    // whatever the folder names or the file name's length.
    const qsizetype slash =
        std::max(gridPath.lastIndexOf(QLatin1Char('/')), gridPath.lastIndexOf(QLatin1Char('\\')));
    // A dot counts only behind the first character of the file name. "data/map.txt" with letter X
    // gives "data/map_3x3_X.bmp", while the dot in "a.b/map" belongs to the folder and the one in
    // "data/.map" starts the name, so both paths stay whole.
    const qsizetype dot = gridPath.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash + 1 ? gridPath.left(dot) : gridPath;
    return base + QStringLiteral("_3x3_") + letter + QStringLiteral(".bmp");
}

} // namespace orma
