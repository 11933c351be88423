#include "base/AppState.h"
#include "base/CommandLine.h"
#include "base/UserTexts.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "probe/FaultPlan.h"
#include "probe/HidDeviceSettings.h"
#include "probe/HidapiTransport.h"
#include "probe/SimulatedDurIra.h"
#include "windows/frame/FirstWindowExit.h"
#include "windows/frame/QtDialogs.h"
#include "windows/main/StartSequence.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

namespace {

void setNames() {
    QCoreApplication::setApplicationName(QStringLiteral("ORMA"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0"));
}

// Help, version and a wrong option end the program here, with their text on the right stream.
int finish(const orma::CommandLine& command) {
    std::fputs(command.output.toLocal8Bit().constData(),
               command.action == orma::CommandLine::Action::Error ? stderr : stdout);
    return command.exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    // A fault plan counts from here.
    QElapsedTimer started;
    started.start();
    // The command line is read before the window system is asked for, so that --help and
    // --version answer on a machine without a display.
    {
        QCoreApplication plain(argc, argv);
        setNames();
        const auto command = orma::CommandLine::parse(QCoreApplication::arguments(), false);
        if (command.action != orma::CommandLine::Action::Run)
            return finish(command);
    }

    QApplication application(argc, argv);
    setNames();
    // The desktop finds the program's menu entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("orma"));
    // Qt has taken its own options (-platform and the like) out of the list by now.
    const auto command = orma::CommandLine::parse(QCoreApplication::arguments(), true);
    if (command.action != orma::CommandLine::Action::Run)
        return finish(command);

    orma::FirstWindowExit::installIfAsked();

    orma::AppState app;
    orma::QtDialogs dialogs;
    orma::SystemClock clock;
    orma::SeededRandom random;
    orma::StartupOptions startup;
    startup.programFolder = QCoreApplication::applicationDirPath();
    startup.dataFolder = command.dataFolder;
    startup.languageIndex = command.languageIndex;
    // Another ORMA on the same folder: the user chose to quit rather than use another folder.
    if (!orma::PrepareDataFolder(app, startup, dialogs))
        return 0;

    // The USB unit, or its simulation; the ids of the real one may be changed by the user.
    std::unique_ptr<orma::HidTransport> hid;
    if (command.simulate) {
        auto simulated = std::make_unique<orma::SimulatedDurIra>(random);
        // A silent probe takes as long as with the real unit.
        simulated->setReplyTimeoutMs(orma::HidapiTransport::DefaultReadTimeoutMs);
        if (!command.faultPlan.isEmpty())
            simulated->setFaultSource([plan = command.faultPlan, started]() {
                return orma::FaultPlan::at(plan, started.elapsed());
            });
        hid = std::move(simulated);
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

    // The unit is read and the buffer files are written on threads of their own: neither a
    // silent probe nor a slow disk holds up the windows.
    orma::StartSequence sequence({app,
                                  dialogs,
                                  clock,
                                  random,
                                  *hid,
                                  {},
                                  orma::MeasurementSession::Acquisition::OnProbeThread,
                                  orma::BufferWriter::Mode::OnOwnThread},
                                 startup);
    QObject::connect(&sequence, &orma::StartSequence::mainWindowOpened,
                     [&dialogs](orma::MainWindow* window) { dialogs.setParent(window); });
    sequence.begin();
    return QApplication::exec();
}
