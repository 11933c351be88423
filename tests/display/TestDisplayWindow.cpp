/*
 * Checks the display window by driving it with a fake main frame, whose clock, random numbers and
 * simulated unit the tests set by hand. A test usually selects a range, fixes the raw axis values,
 * builds the window, calls begin and then StartMessung, and fires Timer2_Timer once for each
 * reading. The reading passes from the unit through the session model's display run to the labels
 * and bars, which are then checked by text, palette, geometry or grabbed pixels. Every test builds
 * its own frame and window, so no state is carried from one to the next.
 */
#include "FakeMainFrame.h"
#include "common/Twips.h"
#include "design/ClassColour.h"
#include "design/DesignFont.h"
#include "design/LimitColour.h"
#include "windows/display/DisplayWindow.h"
#include "windows/frame/DesignScale.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;
using Fault = SimulatedDurIra::Fault;

namespace {

// Reads the palette, so it works on a window that was never shown. Checks of what is really
// painted use a grabbed image instead.
QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}
QColor backColour(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

// Measures the text as one unwrapped line in the label's present font. The indent is taken off
// because it uses up room inside the contents rectangle.
bool textFits(const QLabel* label) {
    return QFontMetricsF(label->font()).horizontalAdvance(label->text()) <=
           label->contentsRect().width() - label->indent();
}

} // namespace

// Qt Test finds the cases through the private slots and runs them in the order declared. The class
// lives in a .cpp file, so its moc output has to be included at the end of that file.
class TestDisplayWindow : public QObject {
    Q_OBJECT

private slots:
    void loadState();
    void percentLabelFollowsDecimalMode();
    void loadSetsMainWindowCommands();
    void startCycleStop();
    void zeroResultantKeepsSharesAndBars();
    void overflowFitsItsLabel();
    void longFiguresShrinkInsteadOfClipping();
    void probeNotAnswering();
    // A slot ending in _data runs before its namesake and builds the table. The namesake then runs
    // once per row and gets its columns with QFETCH, by the same names and types.
    void staleValuesShowAsSuch_data();
    void staleValuesShowAsSuch();
    void limitMarksOnTheResultantBar_data();
    void limitMarksOnTheResultantBar();
    void verdictOnTheResultant_data();
    void verdictOnTheResultant();
    void withoutALimitSetNothingChanges();
    void maxHoldWithItsTimeAndReset();
};

// Checks the window as construction leaves it, with no measurement begun and nothing shown. Sizes
// are given in twips and converted by tw, at 15 twips to the pixel: 6405 twips are 427 px.
void TestDisplayWindow::loadState() {
    FakeMainFrame main;
    DisplayWindow w(main);
    QCOMPARE(w.objectName(), QStringLiteral("frmDisplay"));
    QCOMPARE(w.size(), QSize(tw(13405), tw(9720)));
    QCOMPARE(w.lblWindow()->text(), QStringLiteral(" Display"));
    QCOMPARE(w.contentBox(), w.picPrinter);
    QCOMPARE(w.picPrinter->geometry(), QRect(tw(60), tw(540), tw(13350), tw(9285)));
    // isHidden asks whether the widget itself was hidden. isVisible would be false here in either
    // case, since the window is not on screen.
    QVERIFY(w.shpFrame()->isHidden());

    QCOMPARE(w.Label4[8]->text(), QStringLiteral("Ersatzfeldstärke"));
    QCOMPARE(w.Label4[11]->text(), QStringLiteral("Relative Darstellung"));
    QCOMPARE(w.Label4[12]->text(), QStringLiteral("x-Wert"));
    QCOMPARE(w.Label4[9]->text(), QStringLiteral("y-Wert"));
    QCOMPARE(w.Label4[10]->text(), QStringLiteral("z-Wert"));
    QCOMPARE(w.Label4[13]->text(), QStringLiteral("Status:"));
    QCOMPARE(w.lblStatus->text(), QStringLiteral(" "));
    for (QLabel* l : {w.lblErsatzFSt, w.lblxWert, w.lblyWert, w.lblzWert, w.lblXProzent,
                      w.lblYProzent, w.lblZProzent})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));

    QCOMPARE(w.lblErsatzFSt->geometry(), QRect(tw(150), tw(750), tw(6405), tw(1185)));
    QCOMPARE(w.lblzWert->geometry(), QRect(tw(150), tw(7140), tw(6405), tw(1215)));
    // Arial's metric twin, built into the program, whatever fonts the machine has.
    QCOMPARE(QFontInfo(w.lblErsatzFSt->font()).family(), designFamily(DesignFace::Sans));
    QCOMPARE(w.lblErsatzFSt->font().pointSize(), 48);
    QCOMPARE(textColour(w.lblErsatzFSt), QColor(0, 255, 0));
    QCOMPARE(backColour(w.lblErsatzFSt), QColor(Qt::black));
    for (QLabel* l : {w.lblxWert, w.lblyWert, w.lblzWert}) {
        // The hexadecimal form holds blue, green and red in that order: 80, FF, FF gives red 255,
        // green 255, blue 128. The orange below reads the same way, with 00, 80, FF giving 255,
        // 128, 0.
        QCOMPARE(textColour(l), QColor(255, 255, 128)); // &H0080FFFF&
        QCOMPARE(backColour(l), QColor(Qt::black));
        QCOMPARE(l->font().pointSize(), 48);
    }

    // E blue, X red, Y orange, Z green, as the recording chart's curves.
    QCOMPARE(backColour(w.lblE), QColor(0, 0, 255));
    QCOMPARE(backColour(w.lblX), QColor(255, 0, 0));
    QCOMPARE(backColour(w.lblY), QColor(255, 128, 0)); // &H0080FF
    QCOMPARE(backColour(w.lblZ), QColor(0, 255, 0));
    // Before the first reading the resultant's bar already has its full length, the width of its
    // percent label, while the component bars have none. Later tests take that label's width as
    // the full length.
    QCOMPARE(w.lblE->width(), w.lblEProzent->width());
    QCOMPARE(w.lblX->width(), 0);
    QCOMPARE(w.lblY->width(), 0);
    QCOMPARE(w.lblZ->width(), 0);

    // Building the window must not start a measurement; that is left to begin and StartMessung.
    QVERIFY(!main.sessionModel.displayRun().running());
}

void TestDisplayWindow::percentLabelFollowsDecimalMode() {
    FakeMainFrame main;
    main.state.DecimalMode = 0;
    // The text is written during construction, so each mode needs a window of its own, built after
    // the mode is set. Mode 0 gives a decimal comma, mode 1 a point.
    QCOMPARE(DisplayWindow(main).lblEProzent->text(), QStringLiteral("100,00 %"));
    main.state.DecimalMode = 1;
    QCOMPARE(DisplayWindow(main).lblEProzent->text(), QStringLiteral("100.00 %"));
}

void TestDisplayWindow::loadSetsMainWindowCommands() {
    FakeMainFrame main;
    main.sessionModel.setMode(MeasMode::Display);
    // Has to be set before the window is built, because the check at the end expects construction
    // to have carried it over to FactorX.
    main.state.Factors.RangeFactor[0] = 2.5f;
    DisplayWindow w(main);
    for (Control c : {Control::imgMenu5, Control::mnuMessStart})
        QVERIFY(main.isControlEnabled(c));
    for (Control c : {Control::imgMenu6, Control::mnuMessStop})
        QVERIFY(!main.isControlEnabled(c));
    for (Control c :
         {Control::tlbReplay, Control::mnuReplay, Control::tlbSpeichern, Control::mnuSpeichern})
        QVERIFY(!main.isControlEnabled(c));
    QCOMPARE(main.state.Factors.FactorX, 2.5f); // UpdateFactors
}

void TestDisplayWindow::startCycleStop() {
    FakeMainFrame main;
    main.sessionModel.setMode(MeasMode::Display);
    main.setDemo(true);
    main.state.DecimalMode = 1;
    main.select(Control::cmbMessBereich, 0);
    // Demo readings are drawn from this fixed sequence, which makes the exact figures below
    // repeatable. Changing how many numbers are drawn, or in which order, changes those figures.
    main.fixedRandom = FixedRandom({0.7, 0.3, 0.9, 0.25, 0.5, 0.999});
    DisplayWindow w(main);
    // A leftover text, so that the check after StartMessung proves the label was cleared and not
    // just empty from the start.
    w.lblxWert->setText(QStringLiteral("old"));

    // The frame begins the session first, then the window is told to start. The other tests keep
    // the same order.
    main.begin(MeasMode::Display);
    w.StartMessung();
    QVERIFY(w.lblxWert->text().isEmpty());
    QVERIFY(main.sessionModel.displayRun().running());
    QCOMPARE(w.lblStatus->text(), QStringLiteral("Messung läuft"));

    // One call stands for one tick of the timer, so the test needs neither waiting nor an event
    // loop.
    main.sessionModel.displayRun().Timer2_Timer();
    QCOMPARE(w.lblxWert->text(), QStringLiteral("2400 nT"));
    QCOMPARE(w.lblyWert->text(), QStringLiteral("4160 nT"));
    QCOMPARE(w.lblzWert->text(), QStringLiteral("919 nT"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("4890 nT"));
    // A share is the square of the component over the square of the resultant: 2400² / 4890² =
    // 0.2409. Taken this way, the three shares add up to 100 %.
    QCOMPARE(w.lblXProzent->text(), QStringLiteral("24.09 %"));
    const auto r = main.sessionModel.displayRun().cycle().last();
    // The squares are formed in double from the run's own values, not from the rounded label
    // texts. For x this gives 0.2409 x 427 = 102.9, so a bar of 103 px.
    const double r2 = double(r.resultant) * r.resultant;
    const int full = w.lblEProzent->width();
    QCOMPARE(w.lblX->width(), qRound(full * double(r.x) * r.x / r2));
    QCOMPARE(w.lblY->width(), qRound(full * double(r.y) * r.y / r2));
    QCOMPARE(w.lblZ->width(), qRound(full * double(r.z) * r.z / r2));
    QCOMPARE(w.lblStatus->text(), QStringLiteral("Messung läuft"));

    // Stopping mirrors starting: the session ends first, then the window brings its status and the
    // main window's commands up to date.
    main.sessionModel.stop();
    w.StopMessung();
    QVERIFY(!main.sessionModel.displayRun().running());
    QCOMPARE(w.lblStatus->text(), QStringLiteral("Messung gestoppt"));
    QVERIFY(main.isControlEnabled(Control::imgMenu5));
    QVERIFY(main.isControlEnabled(Control::mnuMessStart));
    QCOMPARE(w.lblxWert->text(), QStringLiteral("2400 nT")); // the last values stay
}

// With a resultant of zero the shares would be 0 / 0. The window then keeps the shares and bars of
// the reading before, so the test first needs a reading with a known split.
void TestDisplayWindow::zeroResultantKeepsSharesAndBars() {
    FakeMainFrame main;
    main.state.DecimalMode = 0;
    main.select(Control::cmbMessBereich, 1);
    // On range 1 one count is 0.1 nT, so 1234 counts read as 123,4 nT. With y and z at zero, x
    // alone makes up the resultant and gets the whole 100 %.
    main.unit.setFixedRaw(0, 1234);
    main.unit.setFixedRaw(1, 0);
    main.unit.setFixedRaw(2, 0);
    DisplayWindow w(main);
    main.begin(MeasMode::Display);
    w.StartMessung();
    main.sessionModel.displayRun().Timer2_Timer();
    QCOMPARE(w.lblxWert->text(), QStringLiteral("123,4 nT"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("123,4 nT"));
    QCOMPARE(w.lblXProzent->text(), QStringLiteral("100,00 %"));
    QCOMPARE(w.lblYProzent->text(), QStringLiteral("0,00 %"));
    QCOMPARE(w.lblX->width(), w.lblEProzent->width());
    QCOMPARE(w.lblY->width(), 0);

    // y and z still hold their zeros from above, so this makes all three axes zero. The figures
    // must follow, while the x share stays at 100,00 % and its bar at full length.
    main.unit.setFixedRaw(0, 0);
    main.sessionModel.displayRun().Timer2_Timer();
    QCOMPARE(w.lblxWert->text(), QStringLiteral("0,0 nT"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("0,0 nT"));
    QCOMPARE(w.lblXProzent->text(), QStringLiteral("100,00 %"));
    QCOMPARE(w.lblX->width(), w.lblEProzent->width());
}

void TestDisplayWindow::overflowFitsItsLabel() {
    FakeMainFrame main;
    main.select(Control::cmbMessBereich, 0);
    // This raw value on x makes the axis overflow on range 0. The resultant must then read
    // OVERFLOW too, although y and z are ordinary readings.
    main.unit.setFixedRaw(0, 3000);
    main.unit.setFixedRaw(1, -999);
    main.unit.setFixedRaw(2, 5);
    DisplayWindow w(main);
    main.begin(MeasMode::Display);
    w.StartMessung();
    main.sessionModel.displayRun().Timer2_Timer();
    QCOMPARE(w.lblxWert->text(), QStringLiteral("OVERFLOW"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("OVERFLOW"));
    QCOMPARE(w.lblyWert->text(), QStringLiteral("-999 nT"));
    // OVERFLOW is a wide word at 48 points, so the fit is checked on all four value labels, with a
    // signed figure among them.
    for (QLabel* l : {w.lblErsatzFSt, w.lblxWert, w.lblyWert, w.lblzWert})
        QVERIFY2(textFits(l), qPrintable(l->objectName()));
}

void TestDisplayWindow::longFiguresShrinkInsteadOfClipping() {
    FakeMainFrame main;
    DisplayWindow w(main);
    // setValueText is static and works on the label it is given, so the shrinking can be tested
    // without a measurement.
    DisplayWindow::setValueText(w.lblxWert, QStringLiteral("-12345.67 nT"));
    QVERIFY(textFits(w.lblxWert));
    QVERIFY(w.lblxWert->font().pointSizeF() <= 48);
    QVERIFY(w.lblxWert->font().pointSizeF() >= 30); // shrunk, not tiny
    // The font is chosen for width, but the line must fit the label's height as well.
    QVERIFY(QFontMetricsF(w.lblxWert->font()).height() <= w.lblxWert->contentsRect().height());
    // The same label is used again on purpose: the size has to be worked out from the full 48
    // points each time. Starting from the font left by the long text would let it only get
    // smaller.
    DisplayWindow::setValueText(w.lblxWert, QStringLiteral("12 nT"));
    QCOMPARE(w.lblxWert->font().pointSizeF(), 48.0); // short figures get the full size back
}

void TestDisplayWindow::probeNotAnswering() {
    FakeMainFrame main;
    main.select(Control::cmbMessBereich, 1);
    main.unit.setFixedRaw(0, 100);
    DisplayWindow w(main);
    main.begin(MeasMode::Display);
    w.StartMessung();
    main.sessionModel.displayRun().Timer2_Timer();
    // Kept to show that a failed tick leaves the last good figure in place.
    const QString shown = w.lblxWert->text();

    main.unit.setFault(Fault::Unplugged);
    main.stepSeconds();
    main.sessionModel.displayRun().Timer2_Timer();
    // The time is part of the expected text, so the number of clock steps before the failing tick
    // matters here.
    QCOMPARE(w.lblStatus->text(), QStringLiteral("Sonde antwortet nicht seit 10:11:13"));
    QVERIFY(!w.lblStatus->toolTip().isEmpty());
    QCOMPARE(w.lblxWert->text(), shown);
    // The warning has to stand out, so its colour is compared with that of the Status caption
    // beside it.
    QVERIFY(textColour(w.lblStatus) != textColour(w.Label4[13]));

    main.unit.setFault(Fault::None);
    main.stepSeconds();
    // One good tick is enough to bring back the normal status and to remove the tooltip.
    main.sessionModel.displayRun().Timer2_Timer();
    QCOMPARE(w.lblStatus->text(), QStringLiteral("Messung läuft"));
    QVERIFY(w.lblStatus->toolTip().isEmpty());
}

void TestDisplayWindow::staleValuesShowAsSuch_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("fromStart"); // the probe fails before its first answer
    QTest::newRow("unplugged") << int(Fault::Unplugged) << false;
    QTest::newRow("probe missing") << int(Fault::ProbeMissing) << false;
    QTest::newRow("no reply") << int(Fault::NoReply) << false;
    QTest::newRow("unplugged from the start") << int(Fault::Unplugged) << true;
    QTest::newRow("probe missing from the start") << int(Fault::ProbeMissing) << true;
}

// A value label never passes off an old or missing reading as a fresh one.
void TestDisplayWindow::staleValuesShowAsSuch() {
    QFETCH(int, fault);
    QFETCH(bool, fromStart);
    FakeMainFrame main;
    main.state.DecimalMode = 1;
    main.select(Control::cmbMessBereich, 1);
    main.unit.setFixedRaw(0, 1000);
    main.unit.setFixedRaw(1, 0);
    main.unit.setFixedRaw(2, 0);
    DisplayWindow w(main);
    const QList<QLabel*> values{w.lblErsatzFSt, w.lblxWert, w.lblyWert, w.lblzWert};
    // Same order as the values list: the resultant first, then x, y and z. The loop below relies
    // on the two lists matching index by index.
    const QList<QColor> normal{DisplayWindow::ResultantColour, DisplayWindow::ComponentColour,
                               DisplayWindow::ComponentColour, DisplayWindow::ComponentColour};
    const auto colours = [&values] {
        QList<QColor> c;
        for (const QLabel* l : values)
            c << textColour(l);
        return c;
    };
    // Set before begin, so that the run never gets a first answer and there is no old figure to
    // keep.
    if (fromStart)
        main.unit.setFault(static_cast<Fault>(fault));
    // An empty return means that begin reported no problem. A message is accepted only in the rows
    // where the probe fails from the start.
    QVERIFY(main.begin(MeasMode::Display).isEmpty() || fromStart);
    w.StartMessung();
    if (!fromStart) {
        main.sessionModel.displayRun().Timer2_Timer();
        QCOMPARE(w.lblxWert->text(), QStringLiteral("100.0 nT"));
        QCOMPARE(colours(), normal);
        main.unit.setFault(static_cast<Fault>(fault));
    }
    main.stepSeconds();
    main.sessionModel.displayRun().Timer2_Timer();
    for (int i = 0; i < values.size(); ++i) {
        QVERIFY2(textColour(values[i]) != normal[i], qPrintable(values[i]->objectName()));
        // After a good reading the old figures stay: 100.0 nT for the resultant and x, which are
        // indexes 0 and 1, and 0.0 nT for y and z. Without any reading all four show dashes.
        QCOMPARE(values[i]->text(), fromStart ? QStringLiteral("---")
                                    : i < 2   ? QStringLiteral("100.0 nT")
                                              : QStringLiteral("0.0 nT"));
    }

    main.unit.setFault(Fault::None);
    main.stepSeconds();
    main.sessionModel.displayRun().Timer2_Timer();
    QCOMPARE(w.lblxWert->text(), QStringLiteral("100.0 nT"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("100.0 nT"));
    QCOMPARE(colours(), normal);
}

// Returns what qExec reports, which is zero when every test passed. The caller must already have
// created a QApplication, since the tests build widgets.
int runDisplayWindowTests(int argc, char** argv) {
    TestDisplayWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDisplayWindow.moc"

// A limit stands on the resultant's bar where it lies on the bar's logarithmic scale, from the
// decade below the lowest limit to the range's full scale: the bar starts at 6720 twips
// (448 px) and is 6405 twips (427 px) long, so 300 nT on 100 to 2000 nT is
// log(3) / log(20) x 427 = 156.6 -> 157 px along it.
void TestDisplayWindow::limitMarksOnTheResultantBar_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("userNT");
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<int>>("xs"); // centre of each mark in the content box, pixels
    QTest::addColumn<QStringList>("values");
    // The sets and the user's value travel as plain ints and are cast back in the test. Here
    // userNT has an effect only in the row with the user's own set; the others carry 1000 as a
    // filler.
    const int E = int(LimitSet::Epidemiological), B = int(LimitSet::BuildingBiology),
              S = int(LimitSet::SwissInstallation), U = int(LimitSet::User);
    QTest::newRow("epidemiology on 2000 nT")
        << E << 1000 << 1 << QList<int>{448 + 157, 448 + 198} // 197.6 for 400 nT
        << QStringList{"300 nT", "400 nT"};
    QTest::newRow("building biology on 200 nT: 500 nT beyond the range")
        << B << 1000 << 2 << QList<int>{448 + 99, 448 + 328} // 98.8 and 328.2 on 10..200
        << QStringList{"20 nT", "100 nT"};
    // The scale starts a whole decade lower even when the limit is itself a power of ten: from 100
    // to 20000 nT, log(10) / log(200) x 427 = 185.6. Starting at 1000 nT would put the mark at the
    // bar's left end.
    QTest::newRow("Swiss limit on 20000 nT") << S << 1000 << 0 << QList<int>{448 + 186} // 185.6
                                             << QStringList{"1000 nT"};
    QTest::newRow("Swiss limit beyond 200 nT") << S << 1000 << 2 << QList<int>{} << QStringList{};
    // A limit equal to the full scale still gets its mark, at the very end of the bar. Only limits
    // above the range are left out.
    QTest::newRow("own value at full scale")
        << U << 2000 << 1 << QList<int>{448 + 427} << QStringList{"2000 nT"};
    QTest::newRow("no limits") << int(LimitSet::None) << 1000 << 1 << QList<int>{} << QStringList{};
}

void TestDisplayWindow::limitMarksOnTheResultantBar() {
    QFETCH(int, set);
    QFETCH(int, userNT);
    QFETCH(int, range);
    QFETCH(QList<int>, xs);
    QFETCH(QStringList, values);
    FakeMainFrame main;
    main.select(Control::cmbMessBereich, range);
    DisplayWindow w(main);
    QVERIFY(w.limitMarks().isEmpty()); // none chosen at load
    // Writing the state alone does not move the marks; limitsChanged has to be called after it.
    main.state.Limits = {LimitSet(set), userNT};
    w.limitsChanged();
    w.show();
    QCOMPARE(w.limitMarks().size(), xs.size());
    const QRect bar = DesignScale::designRect(w.lblE);
    const QImage shot = w.picPrinter->grab().toImage();
    for (qsizetype i = 0; i < xs.size(); ++i) {
        const DisplayWindow::LimitMarkWidgets& m = w.limitMarks()[i];
        const QRect line = DesignScale::designRect(m.line);
        QCOMPARE(line.center().x(), xs[i]);
        // Across the bar and a little beyond it, in the limit colour.
        QVERIFY(line.top() < bar.top() && line.bottom() > bar.bottom());
        // Two pixels above the bar nothing but the mark's line should be painted, and at the bar's
        // middle the line must lie on top of the bar. Both need the grabbed image, as geometry
        // tells nothing about stacking.
        QCOMPARE(shot.pixelColor(xs[i], bar.top() - 2), LimitColour);
        QCOMPARE(shot.pixelColor(xs[i], bar.center().y()), LimitColour);
        QCOMPARE(m.value->text(), values[i]);
        QVERIFY(DesignScale::designRect(m.value).top() > bar.bottom());
        // Where the value comes from, when the pointer rests on the mark.
        QVERIFY2(m.line->toolTip().contains(
                     main.state.T(590).arg(main.state.T(FieldLimits::sourceText(LimitSet(set))))),
                 qPrintable(m.line->toolTip()));
    }
    // Another set replaces the marks; none leaves the bar as it was.
    main.state.Limits = {};
    w.limitsChanged();
    QVERIFY(w.limitMarks().isEmpty());
    // QLabel derives from QFrame, so the search would also find value labels with that name
    // prefix. The test runs no event loop in between, so marks merely queued with deleteLater
    // would still be found.
    QCOMPARE(w.findChildren<QFrame*>(QRegularExpression(QStringLiteral("^limitMark"))).size(), 0);
}

namespace {

// The display measuring `rawX` counts on x alone on the 20000 nT range: that many nT.
struct Measuring {
    // Declared before the window, so it is destroyed after it. The pointer lets the window be
    // built in the constructor body, once the limits and the range are set.
    FakeMainFrame main;
    std::unique_ptr<DisplayWindow> w;
    explicit Measuring(LimitChoice limits) {
        main.state.Limits = limits;
        main.setDemo(false);
        main.select(Control::cmbMessBereich, 0);
        w = std::make_unique<DisplayWindow>(main);
        main.begin(MeasMode::Display);
        w->StartMessung();
    }
    // Steps the clock before the tick, so each reading gets a time of its own. With y and z at
    // zero the resultant equals x.
    void read(int rawX) {
        main.unit.setFixedRaw(0, rawX);
        main.unit.setFixedRaw(1, 0);
        main.unit.setFixedRaw(2, 0);
        main.stepSeconds();
        main.sessionModel.displayRun().Timer2_Timer();
    }
};

} // namespace

void TestDisplayWindow::verdictOnTheResultant_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("nT");
    QTest::addColumn<int>("cls");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("bar"); // the resultant bar's share of its full length
    const int B = int(LimitSet::BuildingBiology), E = int(LimitSet::Epidemiological);
    // Building biology on 20000 nT: the bar runs from 10 to 20000 nT.
    const double bio = std::log10(2000.0);
    // The class is the number of the set's limits the reading has passed: 13 nT is below the
    // lowest, 20 nT, so class 0, and 60 nT lies between 20 and 100, so class 1. The bar's share is
    // log(13 / 10) / log(20000 / 10) = 0.0345, or 15 px of 427.
    QTest::newRow("bio, 13 nT") << B << 13 << 0 << "keine Anomalie" << std::log10(1.3) / bio;
    QTest::newRow("bio, 945 nT") << B << 945 << 3 << "extreme Anomalie" << std::log10(94.5) / bio;
    QTest::newRow("bio, 60 nT") << B << 60 << 1 << "schwache Anomalie" << std::log10(6.0) / bio;
    // This scale starts at 100 nT, the decade below 300: log(3.5) / log(200) = 0.236, or 101 px of
    // 427.
    QTest::newRow("epidemiology, 350 nT")
        << E << 350 << 1 << "über 300 nT (Epidemiologie)" << std::log10(3.5) / std::log10(200.0);
}

void TestDisplayWindow::verdictOnTheResultant() {
    QFETCH(int, set);
    QFETCH(int, nT);
    QFETCH(int, cls);
    QFETCH(QString, name);
    QFETCH(double, bar);
    const LimitChoice limits{LimitSet(set), 1000};
    Measuring m(limits);
    DisplayWindow& w = *m.w;
    w.show();
    m.read(nT);
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("%1 nT").arg(nT));
    QVERIFY(w.lblVerdict->isVisible());
    QCOMPARE(w.lblVerdict->text(), name);
    // The colour depends on the class and on how many classes the chosen set has, so both are
    // passed.
    const QColor colour = classColour(cls, FieldLimits::classCount(limits));
    // The figure stands on its class's colour, as the name does.
    const QImage shot = w.picPrinter->grab().toImage();
    const QRect value = DesignScale::designRect(w.lblErsatzFSt);
    // A point near the corner shows the label's ground and not a part of the figure.
    QCOMPARE(shot.pixelColor(value.left() + 6, value.top() + 6), colour);
    QCOMPARE(textColour(w.lblErsatzFSt), QColor(Qt::white));
    const QRect badge = DesignScale::designRect(w.lblVerdict);
    QCOMPARE(shot.pixelColor(badge.left() + 1, badge.top() + 1), colour);
    QVERIFY(QFontMetricsF(w.lblVerdict->font()).horizontalAdvance(name) <=
            w.lblVerdict->contentsRect().width());
    // The bar on the limits' scale, without the fixed 100 %.
    QVERIFY(w.lblEProzent->isHidden());
    QCOMPARE(w.lblE->width(), qRound(w.lblEProzent->width() * bar));
    QVERIFY(w.barTrackE->isVisible());

    // A reading the probe did not renew is not judged.
    m.main.unit.setFault(Fault::Unplugged);
    m.main.stepSeconds();
    m.main.sessionModel.displayRun().Timer2_Timer();
    QVERIFY(w.lblVerdict->isHidden());
}

// The survey's complaint: without a limit set the display must look exactly as it always did,
// at 13 nT as at 945 nT, also after a set was chosen and dropped again.
void TestDisplayWindow::withoutALimitSetNothingChanges() {
    Measuring m({});
    DisplayWindow& w = *m.w;
    w.show();
    m.read(13);
    // Used three times, after each reading and after the limits are dropped. By default a failing
    // check leaves only this lambda; the test itself runs on, already marked as failed.
    const auto unchanged = [&w] {
        QVERIFY(w.lblVerdict->isHidden());
        QVERIFY(w.barTrackE->isHidden());
        QVERIFY(w.lblEProzent->isVisible());
        QCOMPARE(w.lblEProzent->text(), QStringLiteral("100,00 %"));
        QCOMPARE(w.lblE->width(), w.lblEProzent->width());
        QCOMPARE(textColour(w.lblErsatzFSt), DisplayWindow::ResultantColour);
        QCOMPARE(backColour(w.lblErsatzFSt), QColor(Qt::black));
    };
    unchanged();
    const QImage low = w.picPrinter->grab().toImage();
    m.read(945);
    unchanged();
    const QImage high = w.picPrinter->grab().toImage();
    // Only the figures differ: the bar, its label and the value box's ground do not.
    const QRect bar = DesignScale::designRect(w.lblE);
    QCOMPARE(high.copy(bar), low.copy(bar));
    const QRect value = DesignScale::designRect(w.lblErsatzFSt);
    QCOMPARE(high.pixelColor(value.left() + 6, value.top() + 6), QColor(Qt::black));

    m.main.state.Limits = {LimitSet::BuildingBiology, 1000};
    w.limitsChanged();
    QVERIFY(w.lblVerdict->isVisible());
    m.main.state.Limits = {};
    w.limitsChanged();
    unchanged();
    // No reading came in between, so 945 nT is still shown and the whole content box must match
    // the earlier picture pixel for pixel.
    QCOMPARE(w.picPrinter->grab().toImage(), high);
}

void TestDisplayWindow::maxHoldWithItsTimeAndReset() {
    Measuring m({});
    DisplayWindow& w = *m.w;
    QCOMPARE(w.lblMaxHold->text(), QStringLiteral("Max. —"));
    QVERIFY(!w.cmdMaxHoldReset->isEnabled());
    m.read(500);
    // read stepped the clock before its tick and nothing has moved it since, so this is the time
    // of the 500 nT reading. It must be taken before the next read.
    const QString at = m.main.clock().now().time().toString(QStringLiteral("HH:mm:ss"));
    QCOMPARE(w.lblMaxHold->text(), QStringLiteral("Max. 500 nT um %1").arg(at));
    m.read(50);
    QCOMPARE(w.lblMaxHold->text(), QStringLiteral("Max. 500 nT um %1").arg(at));
    QVERIFY(w.cmdMaxHoldReset->isEnabled());
    QTest::mouseClick(w.cmdMaxHoldReset, Qt::LeftButton);
    // The reset has to clear the maximum held by the run, not just the label, or the next tick
    // would bring the old value back.
    QVERIFY(!m.main.sessionModel.displayRun().maxHold());
    QCOMPARE(w.lblMaxHold->text(), QStringLiteral("Max. —"));
    // Smaller than both readings before it, so it can become the maximum only if the reset really
    // started afresh.
    m.read(40);
    QVERIFY(w.lblMaxHold->text().startsWith(QStringLiteral("Max. 40 nT um ")));
    // Every text of the row fits it.
    QVERIFY(textFits(w.lblMaxHold));
}
