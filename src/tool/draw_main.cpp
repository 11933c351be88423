// orma-tool-draw: the commands of orma-tool that draw pictures or a PDF, on a GUI application
// without a screen. orma-tool hands them over; the list and the help stay there.
#include "tool/GridCommands.h"
#include "tool/ReportCommands.h"
#include "tool/StandardOutput.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orma-tool"));
    const QList<std::pair<QString, orma::ToolCommand::Run>> commands{
        {QStringLiteral("grid-map"), &orma::GridCommands::map},
        {QStringLiteral("report"), &orma::ReportCommands::report},
    };
    orma::StandardOutput output;
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (const auto& [name, run] : commands)
        if (!args.isEmpty() && args[0] == name)
            return output.finish(run(args.mid(1), output.stream(), err), err,
                                 QStringLiteral("orma-tool"));
    err << "orma-tool-draw: draws for orma-tool; run orma-tool help for its commands\n";
    return 2;
}
