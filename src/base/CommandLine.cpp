/*
 * Turns the argument list into a CommandLine value without printing or exiting; the caller acts on
 * action, output and exitCode. parse first takes the --simulate arguments out by hand and gives
 * the rest to QCommandLineParser. The outcome is then settled in a fixed order: help, version, a
 * bad language, other usage errors, a bad fault plan, and last a normal run.
 */
#include "base/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>

namespace orma {

namespace {

// The plan of a --simulate argument ("" when it has none), or nothing for other arguments.
std::optional<QString> simulateArgument(const QString& argument) {
    // Both spellings are matched because the parser is set to accept long options with a single
    // dash, and this one never reaches it. "--simulate=unplug@20s+5s" yields "unplug@20s+5s",
    // while "--simulated" matches neither form and stays in the list for the parser to refuse.
    for (const QLatin1String name : {QLatin1String("--simulate"), QLatin1String("-simulate")}) {
        if (argument == name)
            return QString();
        if (argument.startsWith(name + QLatin1Char('=')))
            return argument.mid(name.size() + 1);
    }
    return std::nullopt;
}

// The options Qt's application objects take for themselves. Before they have taken them, these
// are known (and hidden from the help), so that everything else can be refused at once, without
// a display.
void addQtOptions(QCommandLineParser& options) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "title", "icon", "name",
          "style", "stylesheet", "qmljsdebugger"}) {
        // The value name makes the option consume an argument. Without it, the "offscreen" of
        // "-platform offscreen" would count as a positional argument and be refused.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.addOption(option);
    }
    // These are plain switches; giving them a value name would make them swallow the argument that
    // follows.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.addOption(option);
    }
}

// Wraps a parser message as an error result with exit code 2 and a pointer to --help.
CommandLine usageError(const QString& text) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.exitCode = 2;
    result.output = QStringLiteral("orma: %1\nTry 'orma --help' for the options.\n").arg(text);
    return result;
}

} // namespace

QStringList CommandLine::languageCodes() {
    return {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("es"),
            QStringLiteral("it")};
}

CommandLine CommandLine::parse(const QStringList& arguments, bool strict) {
    const QString codes = languageCodes().join(QStringLiteral(", "));
    QCommandLineParser options;
    // Qt's own options are single-dash words ("-platform").
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options.setApplicationDescription(
        QStringLiteral("ORMA - measuring program for the three-axis magnetic-field probe"));
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    // --simulate takes its plan optionally, which the parser cannot say: it is taken out of the
    // list here and only shown in the help.
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Use a simulated DUR-Ira unit instead of the USB unit. --simulate=PLAN "
                       "lets it play faults: a comma-separated list of FAULT@STARTs+LENGTHs, "
                       "FAULT one of %1, START and LENGTH in seconds from the program's start "
                       "(e.g. --simulate=unplug@20s+5s,noreply@40s+3s).")
            .arg(FaultPlan::faultNames()));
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
    // In a strict parse Qt's options stay unregistered, so one that is still in the list is
    // reported as unknown.
    if (!strict)
        addQtOptions(options);

    CommandLine result;
    QStringList rest;
    // When --simulate is repeated the last one wins, so a plain --simulate after one with a plan
    // drops that plan.
    std::optional<QString> plan; // set when --simulate is given; empty without a plan
    for (const QString& argument : arguments) {
        if (const auto value = simulateArgument(argument))
            plan = value;
        else
            rest << argument;
    }
    // parse() reports failure through its result, where process() would end the program itself.
    // The result is looked at only after help and version, so --help still answers beside an
    // unknown option.
    const bool parsed = options.parse(rest);
    // addHelpOption also registers --help-all, which is answered with the same text.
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
        const QString code = options.value(language).trimmed().toLower();
        // indexOf gives -1 for an unknown code, the same value that means no language was asked
        // for. It must therefore end as an error here, or a typing mistake would pass as no
        // choice. "EN" is lowered to "en" and gives 1.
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
    if (!parsed)
        return usageError(options.errorText());
    if (!options.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("Unexpected argument '%1'.").arg(options.positionalArguments().front()));
    if (plan) {
        const FaultPlanParse faults = FaultPlan::parse(*plan);
        if (!faults.error.isEmpty()) {
            result.action = Action::Error;
            result.exitCode = 2;
            // The two-argument arg() fills both places in one pass, so a "%2" typed in the plan is
            // not replaced.
            result.output = QStringLiteral("orma: --simulate=%1: %2\n").arg(*plan, faults.error);
            return result;
        }
        result.faultPlan = faults.spans;
    }
    // Set even when the plan is empty: --simulate alone asks for the simulated unit without naming
    // faults.
    result.simulate = plan.has_value();
    result.dataFolder = options.value(dataFolder);
    return result;
}

} // namespace orma
