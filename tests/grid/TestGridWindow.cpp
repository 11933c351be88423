#include "GridTestSupport.h"
#include "TestPaths.h"
#include "common/TextFile.h"
#include "common/Twips.h"
#include "design/ClassColour.h"
#include "design/LimitColour.h"
#include "grid/FieldMap.h"
#include "model/MeasurementSession.h"
#include "windows/frame/DesignScale.h"
#include "windows/grid/ClickLabel.h"
#include "windows/grid/GridDrawingArea.h"
#include "windows/grid/GridMarker.h"
#include "windows/grid/GridNoteDialog.h"
#include "windows/grid/GridWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;

namespace {

// The grid window inside a stand-in for the main window, in demo mode, German, comma mode.
struct Fixture {
    QTemporaryDir dir;
    FakeMainFrame main;
    // The host is built on main and declared after it, so it is destroyed first; swapping the two
    // members would leave the host with a reference to a dead frame.
    std::unique_ptr<GridHost> host;
    GridWindow* w = nullptr;

    // Data folder, mode, demo and the random sequence are set before reopen, because the window is
    // built from the state it finds. The fixed sequence stands in for chance in the captured demo
    // values.
    Fixture() {
        main.state.DataFolder = dir.path();
        main.sessionModel.setMode(MeasMode::Grid);
        main.setDemo(true);
        main.fixedRandom = FixedRandom({0.3, 0.6, 0.9, 0.2, 0.7, 0.45, 0.8});
        host = std::make_unique<GridHost>(main);
        reopen();
    }

    // The main window re-creates the grid window on every switch and start.
    void reopen() {
        // On the first call w is null and the delete does nothing. Later calls invalidate pointers
        // taken from the old window, so a test must go through f.w again and keep a copy of
        // whatever it wants to compare.
        delete w;
        w = new GridWindow(main, host.get());
        host->resize(w->size());
        host->show();
    }

    // "Start Messung": the session takes the boxes' settings, then the window starts.
    void start() {
        main.begin(MeasMode::Grid);
        w->startMeasurement();
    }
    // Same order as in start: the session ends first, then the window follows it. The captured
    // points remain, so a map can still be drawn and a file saved afterwards.
    void stop() {
        main.session().stop();
        w->stopMeasurement();
    }

    // Builds the move event by hand and sends it straight to the marker, so the position of the
    // real cursor plays no part. The marker's reaction sets CurrentPoint and moves the icon there,
    // but captures nothing.
    void hover(int k) {
        GridMarker* marker = w->lblMessPunkt[std::size_t(k)];
        const QPointF at(5, 5);
        QMouseEvent move(QEvent::MouseMove, at, marker->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(marker, &move);
    }
    // A click on the icon's ring, outside the marker above it.
    void clickIcon() { QTest::mouseClick(w->imgWuerfel, Qt::LeftButton, {}, QPoint(2, 2)); }
    // The hover has to come first, because a click on the icon captures whatever CurrentPoint
    // says; without it the click would take the previous point again. The tests read the labels as
    // soon as this returns.
    void capture(int k) {
        hover(k);
        clickIcon();
    }
    void captureAll() {
        for (int k = 1; k <= 9; ++k)
            capture(k);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Looks a setting box up by its object name, and a misspelt name gives null. Setting its index
    // stands for the user's choice and has to happen before start if the measurement is to use it.
    QComboBox* box(const char* name) const {
        return host->findChild<QComboBox*>(QLatin1String(name));
    }
    // Found by object name below the host, so it is null as long as no note dialog exists. It is
    // looked up afresh on each call instead of being held in the fixture.
    GridNoteDialog* note() const {
        return host->findChild<GridNoteDialog*>(QStringLiteral("frmInfoRFMess"));
    }
};

// The label arrays are indexed by point number and entry 0 is left out, so point k ends up at
// index k - 1 of the result: rowTexts(row)[0] is point 1.
QStringList rowTexts(const std::array<QLabel*, 10>& row) {
    QStringList texts;
    for (int k = 1; k <= 9; ++k)
        texts << row[std::size_t(k)]->text();
    return texts;
}

QStringList linesOf(const QString& path) {
    return TextFile::read(path).lines;
}

} // namespace

class TestGridWindow : public QObject {
    Q_OBJECT

private slots:
    void loadState();
    void limitMarksOnTheLegend();
    void pointerChoosesThePointAndTheIconCaptures();
    void startAndStop();
    void probeNotAnsweringKeepsThePoint();
    void drawMapInBothModes_data();
    void drawMapInBothModes();
    void missingPointsRefuseTheMap_data();
    void missingPointsRefuseTheMap();
    void saveAndLoadRoundTrip_data();
    void saveAndLoadRoundTrip();
    void captureDateUnderAnyLocale_data();
    void captureDateUnderAnyLocale();
    void noQuantityIsTheLetterK();
    void mapDrawnWithoutAnOptionSelectsItsQuantity();
    void missingPointsOnSave_data();
    void missingPointsOnSave();
    void saveFailureKeepsTheNote();
    void noteOutsideTheGridModeSaysWhyNothingIsSaved();
    void savedFilesStayInTheChosenFolder_data();
    void savedFilesStayInTheChosenFolder();
    void unstorableNoteCharactersStopTheSave();
    void damagedFileKeepsWhatIsShown();
    void cancelledOpenChangesNothing();
    void printPutsTheAreaOnTheClipboard();
    void filesAndMapKeepTheCaptureRange_data();
    void filesAndMapKeepTheCaptureRange();
    void openedFileBecomesTheSessionsGrid();
    void filterOfAnotherLanguage_data();
    void filterOfAnotherLanguage();
    void typedNoteStays_data();
    void typedNoteStays();
    void openingKeepsThePortKind_data();
    void openingKeepsThePortKind();
    void verdictOnTheLastCapturedPoint_data();
    void verdictOnTheLastCapturedPoint();
};

// The chosen limits stand on the legend strip (at 1020 twips, 68 px) where their colour is:
// 300 nT of the 2000 nT scale at 483 px, 400 nT at 533 px; on the 200 nT scale neither is
// reached. The window's marks and the picture's are at the same places.
void TestGridWindow::limitMarksOnTheLegend() {
    Fixture f;
    // No limit set is chosen in a fresh fixture, so there is nothing to mark yet.
    QVERIFY(f.w->limitMarks().isEmpty());
    f.main.state.Limits = {LimitSet::Epidemiological, 1000};
    f.main.select(Control::cmbMessBereich, 1);
    // SetScale works out the marks for the current limits and the selected range, so it is called
    // after each change of the range box in this test.
    f.w->SetScale();
    QCOMPARE(f.w->limitMarks().size(), 2);
    const QRect strip = DesignScale::designRect(f.w->imgLegende);
    // The strip begins 68 px from the left of the content box, so the marks are expected at x 551
    // for 300 nT and at x 601 for 400 nT.
    const int xs[2] = {68 + 483, 68 + 533};
    // The picture is taken of the content box, so the design coordinates serve directly as pixel
    // positions in it.
    const QImage shot = f.w->picPrinter->grab().toImage();
    for (int i = 0; i < 2; ++i) {
        const QFrame* mark = f.w->limitMarks()[i];
        const QRect r = DesignScale::designRect(mark);
        QCOMPARE(r.center().x(), xs[i]);
        QVERIFY(r.top() < strip.top() && r.bottom() > strip.bottom());
        // One pixel just above the strip and one in its middle: the mark must stick out of the
        // strip and also be drawn over its colours, not behind them.
        QCOMPARE(shot.pixelColor(xs[i], strip.top() - 1), LimitColour);
        QCOMPARE(shot.pixelColor(xs[i], strip.center().y()), LimitColour);
        QCOMPARE(mark->toolTip(), FieldLimits::markDescription(
                                      LimitSet::Epidemiological,
                                      FieldLimits::marks(f.main.state.Limits)[i], f.main.state));
    }
    QVERIFY(f.w->limitMarks()[0]->toolTip().startsWith(
        QStringLiteral("300 nT (Epidemiologie)\nQuelle: IARC")));
    f.main.select(Control::cmbMessBereich, 2);
    f.w->SetScale();
    QVERIFY(f.w->limitMarks().isEmpty());
    // The marks are brought back first, so that their disappearance below can only come from the
    // limits. There limitsChanged alone has to remove them, without another SetScale.
    f.main.select(Control::cmbMessBereich, 1);
    f.w->SetScale();
    QCOMPARE(f.w->limitMarks().size(), 2);
    f.main.state.Limits = {};
    f.w->limitsChanged();
    QVERIFY(f.w->limitMarks().isEmpty());
}

// The window as it is before any start: texts and sizes in place, cells empty, and capture, map
// and note locked. Later tests build on this state.
void TestGridWindow::loadState() {
    Fixture f;
    GridWindow* w = f.w;
    QCOMPARE(w->objectName(), QStringLiteral("frmRFMess"));
    // At 15 twips to the pixel, as with 1020 twips for 68 px, the height of 9720 twips comes to
    // 648 px.
    QCOMPARE(w->size(), QSize(tw(13405), tw(9720)));
    QCOMPARE(w->lblWindow()->text(), QStringLiteral("Rastermessung 3x3"));
    QCOMPARE(w->contentBox(), w->picPrinter);
    QCOMPARE(w->picRF->geometry(), QRect(68, 202, 667, 333));
    QCOMPARE(w->lblTitel->text(), QStringLiteral("Rastermessung 3x3"));
    QCOMPARE(w->Label40[9]->text(), QStringLiteral("Ersatz"));
    QCOMPARE(w->lblMsg->text(), QStringLiteral("Einen Moment bitte, die Grafik wird berechnet"));
    QVERIFY(w->lblMsg->isHidden());
    QCOMPARE(w->chkMode->text(), QStringLiteral("fixiert (langsam)"));
    QCOMPARE(w->cmdInfo->toolTip(), QStringLiteral("Notiz zur Rastermessung"));
    QCOMPARE(w->Label1[0]->text(), QStringLiteral("K"));

    for (const auto* row : {&w->lblGes, &w->lblX, &w->lblY, &w->lblZ})
        QCOMPARE(rowTexts(*row), QStringList(9, QString()));
    // Point 1 is chosen before the pointer has touched a marker, and the hidden icon already lies
    // on it, so CurrentPoint holds a valid point number from the beginning.
    QCOMPARE(w->CurrentPoint, 1);
    QVERIFY(w->imgWuerfel->isHidden());
    QCOMPARE(w->imgWuerfel->geometry().center(), w->lblMessPunkt[1]->geometry().center());
    QCOMPARE(w->imgWuerfel->size(), QSize(38, 38));
    QVERIFY(!w->cmdDrawPicture->isEnabled());
    QVERIFY(!w->cmdInfo->isEnabled());
    QVERIFY(w->chkMode->isChecked());
    for (QRadioButton* o : w->optPicture)
        QVERIFY(!o->isChecked());
    // Range "  2000 nT" is selected in the fake main window.
    QCOMPARE(w->lblLegende[0]->text(), QStringLiteral("<10"));
    QCOMPARE(w->lblLegende[5]->text(), QStringLiteral("2000"));
    QCOMPARE(w->Line4[0]->x(), 68);
    QCOMPARE(w->Line4[9]->x(), 68 + 332);
    for (Control c : {Control::tlbReplay, Control::mnuReplay, Control::tlbSpeichern,
                      Control::mnuSpeichern, Control::imgMenu5})
        QVERIFY(f.main.isControlEnabled(c));
    // Menu 5 starts and menu 6 stops a measurement. With nothing running only the start is
    // offered, and loading and saving are open.
    QVERIFY(!f.main.isControlEnabled(Control::imgMenu6));
    // Markers lie above the icon: a click at the marker's centre hits the marker.
    QCOMPARE(w->picRF->childAt(w->lblMessPunkt[5]->geometry().center()),
             static_cast<QWidget*>(w->lblMessPunkt[5]));
}

void TestGridWindow::pointerChoosesThePointAndTheIconCaptures() {
    Fixture f;
    GridWindow* w = f.w;
    f.hover(7);
    QCOMPARE(w->CurrentPoint, 7);
    QCOMPARE(w->imgWuerfel->geometry().center(), w->lblMessPunkt[7]->geometry().center());
    // A user clicks on the number: the icon must lie above the marker, or the click only moves it.
    const QObjectList stack = w->picRF->children();
    QVERIFY(stack.indexOf(w->imgWuerfel) > stack.indexOf(w->lblMessPunkt[7]));
    f.clickIcon();
    const QString first = w->lblGes[7]->text();
    QVERIFY(!first.isEmpty());
    // Capturing a point twice is allowed: the second reading takes the place of the first, and the
    // other eight cells must stay empty.
    f.clickIcon(); // the same point again
    QVERIFY(!w->lblGes[7]->text().isEmpty());
    for (int k = 1; k <= 9; ++k)
        if (k != 7)
            QVERIFY(w->lblGes[std::size_t(k)]->text().isEmpty());
    QVERIFY(w->lblX[7]->text().contains(QLatin1Char(',')) || w->lblX[7]->text() == "0,0");
    QCOMPARE(w->lblStatus->text(), QStringLiteral("2000 nT, BP 16.7 Hz"));
    QVERIFY(w->lblAufzeichnungsbeginn->text().contains(QStringLiteral("10:11:12")));
    // The labels only show what the table holds, so both must carry the same text after a capture.
    QCOMPARE(w->table().text(GridTable::Resultant, 7), w->lblGes[7]->text());

    // A click on a marker moves the icon there but leaves the point to capture as it was.
    QTest::mouseClick(w->lblMessPunkt[3], Qt::LeftButton);
    QCOMPARE(w->imgWuerfel->geometry().center(), w->lblMessPunkt[3]->geometry().center());
    QCOMPARE(w->CurrentPoint, 7);
}

void TestGridWindow::startAndStop() {
    Fixture f;
    // The note button is still disabled at this moment, so its handler is called directly. The
    // text typed here is what the start further down has to throw away.
    f.w->cmdInfo_Click();
    f.note()->txtLoc->setText(QStringLiteral("alt"));
    f.reopen();
    // Outside demo mode the start talks to the simulated probe; the check of its range index below
    // depends on that.
    f.main.setDemo(false);
    f.start();
    QVERIFY(!f.w->imgWuerfel->isHidden());
    QVERIFY(f.w->cmdDrawPicture->isEnabled());
    QVERIFY(f.w->cmdInfo->isEnabled());
    QVERIFY(!f.main.isControlEnabled(Control::mnuReplay));
    QVERIFY(!f.main.isControlEnabled(Control::tlbReplay));
    QVERIFY(f.note()->isHidden());
    QCOMPARE(f.note()->txtLoc->text(), QString()); // the note is discarded
    QCOMPARE(f.main.unit.rangeIndex(), 1);         // range and filter were sent

    f.stop();
    QVERIFY(f.w->imgWuerfel->isHidden());
    QVERIFY(f.main.isControlEnabled(Control::mnuReplay));
    QVERIFY(f.main.isControlEnabled(Control::tlbReplay));
    // Stopping does not unlock everything: the two boxes cmbMessDT and cmbMessT stay locked in the
    // grid mode, while loading and a new start become available.
    QVERIFY(!f.main.isControlEnabled(Control::cmbMessDT));
    QVERIFY(!f.main.isControlEnabled(Control::cmbMessT));
    QVERIFY(f.main.isControlEnabled(Control::imgMenu5));
}

void TestGridWindow::probeNotAnsweringKeepsThePoint() {
    Fixture f;
    f.main.setDemo(false);
    f.start();
    // Axis 0 is X. On the 2000 nT range the raw value counts tenths, so 500 reads as 50,0.
    f.main.unit.setFixedRaw(0, 500);
    f.capture(2);
    const QString before = f.w->lblX[2]->text();
    QCOMPARE(before, QStringLiteral("50,0"));
    f.main.unit.setFault(SimulatedDurIra::Fault::Unplugged);
    // With the probe unplugged the new raw value, which would read 90,0, must not get through. The
    // old text has to survive the failed capture, neither emptied nor replaced, and the user gets
    // a single message.
    f.main.unit.setFixedRaw(0, 900);
    f.clickIcon();
    QCOMPARE(f.w->lblX[2]->text(), before);
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    QVERIFY(f.main.scriptedDialogs.lastText().startsWith(f.main.state.T(191)));
}

void TestGridWindow::drawMapInBothModes_data() {
    QTest::addColumn<bool>("kept");
    QTest::newRow("fixiert") << true;
    QTest::newRow("direct") << false;
}

void TestGridWindow::drawMapInBothModes() {
    QFETCH(bool, kept);
    Fixture f;
    f.start();
    f.captureAll();
    f.w->chkMode->setChecked(kept);
    // Choosing the quantity stores it in the session; the map comes with the button below. Option
    // 2 is Y, which the expected map uses as well.
    f.w->optPicture[2]->click();
    QCOMPARE(f.main.session().grid().componentIndex, short(2));
    QTest::mouseClick(f.w->cmdDrawPicture, Qt::LeftButton);

    QVERIFY(f.w->picRF->hasMap());
    QCOMPARE(f.w->picRF->mapKept(), kept);
    QVERIFY(f.w->imgWuerfel->isHidden()); // capturing ends with a drawn map
    QVERIFY(f.w->lblMsg->isHidden());
    ColourScale scale;
    // Scale 1 is the 2000 nT range selected in the fake main window. The map is computed here a
    // second time from the table, in decimal mode 0 for commas, and must equal the drawn one pixel
    // by pixel.
    scale.SetScale(1);
    const QImage expected = FieldMap::image(f.w->table().pointValues(GridTable::Y, 0, 2000), scale);
    QCOMPARE(f.w->picRF->map(), expected);
    // What the area shows: the map with grid lines and markers above it.
    const QImage shown = f.w->picRF->grab().toImage();
    // Three sample points of the visible area: (200, 100) shows the bare map, x 332 is a grid
    // line, and (24, 24) lies in the marker of point 1.
    QCOMPARE(QColor(shown.pixel(200, 100)), QColor(expected.pixel(200, 100)));
    QCOMPARE(QColor(shown.pixel(332, 100)), QColor(Qt::black)); // grid line
    QCOMPARE(QColor(shown.pixel(24, 24)), QColor(0, 0, 255));   // marker 1

    // Only the kept map survives the area being hidden.
    f.w->picRF->hide();
    f.w->picRF->show();
    QCOMPARE(f.w->picRF->hasMap(), kept);
}

void TestGridWindow::missingPointsRefuseTheMap_data() {
    QTest::addColumn<bool>("capturing");
    QTest::newRow("during a measurement the icon comes back") << true;
    QTest::newRow("a loaded measurement stays closed") << false;
}

void TestGridWindow::missingPointsRefuseTheMap() {
    QFETCH(bool, capturing);
    Fixture f;
    f.start();
    // Points 3 and 7 are left out, so the refusal has to name exactly these two.
    for (int k = 1; k <= 9; ++k)
        if (k != 3 && k != 7)
            f.capture(k);
    f.w->chkMode->setChecked(false);
    f.w->cmdDrawPicture_Click(); // a first map...
    QVERIFY(!f.w->picRF->hasMap());
    // Stopping closes the capture. The refused map puts the icon back only if it was there before,
    // otherwise points could be captured without a running measurement.
    if (!capturing)
        f.stop();
    // The first attempt above has already shown its message; clearing the list makes the count
    // below belong to the second attempt alone.
    f.main.scriptedDialogs.shown.clear();
    QTest::mouseClick(f.w->cmdDrawPicture, Qt::LeftButton);
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    const auto& shown = f.main.scriptedDialogs.shown.last();
    QCOMPARE(shown.title, QStringLiteral("ORMA: Error"));
    // Each missing number is followed by a comma and a space, the last one included, so the text
    // ends in "3, 7, ".
    QCOMPARE(shown.text, f.main.state.T(120) + QStringLiteral("3, 7, "));
    QCOMPARE(shown.icon, Dialogs::Icon::Exclamation);
    QVERIFY(!f.w->picRF->hasMap());
    QVERIFY(f.w->lblMsg->isHidden());
    QCOMPARE(f.w->imgWuerfel->isHidden(), !capturing);
}

// Decimal mode 0 writes a comma and mode 1 a point. Each row reads the file in the other mode, so
// loading has to convert the numbers and not just copy their text.
void TestGridWindow::saveAndLoadRoundTrip_data() {
    QTest::addColumn<int>("writeMode");
    QTest::addColumn<int>("readMode");
    QTest::newRow("comma to point") << 0 << 1;
    QTest::newRow("point to comma") << 1 << 0;
}

void TestGridWindow::saveAndLoadRoundTrip() {
    QFETCH(int, writeMode);
    QFETCH(int, readMode);
    Fixture f;
    f.main.state.DecimalMode = short(writeMode);
    // The boxes are set before the start, because that is when the session takes their settings.
    // The values differ from the zeros set before loading, so a value that was not restored shows
    // up.
    f.box("cmbMessBereich")->setCurrentIndex(2);
    f.box("cmbMessFilter")->setCurrentIndex(1);
    f.box("cmbMessDT")->setCurrentIndex(2);
    f.box("cmbMessT")->setCurrentIndex(5);
    f.main.setDemo(true);
    f.start();
    f.captureAll();
    f.w->optPicture[1]->click();
    // A copy of the table, since the window it comes from is deleted by reopen before the
    // comparison.
    const GridTable saved = f.w->table();
    const QString captured = f.w->lblAufzeichnungsbeginn->text();

    f.w->cmdInfo_Click();
    GridNoteDialog* note = f.note();
    QVERIFY(note->isVisible());
    note->txtLoc->setText(QStringLiteral("Halle 3"));
    note->txtWho->setText(QStringLiteral("Jörg"));
    note->txtComment->setPlainText(QStringLiteral("vorne\tMitte\thinten"));
    const QString file = f.path(QStringLiteral("messung1.txt"));
    f.main.scriptedDialogs.files << file;
    QTest::mouseClick(note->cmdSpeichern, Qt::LeftButton);

    const QStringList lines = linesOf(file);
    QCOMPARE(lines.size(), 22);
    // The file's own form; the label shows the system's.
    QCOMPARE(lines[1], QStringLiteral("Datum\t05.03.24 10:11:12"));
    // The comment contains tabs, which also separate the heading from its text. They must be
    // written unchanged, and reading may split only at the first one.
    QCOMPARE(lines[4], QStringLiteral("Kommentar\tvorne\tMitte\thinten"));
    QCOMPARE(lines[6], QStringLiteral("Messbereich\t200 nT"));
    // Reading from the left: port kind 0, range 2, filter 1 in fourth place, then 2 and 5 from
    // cmbMessDT and cmbMessT. X is the letter of option 1.
    QCOMPARE(lines[21], QStringLiteral(" 0  2  0  1  2  5 X"));
    QVERIFY(note->isHidden());
    QCOMPARE(f.w->lblFilename->text(), file);
    // The picture's name is the file's name without extension, then _3x3_, the letter of the
    // quantity and .bmp. The same picture also goes to the clipboard.
    const QString picture = f.path(QStringLiteral("messung1_3x3_X.bmp"));
    QImageReader reader(picture);
    QCOMPARE(reader.size(), QSize(887, 579));
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(887, 579));
    // The user is told where the file and its picture went, in full.
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    QCOMPARE(f.main.scriptedDialogs.shown.last().title, f.main.state.T(106));
    QCOMPARE(f.main.scriptedDialogs.shown.last().icon, Dialogs::Icon::Information);
    QCOMPARE(f.main.scriptedDialogs.lastText(),
             f.main.state.T(202).arg(QDir::toNativeSeparators(file)) + "\n" +
                 f.main.state.T(203).arg(QDir::toNativeSeparators(picture)));
    f.main.scriptedDialogs.shown.clear();

    // Another start and another language setting; then the file comes back.
    f.main.state.DecimalMode = short(readMode);
    // With the boxes and the component at 0, the values checked after loading can only have come
    // from the file.
    for (const char* name :
         {"cmbMessTyp", "cmbMessBereich", "cmbMessFilter", "cmbMessDT", "cmbMessT"})
        f.box(name)->setCurrentIndex(0);
    f.main.session().gridRun().setComponent(0);
    f.reopen();
    f.start();
    f.main.menuClicks.clear();
    f.main.scriptedDialogs.files << file;
    // A measurement is running again at this point, so openMeasurement has to click the stop menu
    // before it loads; the fake main window records that click.
    f.w->openMeasurement();

    QCOMPARE(f.main.menuClicks, QList<int>{6}); // "Stop Messung" first
    QCOMPARE(f.main.scriptedDialogs.count("message"), 0);
    // Apart from the decimal separator the texts must match in the four rows and nine points: 12,5
    // written in comma mode has to be 12.5 after reading in point mode.
    const QChar from = decimalSeparator(short(writeMode)), to = decimalSeparator(short(readMode));
    for (int k = 1; k <= 9; ++k)
        for (int row = 0; row < 4; ++row)
            QCOMPARE(f.w->table().text(row, k), saved.text(row, k).replace(from, to));
    QCOMPARE(f.w->lblY[4]->text(), f.w->table().text(GridTable::Y, 4));
    QCOMPARE(f.w->lblAufzeichnungsbeginn->text(), captured);
    QCOMPARE(f.note()->txtLoc->text(), QStringLiteral("Halle 3"));
    QCOMPARE(f.note()->txtComment->toPlainText(), QStringLiteral("vorne\tMitte\thinten"));
    QVERIFY(f.note()->isHidden());
    QCOMPARE(f.w->lblStatus->text(), QStringLiteral("200 nT, HP 50 Hz"));
    // The port kind stays as chosen; range and filter are taken over, and the window says so.
    QCOMPARE(f.main.listIndex(Control::cmbMessTyp), 0);
    // The boxes stood at 0 and the file brings range 2 and filter 1, so the window has to say what
    // it changed. openingKeepsThePortKind covers the case with nothing to tell.
    QCOMPARE(f.w->lblHinweis->text(),
             f.main.state.T(45).arg(QStringLiteral("200 nT"), QStringLiteral("HP 50 Hz")));
    QCOMPARE(f.main.listIndex(Control::cmbMessBereich), 2);
    QCOMPARE(f.main.listIndex(Control::cmbMessFilter), 1);
    QCOMPARE(f.main.listIndex(Control::cmbMessDT), 2);
    QCOMPARE(f.main.listIndex(Control::cmbMessT), 5);
    QCOMPARE(f.w->lblLegende[5]->text(), QStringLiteral("200"));
    QVERIFY(f.w->optPicture[1]->isChecked());
    QCOMPARE(f.main.session().grid().componentIndex, short(1));
    QVERIFY(f.w->picRF->hasMap());
    QVERIFY(f.w->lblDatei->text().endsWith(QStringLiteral("messung1.txt")));
    QVERIFY(f.w->cmdDrawPicture->isEnabled());
}

// A grid captured on 5 March under the system's locale: the window shows the capture time in
// the system's form, the file holds it as German systems always wrote it (a US system once
// wrote "3/5/2024", a C locale "5 Mar 2024"), and the file read back shows it as before.
void TestGridWindow::captureDateUnderAnyLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C") << "C"
                       << "5 Mar 2024 10:11:12";
    QTest::newRow("German") << "de_DE"
                            << "05.03.2024 10:11:12";
    QTest::newRow("US") << "en_US"
                        << "3/5/2024 10:11:12 AM";
    QTest::newRow("British") << "en_GB"
                             << "05/03/2024 10:11:12";
}

void TestGridWindow::captureDateUnderAnyLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    const QLocale before;
    // The guard puts the old locale back on every way out, including the early return of a failed
    // check. Without it the tests that follow would run under this row's locale.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    Fixture f;
    f.main.steppingClock.time = QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12));
    f.main.setDemo(true);
    f.start();
    f.captureAll();
    QCOMPARE(f.w->lblAufzeichnungsbeginn->text(), shown);
    const QString file = f.path(QStringLiteral("maerz.txt"));
    f.w->cmdInfo_Click();
    f.main.scriptedDialogs.files << file;
    QTest::mouseClick(f.note()->cmdSpeichern, Qt::LeftButton);
    QCOMPARE(linesOf(file).value(1), QStringLiteral("Datum\t05.03.24 10:11:12"));

    // The new window has to rebuild the shown date from the file's text with its two-digit year:
    // 05.03.24 must come back as 5 March 2024 in the form of the system.
    f.reopen();
    f.start();
    f.main.scriptedDialogs.files << file;
    f.w->openMeasurement();
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1); // only the save's
    QCOMPARE(f.w->lblAufzeichnungsbeginn->text(), shown);
    // Saved again, the date stays the file's.
    f.w->cmdInfo_Click();
    f.main.scriptedDialogs.files << f.path(QStringLiteral("wieder.txt"));
    QTest::mouseClick(f.note()->cmdSpeichern, Qt::LeftButton);
    QCOMPARE(linesOf(f.path(QStringLiteral("wieder.txt"))).value(1),
             QStringLiteral("Datum\t05.03.24 10:11:12"));
}

void TestGridWindow::noQuantityIsTheLetterK() {
    Fixture f;
    f.start();
    f.captureAll();
    f.w->chkMode->setChecked(true); // no map drawn, no option chosen
    const QString file = f.path(QStringLiteral("ohne.txt"));
    f.main.scriptedDialogs.files << file;
    // With nine points captured no question comes up, so a queued file name is enough. The letter
    // K then appears both in the settings line and in the picture's name.
    f.w->AufzeichnungSpeichern();
    QVERIFY(linesOf(file).value(21).endsWith(QStringLiteral(" K")));
    QVERIFY(QFile::exists(f.path(QStringLiteral("ohne_3x3_K.bmp"))));

    f.reopen();
    // An option is selected before loading on purpose: a file with the letter K must clear it
    // again and draw no map, although its nine points would be enough for one.
    f.w->optPicture[3]->click();
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungLaden();
    QCOMPARE(f.w->lblGes[9]->text(), f.w->table().text(GridTable::Resultant, 9));
    QVERIFY(!f.w->lblGes[9]->text().isEmpty());
    QVERIFY(!f.w->picRF->hasMap());
    for (QRadioButton* o : f.w->optPicture)
        QVERIFY(!o->isChecked());
}

// A map drawn before any option was chosen is the resultant's: its option is selected, and
// the file is saved with its letter beside the picture of the map, not with K ("no map").
void TestGridWindow::mapDrawnWithoutAnOptionSelectsItsQuantity() {
    Fixture f;
    f.start();
    f.captureAll();
    for (QRadioButton* o : f.w->optPicture)
        QVERIFY(!o->isChecked());
    f.w->cmdDrawPicture_Click();
    QVERIFY(f.w->picRF->hasMap());
    QVERIFY(f.w->optPicture[0]->isChecked());
    const QString file = f.path(QStringLiteral("karte.txt"));
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungSpeichern();
    QVERIFY2(linesOf(file).value(21).endsWith(QStringLiteral(" G")),
             qPrintable(linesOf(file).value(21)));
    // Both names are checked, so a picture saved under K beside or instead of the right one would
    // fail the test.
    QVERIFY(QFile::exists(f.path(QStringLiteral("karte_3x3_G.bmp"))));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("karte_3x3_K.bmp"))));
}

void TestGridWindow::missingPointsOnSave_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancel") << false;
    QTest::newRow("ok saves what there is") << true;
}

void TestGridWindow::missingPointsOnSave() {
    QFETCH(bool, ok);
    Fixture f;
    f.start();
    for (int k = 1; k <= 9; ++k)
        if (k != 4)
            f.capture(k);
    f.w->cmdInfo_Click();
    const QString file = f.path(QStringLiteral("teil.txt"));
    // The file name is queued in both rows. After a cancel it must stay unused, which the count of
    // save dialogs shows: 0 for cancel, 1 for ok.
    f.main.scriptedDialogs.answers << (ok ? Dialogs::Answer::Ok : Dialogs::Answer::Cancel);
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungSpeichern();
    const auto& asked = f.main.scriptedDialogs.shown.first();
    QCOMPARE(asked.kind, QStringLiteral("ask"));
    QCOMPARE(asked.title, QStringLiteral("ORMA : Error"));
    QCOMPARE(asked.text, QStringLiteral("Es fehlen noch die Messpunkte : 4, "));
    QVERIFY(f.note()->isHidden());
    QCOMPARE(QFile::exists(file), ok);
    QCOMPARE(f.main.scriptedDialogs.count("save"), ok ? 1 : 0);
    // Point 4 keeps its line, at index 9 + 4 = 13, with four tabs and nothing between them for the
    // four rows, so the points after it stay in their places.
    if (ok)
        QCOMPARE(linesOf(file).value(13), QStringLiteral("Punkt 4 \t\t\t\t"));
}

void TestGridWindow::saveFailureKeepsTheNote() {
    Fixture f;
    f.start();
    f.captureAll();
    f.w->cmdInfo_Click();
    f.note()->txtWho->setText(QStringLiteral("Eva"));
    // The folder of this path does not exist, so the dialog succeeds and the writing fails. The
    // typed note has to stay open for another try, and the label must not name a file that was not
    // written.
    f.main.scriptedDialogs.files << f.path(QStringLiteral("fehlt/x.txt"));
    f.w->AufzeichnungSpeichern();
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    QVERIFY(f.main.scriptedDialogs.lastText().startsWith(f.main.state.T(119)));
    QVERIFY(f.main.scriptedDialogs.lastText().contains(QStringLiteral("x.txt")));
    QVERIFY(f.note()->isVisible());
    QCOMPARE(f.note()->txtWho->text(), QStringLiteral("Eva"));
    QCOMPARE(f.w->lblFilename->text(), QString());
}

// The note is a window of the main window and may still be open after another mode took over.
void TestGridWindow::noteOutsideTheGridModeSaysWhyNothingIsSaved() {
    Fixture f;
    f.start();
    f.captureAll();
    f.w->cmdInfo_Click();
    // Only the mode of the session changes; the note dialog and the captured points stay as they
    // are, and the save button can still be clicked.
    f.main.sessionModel.setMode(MeasMode::Display);
    f.main.scriptedDialogs.files << f.path(QStringLiteral("nicht.txt"));
    QTest::mouseClick(f.note()->cmdSpeichern, Qt::LeftButton);
    QCOMPARE(f.main.scriptedDialogs.count("save"), 0);
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    QCOMPARE(f.main.scriptedDialogs.shown.last().title, f.main.state.T(106));
    QCOMPARE(f.main.scriptedDialogs.lastText(), f.main.state.T(205));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("nicht.txt"))));
}

// The typed name, then the two files expected from it. The extension is added only when the name
// itself has none: the dot in the folder a.b does not count, and .TXT is kept as typed. K stands
// for no quantity chosen.
void TestGridWindow::savedFilesStayInTheChosenFolder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("picture");
    QTest::newRow("short name without extension") << "Raster/ab"
                                                  << "Raster/ab.txt"
                                                  << "Raster/ab_3x3_K.bmp";
    QTest::newRow("dotted folder") << "a.b/c"
                                   << "a.b/c.txt"
                                   << "a.b/c_3x3_K.bmp";
    QTest::newRow("upper case extension") << "Raster/x.TXT"
                                          << "Raster/x.TXT"
                                          << "Raster/x_3x3_K.bmp";
}

void TestGridWindow::savedFilesStayInTheChosenFolder() {
    QFETCH(QString, typed);
    QFETCH(QString, grid);
    QFETCH(QString, picture);
    Fixture f;
    f.start();
    f.captureAll();
    const QString folder = QFileInfo(f.path(typed)).path();
    QVERIFY(QDir().mkpath(folder));
    // An empty name gives the temporary folder itself. Its files are listed before the save so
    // that a picture written beside the chosen subfolder is noticed.
    const QStringList before = QDir(f.path(QString())).entryList(QDir::Files);
    f.main.scriptedDialogs.files << f.path(typed);
    QVERIFY(f.w->AufzeichnungSpeichern());
    QCOMPARE(linesOf(f.path(grid)).size(), 22);
    QVERIFY(QFile::exists(f.path(picture)));
    // Exactly two files, the grid and its picture, with no leftovers from writing.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    // Nothing lands beside the chosen folder.
    QCOMPARE(QDir(f.path(QString())).entryList(QDir::Files), before);
    // The only word is where both went.
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    QCOMPARE(f.main.scriptedDialogs.lastText(),
             f.main.state.T(202).arg(QDir::toNativeSeparators(f.path(grid))) + "\n" +
                 f.main.state.T(203).arg(QDir::toNativeSeparators(f.path(picture))));
}

void TestGridWindow::unstorableNoteCharactersStopTheSave() {
    Fixture f;
    f.start();
    f.captureAll();
    f.w->cmdInfo_Click();
    f.note()->txtLoc->setText(QStringLiteral("Łódź"));
    f.note()->txtComment->setPlainText(QStringLiteral("Łazienki"));
    f.main.scriptedDialogs.files << f.path(QStringLiteral("polen.txt"));
    QVERIFY(!f.w->AufzeichnungSpeichern());
    // The characters are checked before the file dialog opens, so the user is not asked for a name
    // in vain and the queued one stays unused.
    QCOMPARE(f.main.scriptedDialogs.count("save"), 0);
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    // Each character is named once, in the order of appearance: Ł occurs in both fields but is
    // listed a single time, and ó is left out because the file can hold it.
    QCOMPARE(f.main.scriptedDialogs.lastText(), f.main.state.T(121).arg(QStringLiteral("Ł, ź")));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("polen.txt"))));
    // The note stays open with its texts, to be changed.
    QVERIFY(f.note()->isVisible());
    QCOMPARE(f.note()->txtLoc->text(), QStringLiteral("Łódź"));
    QVERIFY(!f.main.session().grid().saved);
}

void TestGridWindow::damagedFileKeepsWhatIsShown() {
    Fixture f;
    f.start();
    f.captureAll();
    const GridTable before = f.w->table();
    const QString file = f.path(QStringLiteral("kaputt.txt"));
    QStringList lines = GridFile::compose(sampleContent(), germanTexts());
    // Only the last line is changed: its second number selects range 7, an entry the list does not
    // have. The 21 lines before it are good, so the error appears at the very end of reading.
    lines[21] = QStringLiteral(" 1  7  0  0  0  0 G");
    QVERIFY(!TextFile::write(file, lines));
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungLaden();
    QCOMPARE(f.main.scriptedDialogs.count("message"), 1);
    const QString text = f.main.scriptedDialogs.lastText();
    QVERIFY2(text.startsWith(f.main.state.T(179)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("kaputt.txt, Zeile 22: die Liste Messbereich hat keinen "
                                          "Eintrag 7")),
             qPrintable(text));
    // Nothing from the good part of the file may have been taken over: table, cells, file label
    // and range box are as before the attempt.
    QCOMPARE(f.w->table(), before);
    QCOMPARE(rowTexts(f.w->lblGes)[0], before.text(GridTable::Resultant, 1));
    QCOMPARE(f.w->lblDatei->text(), QString());
    QCOMPARE(f.main.listIndex(Control::cmbMessBereich), 1);
}

void TestGridWindow::cancelledOpenChangesNothing() {
    Fixture f;
    f.start();
    f.capture(5);
    const GridTable before = f.w->table();
    // No file name is queued, so the scripted dialog answers like one that was cancelled. It must
    // have been opened once, and the cancel is no error to report.
    f.w->AufzeichnungLaden();
    QCOMPARE(f.main.scriptedDialogs.count("open"), 1);
    QCOMPARE(f.main.scriptedDialogs.count("message"), 0);
    QCOMPARE(f.w->table(), before);
    QVERIFY(f.w->cmdDrawPicture->isEnabled());
}

void TestGridWindow::printPutsTheAreaOnTheClipboard() {
    Fixture f;
    f.start();
    f.captureAll();
    // Saving puts a picture of the same size on the clipboard, so one left by an earlier test
    // would satisfy the check below if it were not cleared here.
    QGuiApplication::clipboard()->clear();
    const QString pdf = f.path(QStringLiteral("druck.pdf"));
    f.main.scriptedDialogs.files << pdf;
    f.w->printWindowToPdf();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(887, 579));
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// The values are captured with range 1 and filter 1; afterwards the boxes are moved once to a
// finer and once to a coarser range. Neither may change what the captured values mean.
void TestGridWindow::filesAndMapKeepTheCaptureRange_data() {
    QTest::addColumn<int>("laterRange");
    QTest::addColumn<int>("laterFilter");
    QTest::newRow("200 nT, HP 2 kHz chosen after the stop") << 2 << 2;
    QTest::newRow("20000 nT, Breitband chosen after the stop") << 0 << 3;
}

void TestGridWindow::filesAndMapKeepTheCaptureRange() {
    QFETCH(int, laterRange);
    QFETCH(int, laterFilter);
    Fixture f;
    f.box("cmbMessBereich")->setCurrentIndex(1);
    f.box("cmbMessFilter")->setCurrentIndex(1);
    f.start();
    f.captureAll();
    f.stop();
    f.box("cmbMessBereich")->setCurrentIndex(laterRange);
    f.box("cmbMessFilter")->setCurrentIndex(laterFilter);

    f.w->optPicture[0]->click();
    f.w->cmdDrawPicture_Click();
    QVERIFY(f.w->picRF->hasMap());
    // The last scale value is the upper end of the range. It must be the 2000 nT of the capture,
    // not the 200 or 20000 nT the box shows by now.
    QCOMPARE(f.w->scale().ScaleValues()[9], 2000.0f);
    QCOMPARE(f.w->lblLegende[5]->text(), QStringLiteral("2000"));

    const QString file = f.path(QStringLiteral("bereich.txt"));
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungSpeichern();
    const QStringList lines = linesOf(file);
    QCOMPARE(lines.value(6), QStringLiteral("Messbereich\t2000 nT"));
    QCOMPARE(lines.value(7), QStringLiteral("Messfilter\tHP 50 Hz"));
    // Each number takes three characters, so the first twelve hold port kind, range, an unchanged
    // 0 and the filter. Range and filter must be 1 and 1, as at the capture.
    QCOMPARE(lines.value(21).left(12), QStringLiteral(" 0  1  0  1 "));
    QVERIFY(f.main.session().grid().saved);

    // Read back, the map has the scale the values were captured in.
    f.reopen();
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungLaden();
    QCOMPARE(f.w->scale().ScaleValues()[9], 2000.0f);
    QCOMPARE(f.w->lblStatus->text(), QStringLiteral("2000 nT, HP 50 Hz"));
}

void TestGridWindow::openedFileBecomesTheSessionsGrid() {
    Fixture f;
    GridFileContent content = sampleContent();
    content.values.setPoint(4, {}); // saved with a point missing
    const QString file = f.path(QStringLiteral("geladen.txt"));
    QVERIFY(!GridFile::write(file, content, germanTexts()));
    f.start();
    // A point of the running measurement, not yet saved. Loading must replace it, so the session
    // afterwards holds the file's values and counts as saved.
    f.capture(1);
    QVERIFY(!f.main.session().grid().saved);

    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungLaden();
    const GridData& grid = f.main.session().grid();
    QVERIFY(grid.saved);
    QCOMPARE(grid.note, content.note);
    for (int k = 1; k <= 9; ++k) {
        const GridPointCapture& p = grid.points[std::size_t(k)];
        // The point missing from the file must stay uncaptured and not turn into a zero. Range and
        // filter are nevertheless entered for the nine points alike, point 4 included.
        QCOMPARE(p.captured, k != 4);
        QCOMPARE(p.rangeIndex, 2);
        QCOMPARE(p.rangeText, QStringLiteral("200 nT"));
        QCOMPARE(p.filterIndex, 1);
        QCOMPARE(p.filterText, QStringLiteral("HP 50 Hz"));
    }
    QCOMPARE(GridCapture::rangeFilterOf(grid, f.main.session().settings()).rangeIndex, 2);
}

void TestGridWindow::filterOfAnotherLanguage_data() {
    QTest::addColumn<bool>("writtenInGerman");
    QTest::addColumn<QString>("shownFilter");
    QTest::newRow("Breitband read in English") << true << "Broadband";
    QTest::newRow("Broadband read in German") << false << "Breitband";
}

void TestGridWindow::filterOfAnotherLanguage() {
    QFETCH(bool, writtenInGerman);
    QFETCH(QString, shownFilter);
    TextTableData english{};
    QVERIFY(!LoadLanguage(sourceDir() + QStringLiteral("/lang/ORMA.EN"), english).error);
    const TextTableData& german = builtinGermanTexts();
    const TextTableData& writing = writtenInGerman ? german : english;
    const TextTableData& reading = writtenInGerman ? english : german;

    Fixture f;
    GridFileContent content = sampleContent();
    // Text 19 is the name of filter 3 in either language. Text and index are set together, as the
    // file stores both and they must agree.
    content.filterText = writing[19];
    content.settings.filter = 3;
    const QString file = f.path(QStringLiteral("sprache.txt"));
    QVERIFY(!GridFile::write(file, content, [&writing](int n) { return writing[std::size_t(n)]; }));

    // The reading language is activated before reopen, so that the new window is built with its
    // texts.
    ActivateLanguage(reading, f.main.state.TextTable);
    f.main.state.LanguageIndex = writtenInGerman ? 1 : 0;
    f.reopen();
    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungLaden();
    QCOMPARE(f.main.scriptedDialogs.count("message"), 0);
    QCOMPARE(f.w->lblStatus->text(), QStringLiteral("200 nT, ") + shownFilter);
    QCOMPARE(f.main.listIndex(Control::cmbMessFilter), 3);
    // The session, too, gets index 3 and the name in the current language, not the word found in
    // the file; a later save then writes a name that fits the language in use.
    QCOMPARE(f.main.session().grid().points[1].filterIndex, 3);
    QCOMPARE(f.main.session().grid().points[1].filterText, shownFilter);
}

void TestGridWindow::typedNoteStays_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Schließen") << false;
    QTest::newRow("close box") << true;
}

// Both ways of closing the dialog without saving must hand the typed texts to the session, which
// keeps them beyond the life of the dialog and of the grid window.
void TestGridWindow::typedNoteStays() {
    QFETCH(bool, closeBox);
    Fixture f;
    f.start();
    f.capture(1);
    f.w->cmdInfo_Click();
    GridNoteDialog* note = f.note();
    note->txtLoc->setText(QStringLiteral("Halle 3"));
    note->txtWho->setText(QStringLiteral("Jörg"));
    note->txtComment->setPlainText(QStringLiteral("am Trafo"));
    if (closeBox)
        QVERIFY(note->close());
    else
        QTest::mouseClick(note->cmdAbbrechen, Qt::LeftButton);
    QVERIFY(note->isHidden());
    const GridNote& kept = f.main.session().grid().note;
    QCOMPARE(kept.location, QStringLiteral("Halle 3"));
    QCOMPARE(kept.operatorName, QStringLiteral("Jörg"));
    QCOMPARE(kept.comment, QStringLiteral("am Trafo"));

    // Opened again, even from a new grid window, the texts are there.
    f.reopen();
    f.w->cmdInfo_Click();
    QCOMPARE(f.note()->txtLoc->text(), QStringLiteral("Halle 3"));
    QCOMPARE(f.note()->txtComment->toPlainText(), QStringLiteral("am Trafo"));

    // A new measurement has its own place and comment.
    f.start();
    QVERIFY(f.note()->isHidden());
    QCOMPARE(f.note()->txtLoc->text(), QString());
    QCOMPARE(f.note()->txtComment->toPlainText(), QString());
    QCOMPARE(f.main.session().grid().note.location, QString());
    QCOMPARE(f.main.session().grid().note.comment, QString());
}

// The file holds range 2 and filter 1. The window has to say something when at least one of the
// two boxes stood elsewhere before loading.
void TestGridWindow::openingKeepsThePortKind_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("told");
    QTest::newRow("boxes as in the file: nothing to tell") << 2 << 1 << false;
    QTest::newRow("another range") << 0 << 1 << true;
    QTest::newRow("another filter") << 2 << 3 << true;
}

void TestGridWindow::openingKeepsThePortKind() {
    QFETCH(int, range);
    QFETCH(int, filter);
    QFETCH(bool, told);
    Fixture f;
    GridFileContent content = sampleContent();
    content.settings.portKind = 0; // saved in Demo
    const QString file = f.path(QStringLiteral("demo.txt"));
    QVERIFY(!GridFile::write(file, content, germanTexts()));
    // The box is set to kind 1 while the file says 0, so the checks below would notice if loading
    // took the port kind over.
    f.box("cmbMessTyp")->setCurrentIndex(1);
    f.main.setDemo(false);
    f.box("cmbMessBereich")->setCurrentIndex(range);
    f.box("cmbMessFilter")->setCurrentIndex(filter);

    f.main.scriptedDialogs.files << file;
    f.w->AufzeichnungLaden();
    QCOMPARE(f.main.listIndex(Control::cmbMessTyp), 1);
    QCOMPARE(f.main.listIndex(Control::cmbMessTyp), 1);
    QCOMPARE(f.main.listIndex(Control::cmbMessBereich), 2);
    QCOMPARE(f.main.listIndex(Control::cmbMessFilter), 1);
    QCOMPARE(f.w->lblHinweis->text(),
             told ? f.main.state.T(45).arg(QStringLiteral("200 nT"), QStringLiteral("HP 50 Hz"))
                  : QString());
    // The label stays in place even with nothing to tell; only its text is empty.
    QCOMPARE(f.w->lblHinweis->isHidden(), false);
}

// Returns the number of failed test functions. The verdict test defined below takes part as well,
// because its slots are declared in the class.
int runGridWindowTests(int argc, char** argv) {
    TestGridWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestGridWindow.moc"

void TestGridWindow::verdictOnTheLastCapturedPoint_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("rawX"); // on "20000 nT": the field in nT
    QTest::addColumn<int>("cls");  // -1: no verdict
    QTest::addColumn<QString>("name");
    // The sets are stored as plain numbers to fit the int column, and the test turns them back
    // into a LimitSet.
    const int B = int(LimitSet::BuildingBiology), S = int(LimitSet::SwissInstallation);
    QTest::newRow("bio, 13 nT") << B << 13 << 0 << "Punkt 5: keine Anomalie";
    QTest::newRow("bio, 945 nT") << B << 945 << 3 << "Punkt 5: extreme Anomalie";
    QTest::newRow("Swiss, 1200 nT") << S << 1200 << 1 << "Punkt 5: über 1000 nT (Schweiz, NISV)";
    QTest::newRow("no set") << int(LimitSet::None) << 945 << -1 << "";
    // A raw value of 3000 is beyond what the probe can show, so the cell has no number to compare
    // with the limits.
    QTest::newRow("overflow is not judged") << B << 3000 << -1 << "";
}

void TestGridWindow::verdictOnTheLastCapturedPoint() {
    QFETCH(int, set);
    QFETCH(int, rawX);
    QFETCH(int, cls);
    QFETCH(QString, name);
    Fixture f;
    const LimitChoice limits{LimitSet(set), 1000};
    f.main.state.Limits = limits;
    f.w->limitsChanged();
    f.main.setDemo(false);
    f.main.select(Control::cmbMessBereich, 0);
    f.start();
    // With Y and Z at 0 the resultant equals X, so rawX alone decides the class: 945 gives the
    // square root of 945 squared, 945 nT.
    f.main.unit.setFixedRaw(0, rawX);
    f.main.unit.setFixedRaw(1, 0);
    f.main.unit.setFixedRaw(2, 0);
    // The cell's style before the capture is the reference for "plain", both for rows without a
    // verdict and after the verdict has moved on.
    const QString plain = f.w->lblGes[5]->styleSheet();
    f.capture(5);
    QLabel* cell = f.w->lblGes[5];
    // Rows without a verdict end here, since class -1 has no colour to look for.
    if (cls < 0) {
        QVERIFY(f.w->lblVerdict->isHidden());
        QCOMPARE(cell->styleSheet(), plain);
        return;
    }
    // The colour depends on the class and on how many classes the chosen set has, so the same
    // class number can look different under another set.
    const QColor colour = classColour(cls, FieldLimits::classCount(limits));
    QVERIFY(f.w->lblVerdict->isVisible());
    QCOMPARE(f.w->lblVerdict->text(), name);
    const QImage shot = f.w->picPrinter->grab().toImage();
    const QRect box = DesignScale::designRect(cell);
    // A pixel 3 px inside the cell's corner shows its background, and so the colour as painted
    // rather than the style text.
    QCOMPARE(shot.pixelColor(box.left() + 3, box.top() + 3), colour);
    // The next point takes the verdict over; the one before is plain again.
    f.main.unit.setFixedRaw(0, 10);
    f.capture(2);
    QCOMPARE(cell->styleSheet(), plain);
    QVERIFY(f.w->lblVerdict->text().startsWith(QStringLiteral("Punkt 2: ")));
    // Without a set, no verdict.
    f.main.state.Limits = {};
    // The change of limits alone has to withdraw the verdict already shown and clear the colour of
    // the last cell, without another capture.
    f.w->limitsChanged();
    QVERIFY(f.w->lblVerdict->isHidden());
    QCOMPARE(f.w->lblGes[2]->styleSheet(), plain);
}
