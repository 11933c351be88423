// The grid window inside the real main window: mode switch, start, capture, save, stop and
// load, with the main window's own setting boxes.
#include "../recording/RecordingFileSupport.h"
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "common/TextFile.h"
#include "model/MeasurementSession.h"
#include "probe/SimulatedDurIra.h"
#include "windows/grid/ClickLabel.h"
#include "windows/grid/GridDrawingArea.h"
#include "windows/grid/GridMarker.h"
#include "windows/grid/GridNoteDialog.h"
#include "windows/grid/GridWindow.h"
#include "windows/main/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orma;

namespace {

// The real main window in Demo, German, on a scratch data folder, with the range box at `range`.
struct Rig {
    QTemporaryDir dir;
    AppState app;
    test::ScriptedDialogs dialogs;
    test::SteppingClock clock;
    test::FixedRandom random{{0.25, 0.75, 0.5, 0.9, 0.1}};
    SimulatedDurIra unit{random};
    MainWindow main;

    explicit Rig(int range)
        : app(german(dir.path())),
          main({app, dialogs, clock, random, unit}, BoxSelections{0, range, 1, 0, 0}) {
        main.show();
    }
    // The grid mode started, with the points `points` captured through the probe.
    GridWindow* startAndCapture(const QList<int>& points) {
        main.imgMenu_Click(4);
        main.imgMenu_Click(5);
        GridWindow* w = main.gridWindow();
        for (const int k : points) {
            w->lblMessPunkt_MouseMove(k);
            w->imgWuerfel_Click();
            if (!QTest::qWaitFor(
                    [&] { return main.session().grid().points[std::size_t(k)].captured; }))
                return nullptr;
        }
        return w;
    }
    static AppState german(const QString& folder) {
        AppState a;
        ActivateLanguage(builtinGermanTexts(), a.TextTable);
        a.DataFolder = folder;
        return a;
    }
};

} // namespace

class TestGridInMainWindow : public QObject {
    Q_OBJECT

private slots:
    void measureSaveAndLoadBack();
    void emptyGridLegendFollowsTheRangeBox();
    void aHeldGridComesBackWithItsWindow();
    void aRunningGridAsksOnlyForUnsavedPoints_data();
    void aRunningGridAsksOnlyForUnsavedPoints();
};

void TestGridInMainWindow::measureSaveAndLoadBack() {
    Rig rig(2);
    QTemporaryDir& dir = rig.dir;
    test::ScriptedDialogs& dialogs = rig.dialogs;
    MainWindow& main = rig.main;

    main.imgMenu_Click(4);
    main.imgMenu_Click(5);
    QCOMPARE(main.session().mode(), MeasMode::Grid);
    GridWindow* w = main.gridWindow();
    QVERIFY(w);
    QVERIFY(!w->imgWuerfel->isHidden());
    QVERIFY(!main.isControlEnabled(MainFrame::Control::mnuReplay));
    for (int k = 1; k <= 9; ++k) {
        GridMarker* marker = w->lblMessPunkt[std::size_t(k)];
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), marker->mapToGlobal(QPointF(4, 4)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(marker, &move);
        QTest::mouseClick(w->imgWuerfel, Qt::LeftButton, {}, QPoint(2, 2));
    }
    w->optPicture[0]->click();
    const GridTable measured = w->table();

    // "Speichern" of the main window shows the note; its button saves.
    const QString file = dir.filePath(QStringLiteral("halle.txt"));
    main.mnuSpeichern->trigger();
    GridNoteDialog* note = w->noteDialog();
    QVERIFY(note->isVisible());
    dialogs.files << file;
    QTest::mouseClick(note->cmdSpeichern, Qt::LeftButton);
    QCOMPARE(TextFile::read(file).lines.value(21), QStringLiteral(" 0  2  0  1  0  0 G"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("halle_3x3_G.bmp"))));
    QCOMPARE(dialogs.count(QStringLiteral("message")), 1);
    QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(file)));
    dialogs.shown.clear();

    // A new start clears the table; loading brings it back with the file's settings.
    main.imgMenu_Click(6);
    main.cmbMessBereich->setCurrentIndex(0);
    main.cmbMessFilter->setCurrentIndex(3);
    main.imgMenu_Click(5);
    w = main.gridWindow();
    QVERIFY(w->table().missingPoints().size() == 9);
    main.imgMenu_Click(6);
    QVERIFY(main.mnuReplay->isEnabled());
    dialogs.files << file;
    main.mnuReplay->trigger();
    QCOMPARE(dialogs.count(QStringLiteral("message")), 0);
    QCOMPARE(w->table(), measured);
    QCOMPARE(main.cmbMessBereich->currentIndex(), 2);
    QCOMPARE(main.cmbMessFilter->currentIndex(), 1);
    QCOMPARE(w->lblLegende[5]->text(), QStringLiteral("200"));
    QVERIFY(w->picRF->hasMap());
    // Loading stopped the measurement: no capture until the next start.
    QVERIFY(w->imgWuerfel->isHidden());
    QVERIFY(main.isControlEnabled(MainFrame::Control::imgMenu5));
    QVERIFY(main.isControlEnabled(MainFrame::Control::cmbMessBereich));
}

// A recording of another range, opened in the recording window, takes the range box with it;
// the grid window then opened shows its legend for that range, and an empty grid's legend
// follows the box after that.
void TestGridInMainWindow::emptyGridLegendFollowsTheRangeBox() {
    Rig rig(1);
    QTemporaryDir& dir = rig.dir;
    test::ScriptedDialogs& dialogs = rig.dialogs;
    MainWindow& main = rig.main;

    test::HeaderText h;
    h.range = QStringLiteral("200 nT");
    h.last = QStringLiteral(" 4 ");
    const QString recording =
        test::writeFile(dir.filePath(QStringLiteral("nacht.txt")),
                        test::crlf(test::headerText(h) + test::sampleTexts(5)));
    main.imgMenu_Click(3);
    dialogs.files << recording;
    main.mnuReplay->trigger();
    QCOMPARE(main.cmbMessBereich->currentIndex(), 2);

    main.imgMenu_Click(4);
    GridWindow* w = main.gridWindow();
    QVERIFY(w);
    QCOMPARE(w->lblLegende[5]->text(), QStringLiteral("200"));
    main.cmbMessBereich->setCurrentIndex(0);
    QCOMPARE(w->lblLegende[5]->text(), QStringLiteral("20000"));
}

// A grid left unsaved on purpose is still held (the report takes it): the grid window opened
// again shows those points, not an empty table beside a session that holds values.
void TestGridInMainWindow::aHeldGridComesBackWithItsWindow() {
    Rig rig(2);
    test::ScriptedDialogs& dialogs = rig.dialogs;
    MainWindow& main = rig.main;

    GridWindow* w = rig.startAndCapture({2, 7});
    QVERIFY(w);
    const QString seven = w->lblGes[7]->text();
    const QString status = w->lblStatus->text();
    const QString begin = w->lblAufzeichnungsbeginn->text();
    QVERIFY(!seven.isEmpty());
    main.imgMenu_Click(6);

    dialogs.answers << Dialogs::Answer::No; // "Verwerfen"
    main.imgMenu_Click(1);
    QVERIFY(!main.session().hasUnsaved(MeasMode::Grid));
    main.imgMenu_Click(4);
    w = main.gridWindow();
    QCOMPARE(w->lblGes[7]->text(), seven);
    QVERIFY(!w->lblGes[2]->text().isEmpty());
    QVERIFY(w->lblGes[1]->text().isEmpty());
    QCOMPARE(w->lblStatus->text(), status);
    QCOMPARE(w->lblAufzeichnungsbeginn->text(), begin);
    QVERIFY(w->cmdDrawPicture->isEnabled());

    // A new start empties table and session alike.
    main.imgMenu_Click(5);
    w = main.gridWindow();
    QVERIFY(w->lblGes[7]->text().isEmpty());
    QVERIFY(!main.session().grid().anyCaptured());
}

// Leaving a running grid asks only when points would be lost: not for an empty grid, not right
// after the grid was saved; either way the grid measurement ends with the switch.
void TestGridInMainWindow::aRunningGridAsksOnlyForUnsavedPoints_data() {
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("asked");
    QTest::newRow("no point captured") << QList<int>{} << false << false;
    QTest::newRow("captured, saved") << QList<int>{1, 2} << true << false;
    QTest::newRow("captured, not saved") << QList<int>{1, 2} << false << true;
}

void TestGridInMainWindow::aRunningGridAsksOnlyForUnsavedPoints() {
    QFETCH(QList<int>, points);
    QFETCH(bool, saved);
    QFETCH(bool, asked);
    Rig rig(2);
    test::ScriptedDialogs& dialogs = rig.dialogs;
    MainWindow& main = rig.main;

    GridWindow* w = rig.startAndCapture(points);
    QVERIFY(w);
    if (saved) {
        dialogs.files << rig.dir.filePath(QStringLiteral("flur.txt"));
        // The missing points are asked about first.
        dialogs.answers << Dialogs::Answer::Ok;
        w->noteDialog()->show();
        QTest::mouseClick(w->noteDialog()->cmdSpeichern, Qt::LeftButton);
        QVERIFY(!main.session().hasUnsaved(MeasMode::Grid));
    }
    QVERIFY(main.session().measuring());
    const int before = dialogs.count(QStringLiteral("ask"));
    dialogs.answers << Dialogs::Answer::No;
    main.imgMenu_Click(1);
    QCOMPARE(dialogs.count(QStringLiteral("ask")) - before, asked ? 1 : 0);
    QCOMPARE(main.session().mode(), MeasMode::Display);
    QCOMPARE(main.session().measuringMode() == MeasMode::Grid, false);
}

int runGridInMainWindowTests(int argc, char** argv) {
    TestGridInMainWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestGridInMainWindow.moc"
