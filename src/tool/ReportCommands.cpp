/*
 * Turns a command line into one PDF: the options are checked first, then the texts, the
 * calibration data and the measurements are gathered, and last the PDF is written. ReportInput
 * collects what the report shows, while AppState carries the texts in the chosen language.
 * Messages to the user go through the built-in English texts whatever language the report has. A
 * step that fails ends the command at once with its exit code, so the order of the steps decides
 * which error is told first.
 */
#include "tool/ReportCommands.h"

#include "base/AppState.h"
#include "base/LanguageFolder.h"
#include "base/LanguageTexts.h"
#include "base/UserTexts.h"
#include "calibration/FactorFile.h"
#include "recording/OutputTarget.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingGaps.h"
#include "report/FileViewer.h"
#include "report/ReportSources.h"
#include "report/SurveyReport.h"
#include "tool/LimitsOption.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orma {

namespace {

// Exit codes: Usage is for a command line that cannot be carried out as given, Failed for work
// that was tried and did not succeed.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

const char* const ReportUsage =
    "usage: orma-tool report FILE...|SURVEYFOLDER -o OUT.pdf [--limits none|bio|epi|swiss|NT] "
    "[--factors FILE.KFA] [--language de|en|fr|es|it] [--date-order dmy|mdy] [--open]";

// The position of a code is the language number handed to loadTexts and on to languageFileName, so
// the order must not change. "de" has to stay first, because 0 stands for the built-in texts.
const QStringList LanguageCodes{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"),
                                QStringLiteral("es"), QStringLiteral("it")};

// The texts of a language: its file where LanguageFolder finds it, the built-in German texts
// beneath it so that nothing is ever empty.
bool loadTexts(int language, AppState& app, QTextStream& err) {
    TextTableData table = builtinGermanTexts();
    // Number 0 is German itself: no file is looked for, so a German report cannot fail here.
    if (language > 0) {
        const QString path = QDir(LanguageFolder(QCoreApplication::applicationDirPath()))
                                 .filePath(languageFileName(language));
        const LanguageLoadResult loaded = LoadLanguage(path, table);
        // Returning before ActivateLanguage leaves `app` untouched when the file cannot be loaded,
        // rather than with a table that is only partly translated.
        if (loaded.error) {
            err << "report: " << describe(*loaded.error, builtinEnglishTexts()) << Qt::endl;
            return false;
        }
    }
    // The table and the index are set together, so that both speak of the same language.
    ActivateLanguage(table, app.TextTable);
    app.LanguageIndex = static_cast<short>(language);
    return true;
}

} // namespace

// The viewer lives on this stack frame and is lent by reference until reportWith returns. A caller
// that must not start a real program passes its own FileViewer to reportWith.
int ReportCommands::report(const QStringList& args, QTextStream& out, QTextStream& err) {
    SystemFileViewer viewer;
    return reportWith(args, out, err, viewer);
}

int ReportCommands::reportWith(const QStringList& args, QTextStream& out, QTextStream& err,
                               FileViewer& viewer) {
    QCommandLineParser parser;
    const QCommandLineOption outputOption(QStringLiteral("o"), QStringLiteral("PDF file"),
                                          QStringLiteral("file"));
    const QCommandLineOption limitsOption(QStringLiteral("limits"), QStringLiteral("limit set"),
                                          QStringLiteral("set"));
    const QCommandLineOption factorsOption(QStringLiteral("factors"), QStringLiteral("factor file"),
                                           QStringLiteral("file"));
    const QCommandLineOption languageOption(
        QStringLiteral("language"), QStringLiteral("report language"), QStringLiteral("code"));
    const QCommandLineOption orderOption(QStringLiteral("date-order"),
                                         QStringLiteral("day and month of the files' dates"),
                                         QStringLiteral("order"));
    const QCommandLineOption openOption(QStringLiteral("open"),
                                        QStringLiteral("show the report when written"));
    parser.addOptions(
        {outputOption, limitsOption, factorsOption, languageOption, orderOption, openOption});
    // parse() takes the first entry for the program's name and skips it; without the added
    // "report" the first argument would be lost. Unlike process(), it returns on an error instead
    // of ending the program, so the message can go to `err`.
    if (!parser.parse(QStringList{QStringLiteral("report")} + args)) {
        err << "report: " << parser.errorText() << Qt::endl;
        return Usage;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty() || !parser.isSet(outputOption)) {
        err << ReportUsage << Qt::endl;
        return Usage;
    }
    ReportInput input;
    // Without the option, `input.limits` keeps the value ReportInput starts with.
    if (parser.isSet(limitsOption)) {
        const auto limits = LimitsOption::parse(parser.value(limitsOption));
        if (!limits) {
            err << "report: --limits takes " << LimitsOption::accepted() << ", not \""
                << parser.value(limitsOption) << "\"" << Qt::endl;
            return Usage;
        }
        input.limits = *limits;
    }
    // No option means 0, German. A code that is not in the list gives -1 and is refused below; the
    // comparison heeds case, so "es" gives 3 but "ES" gives -1.
    const qsizetype language =
        parser.isSet(languageOption) ? LanguageCodes.indexOf(parser.value(languageOption)) : 0;
    if (language < 0) {
        err << "report: --language takes de, en, fr, es or it" << Qt::endl;
        return Usage;
    }
    if (parser.isSet(orderOption)) {
        input.dateOrder = FileDate::orderNamed(parser.value(orderOption));
        if (!input.dateOrder) {
            err << "report: --date-order takes dmy or mdy, not \"" << parser.value(orderOption)
                << "\"" << Qt::endl;
            return Usage;
        }
    }
    // `app` must have its texts before the output check and the writing further down, which both
    // receive it.
    AppState app;
    if (!loadTexts(static_cast<int>(language), app, err))
        return Failed;

    // Only the serial number and the date from the factor file go into the report. The factors are
    // read along with them but not applied to any measurement here.
    if (parser.isSet(factorsOption)) {
        FactorFields fields;
        CalibrationFactors factors;
        const FactorFileResult read =
            ReadFactorFile(parser.value(factorsOption), fields, factors, 1);
        if (read.error) {
            err << "report: " << describe(*read.error, builtinEnglishTexts()) << Qt::endl;
            return Failed;
        }
        ReportSources::setCalibration(input, fields.serial, fields.date);
    }

    // A survey's folder stands alone: files beside it would be reported as if they were
    // members.
    QStringList folders;
    // A path that does not exist is no directory either, so it counts as a file and gets its error
    // from addFile.
    for (const QString& file : files)
        if (QFileInfo(file).isDir())
            folders << file;
    QStringList inputs;
    if (!folders.isEmpty()) {
        // The size is that of all arguments, so two folders are refused just like a folder with a
        // file beside it.
        if (files.size() > 1) {
            err << "report: " << QDir::toNativeSeparators(folders.first())
                << " is a survey folder; give it alone, or give measurement files without it"
                << Qt::endl;
            return Usage;
        }
        // The survey names its own files, and these become the inputs that the output is checked
        // against below.
        const ReportSources::SurveyAdded added = ReportSources::addSurvey(input, folders.first());
        if (added.error) {
            err << "report: " << describe(*added.error, builtinEnglishTexts()) << Qt::endl;
            return Failed;
        }
        inputs = added.files;
    } else {
        // Each file is a recording or a grid measurement; a damaged one stops the report,
        // which must not pass part of a survey off as all of it.
        for (const QString& file : files) {
            const ReportSources::FileAdded added = ReportSources::addFile(input, file);
            if (added.ok())
                continue;
            // For an unknown kind the message names the file itself and puts the reader's error in
            // brackets; any other error is told by its own text alone.
            if (added.unknownKind)
                err << "report: " << QDir::toNativeSeparators(file)
                    << ": neither a recording nor a grid file ("
                    << describe(*added.error, builtinEnglishTexts()) << ")" << Qt::endl;
            else
                err << "report: " << describe(*added.error, builtinEnglishTexts()) << Qt::endl;
            return Failed;
        }
        // Every file the report is made from (events and factors included) stays as it is.
        for (const QString& file : files)
            inputs << file << RecordingEvents::sidecarPath(file)
                   << RecordingGaps::sidecarPath(file);
    }

    const QString output = parser.value(outputOption);
    // Added here, after both branches, because a factor file can go with a survey folder as well
    // as with single files.
    if (parser.isSet(factorsOption))
        inputs << parser.value(factorsOption);
    // Has to come before the writing: with -o naming one of the inputs, the measurement would
    // already be overwritten by the time a later check found it.
    if (const auto refused = OutputTarget::refusal(output, inputs, app)) {
        err << "report: " << describe(*refused, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    // Nothing goes to `out` until the PDF is written, so a line there means that the report
    // exists.
    if (const auto error = SurveyReport::write(output, input, app)) {
        err << "report: " << describe(*error, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    // Members that were left out are listed separately after this line. They do not change the
    // exit code: a report with skipped members still ends with Done.
    out << QDir::toNativeSeparators(output) << ": " << input.recordings.size() << " recording(s), "
        << input.grids.size() << " grid measurement(s)" << Qt::endl;
    // The members the report leaves out, each named with the reason; its file list names them
    // too.
    for (const ReportSkipped& left : input.skipped)
        out << "left out: " << QDir::toNativeSeparators(left.file) << ": "
            << (left.error ? QStringLiteral("not a measurement (%1)")
                                 .arg(describe(*left.error, builtinEnglishTexts()))
                           : QStringLiteral("missing"))
            << Qt::endl;
    // The viewer is asked only when --open is given, and only after the result is printed. If it
    // does not start, the command ends with Failed although the PDF stays in place, which is why
    // the message says that it was written.
    if (parser.isSet(openOption) && !viewer.open(output)) {
        err << "report: " << QDir::toNativeSeparators(output)
            << " was written, but no program to show PDF files could be started" << Qt::endl;
        return Failed;
    }
    return Done;
}

} // namespace orma
