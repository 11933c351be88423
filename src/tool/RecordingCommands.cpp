/*
 * Runs the three recording commands: a summary of the file, its export as CSV, and its statistics.
 * Each checks its arguments before a file is opened, then reads the whole recording into a
 * SampleBuffer through readRecording() and gives up if that fails. The CSV and the statistics also
 * take in the marks of filled seconds through readGaps(), which may go on without them. Results go
 * to out and messages to err, so piped output stays free of them. The two states are built once:
 * the German one for reading files and for CSV heads, the English one for class names.
 */
#include "tool/RecordingCommands.h"

#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "base/UserTexts.h"
#include "common/FileDate.h"
#include "common/LocaleNumbers.h"
#include "recording/ByteFile.h"
#include "recording/OutputTarget.h"
#include "recording/RecordingCsv.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingGaps.h"
#include "recording/RecordingStatistics.h"
#include "tool/BreakdownOutput.h"
#include "tool/JsonText.h"
#include "tool/LimitsOption.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <optional>

namespace orma {

namespace {

// The same three codes as in GridCommands; a change must be made in both places.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

const char* const InfoUsage = "usage: orma-tool recording-info FILE";
const char* const CsvUsage =
    "usage: orma-tool recording-csv FILE [-o OUT] [--separator ,|;] [--date-order dmy|mdy]";
// The options listed here and in commands() say the same and must be changed together.
const char* const StatsUsage =
    "usage: orma-tool recording-stats FILE [--limit NT] [--limits none|bio|epi|swiss|NT] "
    "[--night HH:MM-HH:MM] [--json] [--without-filled]";

// The tool's own language, as its other output: the names of the limit classes.
const AppState& englishState() {
    // LanguageIndex goes with the text table: 1 is set beside the English texts, while
    // builtinState() leaves it at its default beside the German ones.
    static const AppState state = [] {
        AppState s;
        ActivateLanguage(builtinEnglishTexts(), s.TextTable);
        s.LanguageIndex = 1;
        return s;
    }();
    return state;
}

// The program's built-in texts: CSV heads and the name of the broadband filter.
const AppState& builtinState() {
    static const AppState state = [] {
        AppState s;
        ActivateLanguage(builtinGermanTexts(), s.TextTable);
        return s;
    }();
    return state;
}

// The marks of filled seconds beside the recording. Damaged ones cost only the marks, as in the
// window: the command goes on without them and says so, unless they are needed (`needed`).
bool readGaps(const QString& command, const QString& path, int samples, bool needed,
              QList<FilledSpan>& gaps, QTextStream& err) {
    // gaps is filled before the error is looked at, so the caller gets what was read whichever way
    // this ends. With needed false the result is true in both cases; with needed true a damaged
    // file gives false after one line of error.
    const RecordingGapsRead read = RecordingGaps::read(path, samples);
    gaps = read.spans;
    if (!read.error)
        return true;
    err << command << ": " << describe(*read.error, builtinEnglishTexts()) << Qt::endl;
    if (needed)
        return false;
    err << command << ": going on without the marks of filled seconds; they count as readings"
        << Qt::endl;
    return true;
}

// A damaged file is refused as a whole: a report or a CSV of part of a recording would pass
// for all of it.
bool readRecording(const QString& command, const QString& path, SampleBuffer& samples,
                   RecordingFileRead& read, QTextStream& err) {
    // samples and read are filled for the caller, who may use them when this returns true. The
    // broadband name comes from the German texts, the messages from the English ones.
    read = RecordingFile::read(path, samples, RecordingFile::broadbandNames(builtinState().T(19)));
    if (read.ok())
        return true;
    err << command << ": " << describe(*read.error, builtinEnglishTexts()) << Qt::endl;
    // The count means something once the header was read; before that the error alone is printed.
    if (read.headerRead)
        err << command << ": the file is damaged; " << read.samples
            << " samples before that line could be read" << Qt::endl;
    return false;
}

// One decimal for the tables, for medians as well as means: 41.68 gives "41.7".
QString mean(double value) {
    return QString::number(value, 'f', 1);
}

// The brace opened here is not closed: stats() appends BreakdownOutput::json(), which starts with
// a comma, and then the closing brace. On its own the text is not valid JSON.
QString statsJson(const RecordingStatistics::Summary& s) {
    QString json = QStringLiteral("{\"samples\": %1, \"seconds\": %2, \"limit_nT\": %3")
                       .arg(s.samples)
                       .arg(s.seconds)
                       .arg(JsonText::numberOrNull(s.limit));
    // The names follow the order of s.components, E at 0 and Z at 3; the keys come out in that
    // order too.
    const char* const names[4] = {"E", "X", "Y", "Z"};
    for (std::size_t k = 0; k < 4; ++k) {
        const RecordingStatistics::Component& c = s.components[k];
        json += QStringLiteral(", \"%1\": ").arg(QLatin1String(names[k]));
        // Without samples the whole component is null, unlike the E object of night and day, which
        // keeps its keys with null in them.
        if (s.samples == 0) {
            json += QStringLiteral("null");
            continue;
        }
        json += QStringLiteral("{\"min\": %1, \"max\": %2, \"mean\": %3, \"median\": %4, "
                               "\"p95\": %5}")
                    .arg(c.minimum)
                    .arg(c.maximum)
                    .arg(JsonText::number(c.mean), JsonText::number(c.median))
                    .arg(c.percentile95);
    }
    // Both are null when the summary has no value for them, so "not counted" can be told from 0
    // seconds.
    json += QStringLiteral(", \"E_seconds_above_limit\": %1, \"E_share_above_limit\": %2")
                .arg(JsonText::numberOrNull(s.secondsAbove), JsonText::numberOrNull(s.shareAbove));
    json += QStringLiteral(", \"filled_seconds\": %1, \"filled_left_out\": %2")
                .arg(s.filled)
                .arg(s.filledLeftOut ? QStringLiteral("true") : QStringLiteral("false"));
    return json;
}

void statsTable(const RecordingStatistics::Summary& s, QTextStream& out) {
    out << "Samples:     " << s.samples << "\n";
    out << "Seconds:     " << s.seconds << "\n";
    // A recording without filled seconds skips this line; the JSON gives the count even at 0.
    if (s.filled > 0)
        out << "Filled:      " << s.filled << " s (last value repeated; "
            << (s.filledLeftOut ? "left out" : "counted") << ")\n";
    out << "Limit:       "
        << (s.limit ? JsonText::number(*s.limit) + QStringLiteral(" nT") : "none") << "\n";
    if (s.samples > 0) {
        // Labels in the order of s.components. Each is padded to 8, the width of the blank before
        // the heads, and the five figures take 12 each, 68 characters in all.
        const char* const names[4] = {"E [nT]", "X [nT]", "Y [nT]", "Z [nT]"};
        out << "\n" << QString(8, QLatin1Char(' '));
        for (const char* head : {"Minimum", "Maximum", "Mean", "Median", "P95"})
            out << QString::fromLatin1(head).rightJustified(12);
        out << "\n";
        for (std::size_t k = 0; k < 4; ++k) {
            const RecordingStatistics::Component& c = s.components[k];
            out << QString::fromLatin1(names[k]).leftJustified(8)
                << QString::number(c.minimum).rightJustified(12)
                << QString::number(c.maximum).rightJustified(12) << mean(c.mean).rightJustified(12)
                << mean(c.median).rightJustified(12)
                << QString::number(c.percentile95).rightJustified(12) << "\n";
        }
    }
    // The share is a fraction, so 0.125 is multiplied to print "12.5 %". Both optionals are tested
    // because both are dereferenced.
    if (s.secondsAbove && s.shareAbove)
        out << "\nE above the limit: " << *s.secondsAbove << " s ("
            << QString::number(*s.shareAbove * 100.0, 'f', 1) << " % of the samples)\n";
    out.flush();
}

} // namespace

QList<ToolCommand> RecordingCommands::commands() {
    return {
        {QStringLiteral("recording-info"), QStringLiteral("FILE"),
         QStringLiteral("print the header, the sample count and the minimum, maximum and mean of "
                        "E, X, Y, Z of a recording file"),
         &info},
        {QStringLiteral("recording-csv"),
         QStringLiteral("FILE [-o OUT] [--separator ,|;] [--date-order dmy|mdy]"),
         QStringLiteral("write a recording file as CSV (UTF-8), to OUT or to standard output, "
                        "with its events and a column marking filled seconds; --date-order says "
                        "whether a start such as 3/5/2026 is day first (dmy) or month first "
                        "(mdy)"),
         &csv},
        {QStringLiteral("recording-stats"),
         QStringLiteral("FILE [--limit NT] [--limits none|bio|epi|swiss|NT] "
                        "[--night HH:MM-HH:MM] [--json] [--without-filled]"),
         QStringLiteral(
             "print minimum, maximum, mean, median and 95th percentile (nearest rank) of "
             "E, X, Y, Z, the time E stood strictly above the limit and the seconds filled with "
             "the last value; --without-filled leaves those out of the figures. Then the time "
             "in each class of the --limits set, E hour by hour, and E in the night (22:00-06:00 "
             "or --night) and the day. The limit is --limit, else the set's lowest mark"),
         &stats},
    };
}

int RecordingCommands::info(const QStringList& args, QTextStream& out, QTextStream& err) {
    // A name that starts with a dash is taken for an option and refused; such a file can be given
    // as ./-name.
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << InfoUsage << Qt::endl;
        return Usage;
    }
    SampleBuffer samples;
    RecordingFileRead read;
    if (!readRecording(QStringLiteral("recording-info"), args[0], samples, read, err))
        return Failed;
    const RecordingHeader& h = read.header;
    out << "File:        " << QDir::toNativeSeparators(args[0]) << "\n";
    out << "Title:       " << h.title.trimmed() << "\n";
    out << "Start:       " << h.start.trimmed() << "\n";
    out << "Duration:    " << h.elapsed.trimmed() << "\n";
    out << "Operator:    " << h.operatorName << "\n";
    out << "Location:    " << h.location << "\n";
    out << "Comment:     " << h.comment << "\n";
    out << "Range:       " << h.range.trimmed() << "\n";
    out << "Filter:      " << h.filter.trimmed() << "\n";
    out << "Chart width: " << h.chartCapacity << " samples\n";
    out << "Samples:     " << read.samples;
    // An empty recording has no first or last sample, so the clock span is printed from one sample
    // on; with one sample both ends are the same.
    if (read.samples > 0)
        out << " (" << RecordingFormat::clockText(samples.at(0).Time) << " to "
            << RecordingFormat::clockText(samples.at(read.samples - 1).Time) << ")";
    out << "\n";
    if (read.samples > 0) {
        // These figures cover filled seconds too, since this command does not read the marks.
        const RecordingStatistics::Components stats =
            RecordingStatistics::of(samples, read.samples);
        const char* const names[4] = {"E [nT]", "X [nT]", "Y [nT]", "Z [nT]"};
        out << "\n"
            << QString(8, QLatin1Char(' ')) << QStringLiteral("Minimum").rightJustified(12)
            << QStringLiteral("Maximum").rightJustified(12)
            << QStringLiteral("Mean").rightJustified(14) << "\n";
        for (std::size_t k = 0; k < 4; ++k)
            out << QString::fromLatin1(names[k]).leftJustified(8)
                << QString::number(stats[k].minimum).rightJustified(12)
                << QString::number(stats[k].maximum).rightJustified(12)
                << mean(stats[k].mean).rightJustified(14) << "\n";
    }
    out.flush();
    return Done;
}

// With -o the CSV goes to the file and the closing line to err; without it the CSV alone goes to
// out. Events and marks are both read from files beside the recording, but they fail differently:
// damaged events end the command, damaged marks cost a message.
int RecordingCommands::csv(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption outputOption(QStringLiteral("o"), QStringLiteral("CSV file"),
                                          QStringLiteral("file"));
    const QCommandLineOption separatorOption(QStringLiteral("separator"),
                                             QStringLiteral("field separator , or ;"),
                                             QStringLiteral("char"));
    const QCommandLineOption orderOption(QStringLiteral("date-order"),
                                         QStringLiteral("day and month of the start: dmy or mdy"),
                                         QStringLiteral("order"));
    parser.addOptions({outputOption, separatorOption, orderOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("recording file"));
    if (!parser.parse(QStringList{QStringLiteral("recording-csv")} + args)) {
        err << "recording-csv: " << parser.errorText() << Qt::endl;
        return Usage;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        err << CsvUsage << Qt::endl;
        return Usage;
    }
    // The system's decimal comma asks for ";", as the recording window exports.
    QChar separator = RecordingCsv::separatorFor(decimalModeFromLocale(1));
    // An explicit --separator wins over the system's choice. The exact comparison also makes sure
    // that s[0] below exists.
    if (parser.isSet(separatorOption)) {
        const QString s = parser.value(separatorOption);
        if (s != QLatin1String(",") && s != QLatin1String(";")) {
            err << "recording-csv: --separator takes \",\" or \";\", not \"" << s << "\""
                << Qt::endl;
            return Usage;
        }
        separator = s[0];
    }
    // Left empty without --date-order, so FileDate has to date the start from its text alone. A
    // start such as 3/5/2026 is 3 May with dmy and 5 March with mdy.
    std::optional<DateOrder> order;
    if (parser.isSet(orderOption)) {
        order = FileDate::orderNamed(parser.value(orderOption));
        if (!order) {
            err << "recording-csv: --date-order takes dmy or mdy, not \""
                << parser.value(orderOption) << "\"" << Qt::endl;
            return Usage;
        }
    }

    SampleBuffer samples;
    RecordingFileRead read;
    if (!readRecording(QStringLiteral("recording-csv"), files[0], samples, read, err))
        return Failed;
    // The rows are composed from a real date, so a start that cannot be dated ends the command
    // before anything is written.
    const std::optional<QDate> start = FileDate::read(read.header.start).date(order);
    if (!start) {
        err << "recording-csv: "
            << describe(
                   RecordingCsv::undated(QDir::toNativeSeparators(files[0]), read.header.start),
                   builtinEnglishTexts())
            << Qt::endl;
        return Failed;
    }
    // The events beside the recording fill a sixth column and the filled seconds a seventh, as
    // in the window's export.
    const RecordingEventsRead events = RecordingEvents::read(files[0], read.samples);
    if (events.error) {
        err << "recording-csv: " << describe(*events.error, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    QList<FilledSpan> gaps;
    // The result can be ignored: with needed false readGaps() returns true either way.
    readGaps(QStringLiteral("recording-csv"), files[0], read.samples, false, gaps, err);
    // heads() and compose() get the same events and gaps, so the head row and the data rows agree
    // on the extra columns.
    const QByteArray csv =
        RecordingCsv::compose(RecordingCsv::heads(builtinState(), events.events, gaps), samples,
                              read.samples, *start, separator, events.events, gaps);
    // sliced(3) skips the mark's three UTF-8 bytes, and the single character written first puts it
    // back, so it appears once.
    if (!parser.isSet(outputOption)) {
        // Decoding drops the byte-order mark; the stream writes UTF-8, the mark included.
        out << QChar(QChar::ByteOrderMark) << QString::fromUtf8(QByteArrayView(csv).sliced(3));
        out.flush();
        return Done;
    }
    const QString output = parser.value(outputOption);
    // The recording and its events are what the CSV is made from; neither, nor any other
    // measurement, nor a device or a pipe, is replaced by it.
    if (const auto refused =
            OutputTarget::refusal(output,
                                  {files[0], RecordingEvents::sidecarPath(files[0]),
                                   RecordingGaps::sidecarPath(files[0])},
                                  builtinState())) {
        err << "recording-csv: " << describe(*refused, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    // Reached after the refusal check, so the path is none of the three sources.
    if (const auto error = ByteFile::write(output, csv)) {
        err << "recording-csv: " << describe(*error, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    // Goes to err so that out stays empty when the CSV went to a file.
    err << QDir::toNativeSeparators(output) << ": " << read.samples << " samples" << Qt::endl;
    return Done;
}

// The options are settled before the recording is read, so a wrong one returns Usage even if the
// file does not exist. The limit, the marks and the choice about filled seconds then go alike into
// the summary and the breakdown, which is why their figures fit together.
int RecordingCommands::stats(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption limitOption(QStringLiteral("limit"), QStringLiteral("limit in nT"),
                                         QStringLiteral("nT"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("one JSON object"));
    const QCommandLineOption withoutFilledOption(
        QStringLiteral("without-filled"),
        QStringLiteral("leave the seconds filled with the last value out of the figures"));
    const QCommandLineOption limitsOption(QStringLiteral("limits"), QStringLiteral("limit set"),
                                          QStringLiteral("set"));
    const QCommandLineOption nightOption(
        QStringLiteral("night"), QStringLiteral("the night, HH:MM-HH:MM"), QStringLiteral("span"));
    parser.addOptions({limitOption, limitsOption, nightOption, jsonOption, withoutFilledOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("recording file"));
    if (!parser.parse(QStringList{QStringLiteral("recording-stats")} + args)) {
        err << "recording-stats: " << parser.errorText() << Qt::endl;
        return Usage;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        err << StatsUsage << Qt::endl;
        return Usage;
    }
    // An empty limit means that no limit was set, which differs from a limit of 0 nT.
    std::optional<double> limit;
    if (parser.isSet(limitOption)) {
        bool ok = false;
        const double value = parser.value(limitOption).toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0.0) {
            err << "recording-stats: --limit takes a field strength in nT (0 or more), not \""
                << parser.value(limitOption) << "\"" << Qt::endl;
            return Usage;
        }
        limit = value;
    }
    LimitChoice limits;
    if (parser.isSet(limitsOption)) {
        const auto chosen = LimitsOption::parse(parser.value(limitsOption));
        if (!chosen) {
            err << "recording-stats: --limits takes " << LimitsOption::accepted() << ", not \""
                << parser.value(limitsOption) << "\"" << Qt::endl;
            return Usage;
        }
        // Given "--limits bio --limit 50", the classes follow bio while the time above is counted
        // against 50 nT.
        limits = *chosen;
        // The set's lowest mark, as the window counts the time above; --limit still decides.
        if (!limit)
            limit = FieldLimits::activeLimit(limits);
    }
    // Keeps its default when --night is missing; the help text names it as 22:00-06:00.
    NightSpan night;
    if (parser.isSet(nightOption)) {
        const auto span = NightSpan::parse(parser.value(nightOption));
        if (!span) {
            err << "recording-stats: --night takes a span of the clock as HH:MM-HH:MM, such as "
                   "22:00-06:00, not \""
                << parser.value(nightOption) << "\"" << Qt::endl;
            return Usage;
        }
        night = *span;
    }

    SampleBuffer samples;
    RecordingFileRead read;
    if (!readRecording(QStringLiteral("recording-stats"), files[0], samples, read, err))
        return Failed;
    // Left out on request, the filled seconds must be known: damaged marks end the command.
    const bool withoutFilled = parser.isSet(withoutFilledOption);
    QList<FilledSpan> gaps;
    if (!readGaps(QStringLiteral("recording-stats"), files[0], read.samples, withoutFilled, gaps,
                  err))
        return Failed;
    // Both calls take the range from 0 to read.samples, the whole recording. The last argument
    // says whether filled seconds count, hence the negation; if the two calls differed, the
    // summary and the parts of the day would rest on different samples.
    const RecordingStatistics::Summary summary =
        RecordingStatistics::summarize(samples, 0, read.samples, limit, gaps, !withoutFilled);
    const RecordingBreakdown::Result breakdown = RecordingBreakdown::of(
        samples, 0, read.samples, limits, limit, night, gaps, !withoutFilled);
    if (parser.isSet(jsonOption)) {
        // The order is fixed: statsJson() opens the object, the breakdown's members follow with
        // their leading comma, and the brace closes it.
        out << statsJson(summary) << BreakdownOutput::json(breakdown, limits, englishState())
            << "}\n";
        out.flush();
    } else {
        statsTable(summary, out);
        BreakdownOutput::table(breakdown, limits, englishState(), out);
    }
    return Done;
}

} // namespace orma
