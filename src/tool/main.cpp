// orma-tool: reports from ORMA's files on a computer without a display. It starts on Qt's core
// alone; a command that draws is handed to orma-tool-draw beside it, which loads the GUI part.
#include "tool/GridCommands.h"
#include "tool/RecordingCommands.h"
#include "tool/ReportCommands.h"
#include "tool/StandardOutput.h"
#include "tool/SurveyCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

void usage(const QList<orma::ToolCommand>& commands, QTextStream& stream) {
    stream << "usage: orma-tool COMMAND ARGUMENTS\n\ncommands:\n";
    for (const orma::ToolCommand& c : commands)
        stream << "  " << c.name << " " << c.usage << "\n      " << c.summary << "\n";
    stream.flush();
}

} // namespace

// Qt's own notes about the environment (no runtime folder on a server, say) are no concern of
// a report; real failures still get through.
static void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char* argv[]) {
    qInstallMessageHandler(quietMessages);
    // Each subsystem's commands join the list here.
    QList<orma::ToolCommand> commands;
    commands << orma::GridCommands::commands();
    commands << orma::RecordingCommands::commands();
    commands << orma::ReportCommands::commands();
    commands << orma::SurveyCommands::commands();

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orma-tool"));
    const orma::ToolCommand* command = nullptr;
    if (argc > 1)
        for (const orma::ToolCommand& c : commands)
            if (c.name == QString::fromLocal8Bit(argv[1]))
                command = &c;
    if (command && !command->run) {
        // Replaces this process, so exit code and output are the drawing tool's own.
        const QByteArray drawer = QFile::encodeName(QCoreApplication::applicationDirPath() +
                                                    QStringLiteral("/orma-tool-draw"));
        std::vector<char*> arguments(argv, argv + argc);
        arguments[0] = const_cast<char*>(drawer.constData());
        arguments.push_back(nullptr);
        ::execv(drawer.constData(), arguments.data());
        std::fprintf(stderr, "orma-tool: %s needs %s, which could not be started: %s\n", argv[1],
                     drawer.constData(), std::strerror(errno));
        return 1;
    }

    orma::StandardOutput output;
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        usage(commands, err);
        return 2;
    }
    int code = 2;
    if (args[0] == QLatin1String("help") || args[0] == QLatin1String("--help") ||
        args[0] == QLatin1String("-h")) {
        usage(commands, output.stream());
        code = 0;
    } else if (command) {
        code = command->run(args.mid(1), output.stream(), err);
    } else {
        err << "orma-tool: unknown command \"" << args[0] << "\"\n\n";
        usage(commands, err);
    }
    return output.finish(code, err, QStringLiteral("orma-tool"));
}
