/*
 * Turns the argument list into a result the caller acts on: run with these settings, or print a
 * text and end with an exit code. Nothing is printed or ended here. main parses twice, first
 * leniently before the window system is needed, then strictly once Qt has removed its own options.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace orma {

// The position in this list is the language index, so fr gives 2. German has to stay first,
// because the windows compare the index with 0.
QStringList CommandLine::languageCodes() {
    return {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("es"),
            QStringLiteral("it")};
}

CommandLine CommandLine::parse(const QStringList& arguments, bool strict) {
    const QString codes = languageCodes().join(QStringLiteral(", "));
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("ORMA - measuring program for the three-axis magnetic-field probe"));
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Use a simulated DUR-Ira unit instead of the USB unit."));
    const QCommandLineOption dataFolder(
        QStringLiteral("data-folder"),
        QStringLiteral("Keep settings, factor and buffer files in <folder> instead of "
                       "Documents/ZRN/ORMA_300."),
        QStringLiteral("folder"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Start in <language> (%1) without the language choice of the start "
                       "window.")
            .arg(codes),
        QStringLiteral("language"));
    options.addOption(simulate);
    options.addOption(dataFolder);
    options.addOption(language);

    CommandLine result;
    // parse() only reports failure, whereas process() would end the program itself. The result is
    // looked at last, so help and version still answer beside an unknown option.
    const bool parsed = options.parse(arguments);
    if (options.isSet(help) || options.isSet(QStringLiteral("help-all"))) {
        result.action = Action::Help;
        result.output = options.helpText();
        return result;
    }
    if (options.isSet(version)) {
        result.action = Action::Version;
        result.output = QCoreApplication::applicationName() + QLatin1Char(' ') +
                        QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }
    if (options.isSet(language)) {
        // Spaces and capitals do not matter: " EN " becomes en and index 1. An unlisted code gives
        // -1 and is refused even in the lenient pass.
        const QString code = options.value(language).trimmed().toLower();
        result.languageIndex = static_cast<int>(languageCodes().indexOf(code));
        if (result.languageIndex < 0) {
            result.action = Action::Error;
            result.exitCode = 2;
            result.output = QStringLiteral("orma: unknown language \"%1\" for --language; "
                                           "allowed: %2\n")
                                .arg(options.value(language), codes);
            return result;
        }
    }
    // The lenient pass lets unknown options through, as they may be Qt's own, such as -platform.
    if (!parsed && strict) {
        result.action = Action::Error;
        result.exitCode = 1;
        result.output = QStringLiteral("orma: %1\n").arg(options.errorText());
        return result;
    }
    result.simulate = options.isSet(simulate);
    result.dataFolder = options.value(dataFolder);
    return result;
}

} // namespace orma
