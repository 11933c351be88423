#include "app/StartSequence.h"
#include "base/AppState.h"
#include "base/QtDialogs.h"
#include "base/UserTexts.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "probe/HidDeviceSettings.h"
#include "probe/HidapiTransport.h"
#include "probe/SimulatedDurIra.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORMA"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("ORMA - measuring program for the three-axis magnetic-field probe"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Use a simulated DUR-Ira unit instead of the USB unit."));
    const QCommandLineOption dataFolder(
        QStringLiteral("data-folder"),
        QStringLiteral("Keep settings, factor and buffer files in <folder> instead of "
                       "Documents/ZRN/ORMA_300."),
        QStringLiteral("folder"));
    options.addOption(simulate);
    options.addOption(dataFolder);
    options.process(application);

    orma::AppState app;
    orma::QtDialogs dialogs;
    orma::SystemClock clock;
    orma::SeededRandom random;
    orma::StartupOptions startup;
    startup.programFolder = QCoreApplication::applicationDirPath();
    startup.dataFolder = options.value(dataFolder);
    orma::PrepareDataFolder(app, startup, dialogs);

    // The USB unit, or its simulation; the ids of the real one may be changed by the user.
    std::unique_ptr<orma::HidTransport> hid;
    if (options.isSet(simulate)) {
        hid = std::make_unique<orma::SimulatedDurIra>(random);
    } else if (app.DataFolder.isEmpty()) {
        hid = std::make_unique<orma::HidapiTransport>(orma::HidDeviceIds{});
    } else {
        const auto ids = orma::HidDeviceSettings::load(
            QDir(app.DataFolder).filePath(orma::HidDeviceSettings::FileName));
        // No language is chosen yet: German and English.
        if (ids.error)
            dialogs.message(QStringLiteral("ORMA : Error"),
                            orma::describe(*ids.error, orma::builtinGermanTexts()) +
                                QStringLiteral("\n\n") +
                                orma::describe(*ids.error, orma::builtinEnglishTexts()),
                            orma::Dialogs::Icon::Warning);
        hid = std::make_unique<orma::HidapiTransport>(ids.ids);
    }

    orma::StartSequence sequence({app, dialogs, clock, random, *hid}, startup);
    QObject::connect(&sequence, &orma::StartSequence::mainWindowOpened,
                     [&dialogs](orma::MDIForm1* window) { dialogs.setParent(window); });
    sequence.begin();
    return QApplication::exec();
}
