/*
 * Makes a survey folder's index from command-line options, and prints what such a folder holds.
 * Creating fills a Survey from the options and hands it to SurveyIndex; printing opens the folder
 * through OpenSurvey, which gets kindOf to tell what a file is. Results go to `out` and complaints
 * to `err`, so the two can be redirected apart.
 */
#include "tool/SurveyCommands.h"

#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/UserTexts.h"
#include "survey/OpenSurvey.h"

#include <QCommandLineParser>
#include <QDir>

namespace orma {

namespace {

// Failed also covers a survey that opened but is not complete, see the end of info.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

const QString CreateUsage =
    QStringLiteral("DIR --client C --address A --surveyor S --company K [--date YYYY-MM-DD]");

// OpenSurvey gets a function that takes a path alone, so the AppState it needs is kept here. It is
// built once, at the first call, with English texts.
std::optional<SurveyMember::Kind> kindOf(const QString& path) {
    static const AppState app = [] {
        AppState s;
        ActivateLanguage(builtinEnglishTexts(), s.TextTable);
        return s;
    }();
    return OpenSurvey::measurementKind(path, app);
}

} // namespace

QList<ToolCommand> SurveyCommands::commands() {
    return {
        {QStringLiteral("survey-new"), CreateUsage,
         QStringLiteral("make a survey folder with its index survey.json"), &create},
        {QStringLiteral("survey-info"), QStringLiteral("DIR"),
         QStringLiteral("print a survey's client, site and measurements, naming missing ones"),
         &info},
    };
}

int SurveyCommands::create(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption client(QStringLiteral("client"), QString(), QStringLiteral("C"));
    const QCommandLineOption address(QStringLiteral("address"), QString(), QStringLiteral("A"));
    const QCommandLineOption surveyor(QStringLiteral("surveyor"), QString(), QStringLiteral("S"));
    const QCommandLineOption company(QStringLiteral("company"), QString(), QStringLiteral("K"));
    const QCommandLineOption date(QStringLiteral("date"), QString(), QStringLiteral("D"));
    parser.addOptions({client, address, surveyor, company, date});
    // Returns the exit code, so that a check can complain and leave in one statement.
    const auto usage = [&](const QString& why) {
        err << "survey-new: " << why << "\nusage: orma-tool survey-new " << CreateUsage << Qt::endl;
        return Usage;
    };
    if (!parser.parse(QStringList{QStringLiteral("survey-new")} + args))
        return usage(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return usage(QStringLiteral("one survey folder is needed"));
    // An option that was not given has an empty value, so a missing client and one of blanks fail
    // alike. Trimming is for this test only; the text is stored as typed.
    if (parser.value(client).trimmed().isEmpty())
        return usage(QStringLiteral("--client is needed"));
    Survey s;
    s.client = parser.value(client);
    s.address = parser.value(address);
    s.surveyor = parser.value(surveyor);
    s.company = parser.value(company);
    s.date = QDate::currentDate();
    // Today's date stands unless the option is given. A day that does not exist, such as
    // 2026-02-30, gives an invalid date and is refused.
    if (parser.isSet(date)) {
        s.date = QDate::fromString(parser.value(date), Qt::ISODate);
        if (!s.date.isValid())
            return usage(QStringLiteral("--date needs a date such as 2026-12-18"));
    }
    const QString folder = parser.positionalArguments().first();
    if (const auto error = SurveyIndex::create(folder, s)) {
        err << "survey-new: " << error->text() << Qt::endl;
        return Failed;
    }
    out << QDir::toNativeSeparators(SurveyIndex::path(folder)) << Qt::endl;
    return Done;
}

int SurveyCommands::info(const QStringList& args, QTextStream& out, QTextStream& err) {
    // There are no options here, so a leading dash is taken for a mistake; a folder named "-x" can
    // still be given as "./-x".
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << "usage: orma-tool survey-info DIR" << Qt::endl;
        return Usage;
    }
    OpenSurvey survey(kindOf);
    if (const auto error = survey.open(args[0])) {
        err << "survey-info: " << error->text() << Qt::endl;
        return Failed;
    }
    const Survey& s = survey.survey();
    // Takes a copy, so the survey keeps its line breaks: "A\nB" is printed as "A, B".
    const auto oneLine = [](QString text) {
        return text.replace(QLatin1Char('\n'), QStringLiteral(", "));
    };
    out << "Client:    " << oneLine(s.client) << "\n";
    out << "Address:   " << oneLine(s.address) << "\n";
    out << "Surveyor:  " << oneLine(s.surveyor) << "\n";
    out << "Company:   " << oneLine(s.company) << "\n";
    out << "Date:      " << s.date.toString(Qt::ISODate) << "\n";
    out << "\nMeasurements:\n";
    // Both kind names are padded to ten characters to align the files. A missing member is still
    // listed, with its problem behind it.
    for (const OpenSurvey::MemberState& m : survey.members())
        out << "  " << (m.member.kind == SurveyMember::Kind::Grid ? "grid      " : "recording ")
            << m.member.file << "  (" << oneLine(m.member.place) << ")"
            << (m.present ? QString() : QStringLiteral("  -- ") + m.problem) << "\n";
    for (const QString& file : survey.untakenFiles())
        out << "  not in the index: " << file << "\n";
    // These problems did not keep the survey from opening, so they are told after the listing
    // instead of replacing it.
    for (const FileError& p : survey.problems())
        err << "survey-info: " << p.text() << "\n";
    out.flush();
    err.flush();
    // One absent member is enough for Failed, even with no other problem. Files outside the index
    // do not count by themselves, and a survey without members or problems is complete.
    bool complete = survey.problems().isEmpty();
    for (const OpenSurvey::MemberState& m : survey.members())
        complete = complete && m.present;
    return complete ? Done : Failed;
}

} // namespace orma
