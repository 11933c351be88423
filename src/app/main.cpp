#include "AppState.h"
#include "MDIForm1.h"
#include "QtDialogs.h"
#include "Startup.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORMA"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("ORMA magnetic-field measuring program"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Use the simulated DUR-Ira instead of the USB unit."));
    const QCommandLineOption dataFolder(QStringLiteral("data-folder"),
                                        QStringLiteral("Keep settings and files in <folder>."),
                                        QStringLiteral("folder"));
    options.addOption(simulate);
    options.addOption(dataFolder);
    options.process(application);

    orma::AppState app;
    orma::QtDialogs dialogs;
    orma::StartupOptions startup;
    startup.programFolder = QCoreApplication::applicationDirPath();
    startup.dataFolder = options.value(dataFolder);

    orma::RunStartup(app, startup, /*languageIndex=*/0, dialogs);

    orma::MDIForm1 main(app);
    dialogs.setParent(&main);
    main.show();
    return QApplication::exec();
}
