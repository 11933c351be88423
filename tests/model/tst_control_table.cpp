// The one table of what the main window's controls may do, row by row: for each state the
// whole set of controls that are enabled, so that a control switched on or off by mistake in
// any state shows here.
#include "model/ControlTable.h"

#include <QList>
#include <QtTest>

using namespace orma;
using C = FrameControl;

// Lets a UiState travel through a test data column and QFETCH. The macro specialises a Qt
// template, so it stands outside the test's own namespace.
Q_DECLARE_METATYPE(orma::UiState)

namespace {

// These are the three of PortRangeFilter plus cmbMessDT and cmbMessT. The idle display and grid
// rows expect only the three, the recording rows without a run all five.
const QList<C> Boxes{C::cmbMessTyp, C::cmbMessBereich, C::cmbMessFilter, C::cmbMessDT, C::cmbMessT};
const QList<C> PortRangeFilter{C::cmbMessTyp, C::cmbMessBereich, C::cmbMessFilter};
const QList<C> Switches{C::imgMenu1,   C::imgMenu3,       C::imgMenu4,
                        C::mnuDisplay, C::mnuAnwLangzeit, C::mnuAnwRechteck};
const QList<C> Windows{C::mnuAnschluss, C::mnuAnwKalib, C::mnuTest};
const QList<C> Start{C::imgMenu5, C::mnuMessStart};
const QList<C> Stop{C::imgMenu6, C::mnuMessStop};
const QList<C> Open{C::tlbReplay, C::mnuReplay};
const QList<C> Save{C::tlbSpeichern, C::mnuSpeichern};
const QList<C> Print{C::tlbDrucken, C::mnuDrucken};
// The picture of a chart or a map, and the list of recent files.
const QList<C> Picture{C::mnuBildSpeichern};
const QList<C> Recent{C::mnuRecent};

// The flags not set here keep UiState's defaults; rows that need connectionTest, testing or
// surveyOpen set them on the returned copy. anyData follows hasData, so no row tells the two
// apart.
UiState state(MeasMode mode, RunState run, bool hasData = false) {
    UiState s;
    s.mode = mode;
    s.run = run;
    s.hasData = hasData;
    s.anyData = hasData;
    return s;
}

// Gives the enumerator's number, so a failure reads "control 7 should be on"; count through
// FrameControl from 0 to find which one it is.
QString name(C control) {
    return QString::number(static_cast<int>(control));
}

} // namespace

class TestControlTable : public QObject {
    Q_OBJECT

private slots:
    // Each row lists the complete set that is on, and a control left out is expected to be off. A
    // new FrameControl therefore has to be added to each row whose state enables it, or that row
    // fails.
    void everyControlInEveryState_data() {
        QTest::addColumn<UiState>("state");
        QTest::addColumn<QList<C>>("on");
        using M = MeasMode;
        using R = RunState;

        UiState connection = state(M::None, R::Idle);
        connection.connectionTest = true;
        QTest::newRow("start: the connection test")
            << connection << Boxes + Switches + Windows + Recent;
        // Copied from the row before, so connectionTest stays set too. The empty list expects even
        // Stop and the recent files to be off.
        UiState testing = connection;
        testing.testing = true;
        QTest::newRow("a connection test running") << testing << QList<C>{};
        // Set against the "recording at its end" row, the connection test takes away start, open,
        // save, print, picture, copy and CSV export, while the held data still allows
        // mnuBerichtPdf.
        UiState behind = state(M::Recording, R::Finished, true);
        behind.connectionTest = true;
        QTest::newRow("the connection test over a recording")
            << behind << Boxes + Switches + Windows + Recent + QList<C>{C::mnuBerichtPdf};

        // An open survey can be reported from its saved measurements, with nothing held.
        UiState survey = state(M::Display, R::Idle);
        // hasData stays false, so mnuBerichtPdf, the one difference from the plain display row,
        // comes from surveyOpen alone.
        survey.surveyOpen = true;
        QTest::newRow("display, a survey open")
            << survey
            << PortRangeFilter + Switches + Windows + Start + Print + Recent +
                   QList<C>{C::mnuCopy, C::mnuBerichtPdf};

        QTest::newRow("display") << state(M::Display, R::Idle)
                                 << PortRangeFilter + Switches + Windows + Start + Print + Recent +
                                        QList<C>{C::mnuCopy};
        QTest::newRow("display measuring")
            << state(M::Display, R::Running) << Switches + Stop + Print + QList<C>{C::mnuCopy};

        QTest::newRow("recording, empty") << state(M::Recording, R::Idle)
                                          << Boxes + Switches + Windows + Start + Open + Print +
                                                 Picture + Recent + QList<C>{C::mnuCopy};
        // The data is there, yet Save and mnuExportCsv wait for the end of the run; mnuBerichtPdf
        // does not.
        QTest::newRow("recording running")
            << state(M::Recording, R::Running, true)
            << Switches + Stop + Print + Picture + QList<C>{C::mnuCopy, C::mnuBerichtPdf};
        // One set for four run states: how the data came to be held makes no difference, and Save
        // stays on after a save.
        const QList<C> held = Boxes + Switches + Windows + Start + Open + Save + Print + Picture +
                              Recent + QList<C>{C::mnuCopy, C::mnuExportCsv, C::mnuBerichtPdf};
        QTest::newRow("recording at its end") << state(M::Recording, R::Finished, true) << held;
        QTest::newRow("recording saved") << state(M::Recording, R::Saved, true) << held;
        QTest::newRow("recording opened") << state(M::Recording, R::Opened, true) << held;
        QTest::newRow("recording recovered") << state(M::Recording, R::Recovered, true) << held;

        // Unlike an empty recording, an empty grid already has Save on, and it stays on while
        // capturing.
        QTest::newRow("grid, empty") << state(M::Grid, R::Idle)
                                     << PortRangeFilter + Switches + Windows + Start + Open + Save +
                                            Print + Picture + Recent + QList<C>{C::mnuCopy};
        QTest::newRow("grid capturing")
            << state(M::Grid, R::Running, true)
            << Switches + Stop + Save + Print + Picture + QList<C>{C::mnuCopy, C::mnuBerichtPdf};
        QTest::newRow("grid stopped")
            << state(M::Grid, R::Finished, true)
            << PortRangeFilter + Switches + Windows + Start + Open + Save + Print + Picture +
                   Recent + QList<C>{C::mnuCopy, C::mnuBerichtPdf};

        QTest::newRow("calibration factors")
            << state(M::Calibration, R::Idle)
            << Switches + Windows + Print + Recent + QList<C>{C::mnuCopy};
        QTest::newRow("diagnosis")
            << state(M::Diagnosis, R::Idle) << Switches + Windows + Recent + QList<C>{C::mnuCopy};
    }
    // Walks the whole enum rather than the row's list, so a control that is on by mistake fails
    // just as one that is missing. The first mismatch ends the row, leaving later ones in it
    // unreported.
    void everyControlInEveryState() {
        QFETCH(UiState, state);
        QFETCH(QList<C>, on);
        // The cast relies on the enumerators running from 0 without gaps up to FrameControlCount.
        for (int c = 0; c < FrameControlCount; ++c) {
            const auto control = static_cast<C>(c);
            QVERIFY2(enabled(control, state) == on.contains(control),
                     qPrintable(QStringLiteral("control %1 should be %2")
                                    .arg(name(control), on.contains(control) ? "on" : "off")));
        }
    }
};

QTEST_APPLESS_MAIN(TestControlTable)
#include "tst_control_table.moc"
