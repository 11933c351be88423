/*
 * Reads and writes the probe's factor file, a text of ten lines with fixed columns. Reading goes
 * through parseFile, which gathers the whole content before LoadFactors or ReadFactorFile changes
 * anything the caller holds. Writing checks the fields, builds the lines, parses them again as the
 * reader would, asks if wanted, writes, and then takes over the factors. The decimal mode passed
 * in has to match the system number format, because numbers are parsed in that format while the
 * file text is converted by the mode.
 */
#include "calibration/FactorFile.h"

#include "common/Dialogs.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace orma {

namespace {

constexpr int LineCount = 10;
constexpr int SerialLine = 2;
constexpr int DateLine = 3;
constexpr int FirstFactorLine = 7;
// Lines 2 and 3 hold their text only past this length; shorter ones keep the previous text.
constexpr qsizetype MinTextLineLength = 15;
constexpr qsizetype TextColumn = 20;
constexpr qsizetype FactorColumn = 28;
// A factor file is about 300 bytes; these bounds only keep a wrong file from filling memory
// or a field.
constexpr qint64 MaxFileBytes = 8LL * 1024 * 1024;
constexpr qsizetype MaxLineLength = 255;

// Names, language entries, labels and values share one index: 0 to 2 for x, y and z, 3 for the
// filter.
const char* const FactorNames[4] = {"range factor x", "range factor y", "range factor z",
                                    "filter factor"};
const int FactorNameEntries[4] = {304, 305, 306, 307};

QString labelOfFactorLine(int index) {
    static const char* const Labels[4] = {
        "Messbereich+Messfilter x : ", "Messbereich+Messfilter y : ", "Messbereich+Messfilter z : ",
        "Messbereich+Messfilter   : "};
    return QLatin1String(Labels[index]);
}

FileError errorAt(const QString& path, int line, const LangText& reason) {
    return FileError::at(QDir::toNativeSeparators(path), line, reason);
}

// Enough of a bad text to recognise it in a message, never a megabyte of it.
QString quoted(const QString& text) {
    constexpr qsizetype Shown = 40;
    if (text.size() <= Shown)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return QLatin1Char('"') + text.left(Shown) + QStringLiteral("...\"");
}

// Line breaks and NUL count as control characters; the tab is let through. The reader uses this to
// recognise binary files, the writer to check its fields.
bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\t'))
            return true;
    }
    return false;
}

// Kept apart so that the message can tell a number that is too large from a text that is no
// number.
enum class FactorProblem { None, NotANumber, OutOfRange };

// `value` is set only when the result is None. Group separators are rejected because a German
// format would otherwise read 1.234 as 1234.
FactorProblem parseFactor(const QString& text, float& value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    // toDouble fails on overflow too, and then says so with an infinite value.
    if (!ok)
        return std::isinf(v) ? FactorProblem::OutOfRange : FactorProblem::NotANumber;
    // Texts such as "inf" and "nan" convert without an error, but they are no usable factors.
    if (!std::isfinite(v))
        return FactorProblem::NotANumber;
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The test has to
    // come before the cast, which is undefined for a value out of range.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return FactorProblem::OutOfRange;
    value = static_cast<float>(v);
    return FactorProblem::None;
}

LangText factorName(int factor) {
    return LangText(FactorNameEntries[factor], QLatin1String(FactorNames[factor]));
}

// Blank text is tested before the problem itself: the parser reports it as NotANumber, and the
// message would then quote nothing but blanks.
LangText problemText(FactorProblem problem, int factor, const QString& text) {
    if (text.trimmed().isEmpty())
        return LangText(308, QStringLiteral("the %1 is empty"), {factorName(factor)});
    if (problem == FactorProblem::OutOfRange)
        return LangText(309, QStringLiteral("the %1 %2 is too large"),
                        {factorName(factor), quoted(text)});
    return LangText(310, QStringLiteral("the %1 %2 is not a number"),
                    {factorName(factor), quoted(text)});
}

// The reason goes in as an argument, so that it is translated along with the sentence around it.
LangText refused(const LangText& why) {
    return LangText(314, QStringLiteral("%1; nothing was written"), {why});
}

// A value line as the system reads it: its separators turned into the mode's own first.
QString valueTextForReading(const QString& line, DecimalModeValue mode) {
    // Mode 0 means a decimal comma, any other mode a point: in mode 0 "0.98" becomes "0,98". One
    // character replaces one, so the columns stay where they are.
    QString converted = line;
    if (mode == 0)
        converted.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        converted.replace(QLatin1Char(','), QLatin1Char('.'));
    // A line that ends before column 28 gives an empty text, which is then reported as an empty
    // factor.
    return converted.mid(FactorColumn - 1);
}

// Everything a factor file yields, gathered before anything is committed.
struct FileContent {
    std::optional<QString> serial; // absent: the line was too short to carry one
    std::optional<QString> date;
    // The value texts after the separator change, kept beside the parsed values so that the window
    // can show a factor with the digits the file has.
    QString valueTexts[4];
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

std::optional<FileError> parseFile(const QString& path, DecimalModeValue mode,
                                   FileContent& content) {
    const TextLines text = TextFile::read(path, MaxFileBytes);
    if (text.error)
        return text.error;
    const QStringList& lines = text.lines;

    for (int number = 1; number <= LineCount; ++number) {
        if (number > lines.size())
            return errorAt(
                path, number,
                LangText(311, QStringLiteral("the file ends before this line; a factor file has "
                                             "ten lines")));
        const QString& line = lines[number - 1];
        if (line.size() > MaxLineLength)
            return errorAt(path, number,
                           LangText(312,
                                    QStringLiteral("the line is too long (%1 characters); this "
                                                   "is not a factor file"),
                                    {QString::number(line.size())}));
        if (hasControlCharacter(line))
            return errorAt(path, number,
                           LangText(313, QStringLiteral("the line holds binary data; this is "
                                                        "not a factor file")));

        if (number == SerialLine || number == DateLine) {
            // A line of just the 19-character label counts as present and gives an empty text,
            // whereas one under 15 characters leaves the optional unset and so the caller's old
            // text in place.
            if (line.size() >= MinTextLineLength)
                (number == SerialLine ? content.serial : content.date) = line.mid(TextColumn - 1);
        } else if (number >= FirstFactorLine) {
            const int factor = number - FirstFactorLine;
            const QString valueText = valueTextForReading(line, mode);
            const FactorProblem problem = parseFactor(valueText, content.values[factor]);
            if (problem != FactorProblem::None)
                return errorAt(path, number, problemText(problem, factor, valueText));
            content.valueTexts[factor] = valueText;
        }
    }
    return std::nullopt;
}

// The optional must hold an error, since it is dereferenced without a test.
FactorFileResult failedWith(std::optional<FileError> error) {
    return FactorFileResult::failed(std::move(*error));
}

// Without a data folder the factor files have no place: a bare name would land in whatever
// folder the program was started from.
FactorFileResult noDataFolder() {
    return FactorFileResult::failed(
        FileError::at(QString(), 0, LangText(265, QStringLiteral("no data folder is set"))));
}

} // namespace

QString& CommaToPoint(QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

QString FactorFilePath(const QString& dataFolder, const QString& name) {
    return dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(name);
}

std::optional<float> ParseFactor(const QString& text) {
    float value = 0.0f;
    if (parseFactor(text, value) != FactorProblem::None)
        return std::nullopt;
    return value;
}

QString FactorText(float value) {
    // The shortest text that reads back as the same float: a window that shows a factor and
    // saves it unchanged must not shift it, as 7 rounded digits would.
    char buf[64];
    // to_chars writes no terminating zero, so the length comes from the end pointer. 64 characters
    // are more than the shortest form of any float needs.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    QString text = QString::fromLatin1(buf, end - buf);
    // to_chars writes a point whatever the locale; with the system's separator in its place
    // ParseFactor can read the text again.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

FactorFields FieldsFromFactors(const CalibrationFactors& factors) {
    FactorFields fields;
    fields.serial = factors.ProbeSerial;
    fields.date = factors.CalibDate;
    for (int i = 0; i < 3; ++i)
        fields.range[i] = FactorText(factors.RangeFactor[i]);
    fields.filter = FactorText(factors.FilterFactor);
    return fields;
}

QStringList FactorFileLines(const FactorFields& fields, DecimalModeValue mode, QDate today) {
    // Lines 9 and 10 are trimmed and 7 and 8 not, as factor files have always been written; the
    // reader ignores blanks around a number, so the factors are the same either way.
    QString values[4] = {fields.range[0], fields.range[1], fields.range[2].trimmed(),
                         fields.filter.trimmed()};
    QStringList lines{QStringLiteral("Kalibrierfaktoren fuer M-Feldaufzeichnung"),
                      QStringLiteral("Seriennummer     : ") + fields.serial.trimmed(),
                      QStringLiteral("Erstellungsdatum : ") +
                          today.toString(QStringLiteral("dd.MM.yyyy")),
                      QStringLiteral("Hersteller       : VELTRA"),
                      QString(47, QLatin1Char('_')),
                      QString()};
    for (int i = 0; i < 4; ++i) {
        // In mode 0 the file still gets a point: "0,98" is stored as "0.98", and
        // valueTextForReading turns it back. In other modes the text goes in unchanged.
        if (mode == 0)
            CommaToPoint(values[i]);
        lines << labelOfFactorLine(i) + values[i];
    }
    return lines;
}

FactorFileResult LoadFactors(const QString& path, CalibrationFactors& factors,
                             DecimalModeValue mode) {
    if (path.isEmpty())
        return noDataFolder();
    // Parsing into a local copy is what leaves `factors` untouched on failure. The working copies
    // FactorX to FactorFilter do not change here; they follow with UpdateFactors.
    FileContent content;
    if (auto error = parseFile(path, mode, content))
        return failedWith(std::move(error));
    if (content.serial)
        factors.ProbeSerial = *content.serial;
    if (content.date)
        factors.CalibDate = *content.date;
    for (int i = 0; i < 3; ++i)
        factors.RangeFactor[i] = content.values[i];
    factors.FilterFactor = content.values[3];
    factors.Uncalibrated = false;
    return {};
}

FactorFileResult ReadFactorFile(const QString& path, FactorFields& fields,
                                CalibrationFactors& factors, DecimalModeValue mode) {
    if (path.isEmpty())
        return noDataFolder();
    FileContent content;
    if (auto error = parseFile(path, mode, content))
        return failedWith(std::move(error));
    // An absent serial or date keeps what the field already shows.
    if (content.serial)
        fields.serial = *content.serial;
    if (content.date)
        fields.date = *content.date;
    for (int i = 0; i < 3; ++i) {
        fields.range[i] = content.valueTexts[i];
        factors.RangeFactor[i] = content.values[i];
    }
    fields.filter = content.valueTexts[3];
    factors.FilterFactor = content.values[3];
    // Taken from the fields rather than from the file content, so that factors and window agree
    // even when the file's line was too short to carry a text.
    factors.ProbeSerial = fields.serial;
    factors.CalibDate = fields.date;
    factors.Uncalibrated = false;
    return {};
}

// Any answer other than OK, such as a closed dialog, counts as a refusal.
bool ConfirmReplaceFactorFile(Dialogs& dialogs, const ReplaceQuestion& question) {
    return dialogs.ask(question.title, question.text, Dialogs::Icon::Exclamation,
                       Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok;
}

// Everything that can be checked without touching the disk comes before the question, so the user
// is not asked about a write that would be refused. ProbeSerial and CalibDate stay as they are.
FactorFileResult WriteFactorFile(const QString& path, const FactorFields& fields,
                                 CalibrationFactors& factors, DecimalModeValue mode, QDate today,
                                 Dialogs* ask, const ReplaceQuestion& question) {
    if (path.isEmpty())
        return noDataFolder();
    const QString texts[4] = {fields.range[0], fields.range[1], fields.range[2], fields.filter};
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A line break in a field would split the file's lines and damage it.
    if (hasControlCharacter(fields.serial))
        return FactorFileResult::failed(errorAt(
            path, 0,
            refused(LangText(315, QStringLiteral("the serial number %1 holds control characters"),
                             {quoted(fields.serial)}))));
    for (int i = 0; i < 4; ++i) {
        if (hasControlCharacter(texts[i]))
            return FactorFileResult::failed(
                errorAt(path, 0, refused(problemText(FactorProblem::NotANumber, i, texts[i]))));
        const FactorProblem problem = parseFactor(texts[i], values[i]);
        if (problem != FactorProblem::None)
            return FactorFileResult::failed(
                errorAt(path, 0, refused(problemText(problem, i, texts[i]))));
    }
    const QStringList lines = FactorFileLines(fields, mode, today);
    // The file must give back what the fields say; this fails only when the decimal mode does not
    // match the system number format.
    for (int i = 0; i < 4; ++i) {
        // For example, mode 0 on a system with a decimal point: "0.98" is written as it is, read
        // back as "0,98" and rejected. A whole number such as 2 has no separator and passes in
        // either mode. The exact comparison works because equal texts parse to equal floats.
        float readBack = 0.0f;
        const QString valueText = valueTextForReading(lines[FirstFactorLine - 1 + i], mode);
        if (parseFactor(valueText, readBack) != FactorProblem::None || readBack != values[i])
            return FactorFileResult::failed(
                errorAt(path, 0,
                        refused(LangText(316,
                                         QStringLiteral("the %1 %2 would not read back from the "
                                                        "file"),
                                         {factorName(i), quoted(texts[i])}))));
    }

    // A null `ask` skips the question and replaces an existing file directly.
    if (ask && !ConfirmReplaceFactorFile(*ask, question))
        return {FactorFileResult::Status::Cancelled, std::nullopt};
    if (auto error = TextFile::write(path, lines))
        return failedWith(std::move(error));
    // Reached only after the write succeeded, so a failed or cancelled write leaves the factors in
    // memory as they were.
    for (int i = 0; i < 3; ++i)
        factors.RangeFactor[i] = values[i];
    factors.FilterFactor = values[3];
    factors.Uncalibrated = false;
    return {};
}

// This takes care of the file alone; the factors in memory change only when it is read afterwards.
FactorFileResult EnsureCurrentFactorFile(const QString& dataFolder, QDate today) {
    if (dataFolder.isEmpty())
        return noDataFolder();
    const QString path = FactorFilePath(dataFolder, CurrentFactorFileName);
    if (QFileInfo::exists(path))
        return {};
    FactorFields demo;
    demo.serial = QStringLiteral("DEMO");
    for (QString& range : demo.range)
        range = QStringLiteral("1");
    demo.filter = QStringLiteral("1");
    // The text "1" has no decimal separator, so the file reads the same in either mode and the
    // mode passed here makes no difference.
    if (auto error = TextFile::write(path, FactorFileLines(demo, 1, today)))
        return failedWith(std::move(error));
    return {};
}

} // namespace orma
