// The recording window's chart read with the mouse: wheel zoom about the pointer, dragging,
// "show all", the automatic value axis and the cursor, on opened files and during a recording,
// with the slider's navigation as before wherever the user does not zoom.
#include "RecordingFileSupport.h"
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "windows/frame/WindowCapture.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/RecordingWindow.h"
#include "windows/recording/StatisticsPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;
using ChartWindow = ChartGeometry::Window;

namespace {

QString scratchRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() + QStringLiteral("/orma-zoom-XXXXXX")
                                           : QString();
}

QString clockOf(int index) {
    return QTime(10, 11, 13).addSecs(index).toString(QStringLiteral("HH:mm:ss"));
}

// The recording window over the fake main window, with files to open.
struct Rig {
    QTemporaryDir dir{scratchRoot()};
    FakeMainFrame main;
    std::unique_ptr<RecordingWindow> w;

    Rig() {
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("ORMA_300"));
        QDir().mkpath(folder);
        main.state.DataFolder = folder;
        main.sessionModel.setMode(MeasMode::Recording);
        main.setDemo(true);
        main.state.DecimalMode = 0;
        main.fixedRandom = FixedRandom({0.1, 0.7, 0.4, 0.9, 0.3, 0.6, 0.2});
        main.select(Control::cmbMessDT, 0);
        main.select(Control::cmbMessT, 0);
        w = std::make_unique<RecordingWindow>(main);
    }
    // A file of `count` samples as sampleTexts makes them (E = 1000 + i, X = 3 i - 500,
    // Y = 2 i, Z = -(i mod 7)), opened as the user opens one.
    void open(int count, int capacity, const QStringList& samples = {}) {
        HeaderText h;
        h.last = numberField(count - 1);
        h.capacity = numberField(capacity);
        h.range = QStringLiteral("20000 nT");
        const QString path = dir.filePath(QStringLiteral("rec.txt"));
        QVERIFY(!writeFile(path,
                           crlf(headerText(h) + (samples.isEmpty() ? sampleTexts(count) : samples)))
                     .isEmpty());
        QVERIFY(w->openRecordingFile(path));
        QCOMPARE(w->cycle().SampleCount(), count);
    }
    // Where sample `index` stands in the chart box (shown pixels), halfway up the plot.
    QPointF at(int index) const {
        return {w->chart().sampleX(index), w->chart().plotRect().center().y()};
    }
    void wheel(QPointF pos, int delta) {
        QWheelEvent e(pos, w->picPrint->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->picPrint, &e);
    }
    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, pos, w->picPrint->mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w->picPrint, &e);
    }
    void drag(QPointF from, QPointF to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void hover(QPointF pos) { mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton); }
    void leave() {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w->picPrint, &e);
    }
    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            main.stepSeconds();
            w->run().Timer2_Timer();
        }
    }
    ChartWindow shown() const { return w->chart().window(); }
};

} // namespace

class TestChartZoomWindow : public QObject {
    Q_OBJECT

private slots:
    void twelveHoursZoomAndPan();
    void sliderAndArrowsBringBackTheirView();
    void hoverAndClickLeaveTheSliderViewAlone();
    void zoomedViewStaysWhileRecording();
    void autoScaleOnAWeakField();
    void cursorReadsTheSampleUnderThePointer();
    void copyShowsTheZoomedChart();
    void newControlsHideNoPartControl_data();
    void newControlsHideNoPartControl();
    void statisticsPanelHoldsItsTexts_data();
    void statisticsPanelHoldsItsTexts();
};

void TestChartZoomWindow::twelveHoursZoomAndPan() {
    Rig r;
    RecordingWindow& w = *r.w;
    r.open(SampleBuffer::Size, 600);
    // As the file opens: the slider's last ten minutes, one unit a sample.
    QCOMPARE(r.shown(), (ChartWindow{119400, 120000}));
    QVERIFY(!w.chart().spread());
    QCOMPARE(w.Slider1->value(), 120000);

    // One notch in over sample 119700 in the middle: 601 x 0.8 = 480.8 samples,
    // first = round(119700 - 0.5 x 479.8) = 119460.
    r.wheel(r.at(119700), 120);
    QCOMPARE(r.shown(), (ChartWindow{119460, 119940}));
    QVERIFY(w.chart().spread());
    QCOMPARE(w.chart().sampleAt(r.at(119700) + QPointF(0, 0)), std::optional<int>(119700));
    QVERIFY(std::abs(w.chart().sampleX(119700) - w.chart().plotRect().center().x()) < 0.01);
    // Time labels and slider name the span shown.
    QCOMPARE(w.lblZeit0->text(), clockOf(119460));
    QCOMPARE(w.lblZeit1->text(), clockOf(119940));
    QCOMPARE(w.Slider1->value(), 119940);
    QCOMPARE(w.lblxraster->text(), QStringLiteral("80")); // 480 s in six divisions

    // Dragged a quarter of the width to the right: 480 x 0.25 = 120 samples earlier.
    const QRectF plot = w.chart().plotRect();
    const QPointF middle = plot.center();
    r.drag(middle, middle + QPointF(plot.width() / 4, 0));
    QCOMPARE(r.shown(), (ChartWindow{119340, 119820}));
    QCOMPARE(w.lblZeit0->text(), clockOf(119340));
    QCOMPARE(w.Slider1->value(), 119820);
    // Far to the left: the view stops at the newest sample.
    r.drag(middle, middle - QPointF(2 * plot.width(), 0));
    QCOMPARE(r.shown(), (ChartWindow{119520, 120000}));
    // "Show all": the whole recording, 20000 s between grid lines.
    QTest::mouseClick(w.cmdAlles, Qt::LeftButton);
    QCOMPARE(r.shown(), (ChartWindow{0, 120000}));
    QCOMPARE(w.lblZeit0->text(), clockOf(0));
    QCOMPARE(w.lblZeit1->text(), clockOf(120000));
    QCOMPARE(w.lblxraster->text(), QStringLiteral("20000"));
    QVERIFY(QFontMetricsF(w.lblxraster->font()).horizontalAdvance(w.lblxraster->text()) <=
            w.lblxraster->contentsRect().width());
    // Dragging the whole recording moves nothing; the start of it stays at x0.
    r.drag(middle, middle + QPointF(100, 0));
    QCOMPARE(r.shown(), (ChartWindow{0, 120000}));
    // The keys: minus zooms out, Home shows all again.
    r.wheel(r.at(30000), 120 * 3); // 120001 x 0.512 = 61440.5 samples
    QCOMPARE(r.shown().last - r.shown().first + 1, 61441);
    QTest::keyClick(w.picPrint, Qt::Key_Home);
    QCOMPARE(r.shown(), (ChartWindow{0, 120000}));
    // Plus: one notch about the middle, 120001 x 0.8 = 96000.8 samples around sample 60000.
    QTest::keyClick(w.picPrint, Qt::Key_Plus);
    QCOMPARE(r.shown(), (ChartWindow{12000, 108000}));
    // Right: a tenth of the span later, 9600 samples.
    QTest::keyClick(w.picPrint, Qt::Key_Right);
    QCOMPARE(r.shown(), (ChartWindow{21600, 117600}));
    QTest::keyClick(w.picPrint, Qt::Key_Minus);
    QCOMPARE(r.shown().last - r.shown().first + 1, 120001);
}

void TestChartZoomWindow::sliderAndArrowsBringBackTheirView() {
    Rig r;
    RecordingWindow& w = *r.w;
    r.open(SampleBuffer::Size, 600);
    r.wheel(r.at(119700), 120);
    QVERIFY(!w.navigation().following());
    // The slider moved by the user: its ten minutes ending at its position.
    w.Slider1->setValue(1000);
    QVERIFY(w.navigation().following());
    QCOMPARE(r.shown(), (ChartWindow{400, 1000}));
    QCOMPARE(w.chart().step(), 1);
    QVERIFY(!w.chart().spread());
    QCOMPARE(w.lblxraster->text(), QStringLiteral("100"));
    QCOMPARE(w.lblErsatzFSt->text(), QStringLiteral("2000"));
    // An arrow button likewise, one sample back from the last one shown.
    r.wheel(r.at(700), 120);
    const int last = r.shown().last;
    QTest::mousePress(w.cmdleft, Qt::LeftButton);
    QTest::mouseRelease(w.cmdleft, Qt::LeftButton);
    QVERIFY(w.navigation().following());
    QCOMPARE(r.shown(), (ChartWindow{last - 1 - 600, last - 1}));
}

void TestChartZoomWindow::hoverAndClickLeaveTheSliderViewAlone() {
    Rig r;
    RecordingWindow& w = *r.w;
    r.open(121, 60);
    QCOMPARE(r.shown(), (ChartWindow{60, 120}));
    r.hover(r.at(90));
    r.mouse(QEvent::MouseButtonPress, r.at(90), Qt::LeftButton, Qt::LeftButton);
    r.mouse(QEvent::MouseButtonRelease, r.at(90), Qt::LeftButton, Qt::NoButton);
    r.leave();
    QVERIFY(w.navigation().following());
    // The slider's navigation as before: window, step, labels, markers.
    w.Slider1->setValue(100);
    QCOMPARE(r.shown(), (ChartWindow{40, 100}));
    QCOMPARE(w.chart().step(), 10);
    QCOMPARE(w.lblZeit0->text(), clockOf(40));
    QCOMPARE(w.lblZeit1->text(), clockOf(100));
    QCOMPARE(w.lblxraster->text(), QStringLiteral("10"));
    QVERIFY(std::abs(w.imgPfeil1->geometry().center().x() - w.chart().geometry().pixelX(600)) <=
            1.0);
}

void TestChartZoomWindow::zoomedViewStaysWhileRecording() {
    Rig r;
    RecordingWindow& w = *r.w;
    r.main.begin(MeasMode::Recording);
    w.startMeasurement();
    r.tick(70); // samples 0 to 69, the chart shows 9 to 69
    QCOMPARE(r.shown(), (ChartWindow{9, 69}));
    r.wheel(r.at(39), 120); // 61 x 0.8 = 48.8: first = round(39 - 0.5 x 47.8) = 15
    QCOMPARE(r.shown(), (ChartWindow{15, 63}));
    const QString from = w.lblZeit0->text();
    r.tick(5);
    QCOMPARE(r.shown(), (ChartWindow{15, 63}));
    QCOMPARE(w.lblZeit0->text(), from);
    QCOMPARE(w.Slider1->value(), 63);
    QCOMPARE(w.Slider1->maximum(), 75);
    // Shown all, the view grows with the recording.
    QTest::mouseClick(w.cmdAlles, Qt::LeftButton);
    QCOMPARE(r.shown(), (ChartWindow{0, 74}));
    r.tick(1);
    QCOMPARE(r.shown(), (ChartWindow{0, 75}));
    // Touching the slider brings back the newest minute, as before.
    w.Slider1->setValue(10);
    QVERIFY(w.navigation().following());
    QCOMPARE(r.shown(), (ChartWindow{15, 75}));
    QCOMPARE(w.Slider1->value(), 76);
    r.tick(1);
    QCOMPARE(r.shown(), (ChartWindow{16, 76}));
}

void TestChartZoomWindow::autoScaleOnAWeakField() {
    Rig r;
    RecordingWindow& w = *r.w;
    QStringList samples;
    for (int i = 0; i < 121; ++i)
        samples << sampleText(QTime(10, 11, 13).addSecs(i), i == 90 ? 23 : 20, 12, 8, 5);
    r.open(121, 60, samples);
    QCOMPARE(w.chart().geometry().axis(), (ChartAxis{0, 30000, 2000, 15}));
    w.chkSkala->click();
    QVERIFY(w.chkSkala->isChecked());
    // Highest 23 nT: steps of 5 nT up to 25.
    QCOMPARE(w.chart().geometry().axis(), (ChartAxis{0, 25, 5, 5}));
    // 23 nT stands 23 / 25 of the way up the plot, drawn in the resultant's colour.
    const QImage image = w.chart().render(w.cycle().samples());
    const ChartGeometry& g = w.chart().geometry();
    const QPoint peak(int(std::lround(w.chart().sampleX(90))),
                      int(std::lround(g.pixelY(g.valueUnits(23)))));
    bool found = false;
    for (int dy = -2; dy <= 2; ++dy)
        found = found || image.pixelColor(peak + QPoint(0, dy)) == ChartCanvas::CurveColours[0];
    QVERIFY(found);
    // The axis goes with what is shown: without the 23 nT the highest is 20 nT, still 25.
    w.Slider1->setValue(80);
    QCOMPARE(w.chart().geometry().axis(), (ChartAxis{0, 25, 5, 5}));
    w.chkSkala->click();
    QCOMPARE(w.chart().geometry().axis(), (ChartAxis{0, 30000, 2000, 15}));
}

void TestChartZoomWindow::cursorReadsTheSampleUnderThePointer() {
    Rig r;
    RecordingWindow& w = *r.w;
    r.open(121, 60);
    QVERIFY(w.lblCursor->isHidden());
    // Sample 90: 10:12:43, E 1090, X 3 x 90 - 500 = -230, Y 180, Z -(90 mod 7) = -6.
    r.hover(r.at(90) + QPointF(3, 0)); // within half a sample (10 units) of it
    QVERIFY(!w.lblCursor->isHidden());
    QCOMPARE(w.lblCursor->text(),
             QStringLiteral("10:12:43   E 1090 nT   X -230 nT   Y 180 nT   Z -6 nT"));
    QCOMPARE(w.chart().cursorSample(), 90);
    // It stays inside the plotting area, clear of the value column and the time labels.
    const QRectF plot = w.chart().plotRect();
    QVERIFY(plot.contains(QRectF(w.lblCursor->geometry())));
    // Near the right edge it turns to the pointer's left.
    r.hover(r.at(120));
    QVERIFY(w.lblCursor->text().startsWith(QStringLiteral("10:13:13")));
    QVERIFY(plot.contains(QRectF(w.lblCursor->geometry())));
    QVERIFY(w.lblCursor->geometry().right() < r.at(120).x());
    // Over the value labels, and after leaving the box, nothing is read.
    r.hover(QPointF(20, 200));
    QVERIFY(w.lblCursor->isHidden());
    QCOMPARE(w.chart().cursorSample(), -1);
    r.hover(r.at(90));
    r.leave();
    QVERIFY(w.lblCursor->isHidden());
    QCOMPARE(w.chart().cursorSample(), -1);
    // Zoomed, the cursor reads through the zoomed view.
    r.wheel(r.at(90), 120);
    r.hover(r.at(100));
    QVERIFY(w.lblCursor->text().startsWith(clockOf(100)));
}

void TestChartZoomWindow::copyShowsTheZoomedChart() {
    Rig r;
    RecordingWindow& w = *r.w;
    r.open(SampleBuffer::Size, 600);
    const QImage before = CopyBoxToClipboard(w.picPrint);
    QTest::mouseClick(w.cmdAlles, Qt::LeftButton);
    const QImage copied = CopyBoxToClipboard(w.picPrint);
    // The plotting area of the copy is the fitted chart as drawn, not the slider's view.
    const QRect plot = w.chart().plotRect().toAlignedRect().adjusted(1, 1, -1, -3);
    const QImage drawn = w.chart().render(w.cycle().samples()).copy(plot);
    QCOMPARE(copied.copy(plot).convertToFormat(QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));
    QVERIFY(before.copy(plot) != copied.copy(plot));
}

void TestChartZoomWindow::newControlsHideNoPartControl_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<qreal>("factor");
    for (int language = 0; language < LanguageCount; ++language)
        for (const qreal factor : {1.0, 1.5})
            QTest::addRow("%s at %g", qPrintable(languageFileName(language)), factor)
                << language << factor;
}

void TestChartZoomWindow::newControlsHideNoPartControl() {
    QFETCH(int, language);
    QFETCH(qreal, factor);
    Rig r;
    TextTableData table{};
    QVERIFY(LoadLanguage(sourceDir() + QStringLiteral("/lang/") + languageFileName(language), table)
                .entries > 0);
    ActivateLanguage(table, r.main.state.TextTable);
    r.w = std::make_unique<RecordingWindow>(r.main);
    RecordingWindow& w = *r.w;
    w.show();
    w.setDesignScale(factor);
    QCoreApplication::processEvents();
    // The window's title as it is drawn, and every control of the window and the chart box.
    const QLabel* title = w.lblWindow();
    const QRect titleText(title->geometry().topLeft() + title->contentsRect().topLeft(),
                          QSize(QFontMetrics(title->font()).horizontalAdvance(title->text()),
                                title->contentsRect().height()));
    QList<QRect> taken{titleText,
                       w.chkBuffer->geometry(),
                       w.picPrint->geometry(),
                       w.cmdStatistik->geometry(),
                       w.Slider1->geometry(),
                       w.cmdInfo->geometry()};
    for (const QWidget* added :
         {static_cast<QWidget*>(w.cmdAlles), static_cast<QWidget*>(w.chkSkala)}) {
        QVERIFY(added->isVisible());
        for (const QRect& part : taken)
            QVERIFY2(!added->geometry().intersects(part),
                     qPrintable(QStringLiteral("%1 %2,%3 %4x%5 over %6,%7 %8x%9")
                                    .arg(added->objectName())
                                    .arg(added->x())
                                    .arg(added->y())
                                    .arg(added->width())
                                    .arg(added->height())
                                    .arg(part.x())
                                    .arg(part.y())
                                    .arg(part.width())
                                    .arg(part.height())));
        // Its text shows whole.
        const auto* button = qobject_cast<const QAbstractButton*>(added);
        QVERIFY(button->sizeHint().width() <= added->width());
        taken << added->geometry();
    }
}

void TestChartZoomWindow::statisticsPanelHoldsItsTexts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<qreal>("factor");
    for (int language = 0; language < LanguageCount; ++language)
        for (const qreal factor : {0.9, 1.0, 1.5})
            QTest::addRow("%s at %g", qPrintable(languageFileName(language)), factor)
                << language << factor;
}

// The panel is sized to its texts and then shown at the window's factor: below 1 (a 150 %
// screen of 1080 lines) that cut its row and column heads.
void TestChartZoomWindow::statisticsPanelHoldsItsTexts() {
    QFETCH(int, language);
    QFETCH(qreal, factor);
    Rig r;
    TextTableData table{};
    QVERIFY(LoadLanguage(sourceDir() + QStringLiteral("/lang/") + languageFileName(language), table)
                .entries > 0);
    ActivateLanguage(table, r.main.state.TextTable);
    r.main.state.Limits = {LimitSet::BuildingBiology, 1000};
    r.w = std::make_unique<RecordingWindow>(r.main);
    RecordingWindow& w = *r.w;
    w.show();
    w.setDesignScale(factor);
    r.open(400, 60);
    w.cmdStatistik->setChecked(true);
    QCoreApplication::processEvents();
    const QWidget* panel = w.statistics;
    QVERIFY(panel->isVisible());
    const QSize needed = panel->sizeHint();
    QVERIFY2(panel->width() >= needed.width() && panel->height() >= needed.height(),
             qPrintable(QStringLiteral("%1x%2 for %3x%4")
                            .arg(panel->width())
                            .arg(panel->height())
                            .arg(needed.width())
                            .arg(needed.height())));
    // Every text of it shows whole.
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
}

int runChartZoomWindowTests(int argc, char** argv) {
    TestChartZoomWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestChartZoomWindow.moc"
