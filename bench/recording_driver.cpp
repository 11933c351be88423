// ORMA built as its main() builds it (start sequence, main window, probe thread, the user's
// dialogs), started in a Demo recording without a click: the language given, "Weiter" on the
// first window, the recording mode, the chart width and length chosen in the boxes, then
// Start, each through the control a user would use. Arguments: the data folder, the chart's
// interval entry (0: 60 samples across, 2: 600). Exits with 3 when the recording did not start.
#include "base/AppState.h"
#include "base/Startup.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "probe/HidapiTransport.h"
#include "probe/SimulatedDurIra.h"
#include "windows/frame/QtDialogs.h"
#include "windows/main/StartSequence.h"
#include "windows/probe/ConnectionTestWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ORMA"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    const int interval = args.value(2, QStringLiteral("0")).toInt();

    orma::AppState app;
    orma::QtDialogs dialogs;
    orma::SystemClock clock;
    orma::SeededRandom random;
    orma::StartupOptions startup;
    startup.programFolder = QStringLiteral(ORMA_PROGRAM_DIR);
    startup.dataFolder = args[1];
    startup.languageIndex = 0;
    orma::PrepareDataFolder(app, startup, dialogs);
    // Demo talks to no unit; the simulated one stands where the USB unit would.
    orma::SimulatedDurIra unit(random);
    unit.setReplyTimeoutMs(orma::HidapiTransport::DefaultReadTimeoutMs);

    orma::StartSequence sequence({app,
                                  dialogs,
                                  clock,
                                  random,
                                  unit,
                                  {},
                                  orma::MeasurementSession::Acquisition::OnProbeThread,
                                  orma::BufferWriter::Mode::OnOwnThread},
                                 startup);
    QObject::connect(&sequence, &orma::StartSequence::mainWindowOpened,
                     [&dialogs, interval](orma::MainWindow* window) {
                         dialogs.setParent(window);
                         QTimer::singleShot(100, window, [window, interval] {
                             window->connectionTestWindow()->Command1->click();
                             window->mnuAnwLangzeit->trigger();
                             window->cmbMessTyp->setCurrentIndex(0); // Demo
                             window->cmbMessDT->setCurrentIndex(interval);
                             window->cmbMessT->setCurrentIndex(9); // 12 hours
                             window->mnuMessStart->trigger();
                             if (!window->session().measuring() ||
                                 window->session().mode() != orma::MeasMode::Recording) {
                                 std::fputs("the recording did not start\n", stderr);
                                 std::exit(3);
                             }
                         });
                     });
    sequence.begin();
    return QApplication::exec();
}
