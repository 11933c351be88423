// What the recording chart shows when the user zooms, pans, fits and scales it, where each
// sample stands on it and what the cursor reads: all without a window.
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "recording/ChartCursor.h"
#include "recording/ChartNavigation.h"
#include "windows/recording/ChartCanvas.h"

#include <QTest>

using namespace orma;
using Window = ChartGeometry::Window;

namespace {

// A canvas of 850 x 700 pixels: one pixel per chart unit, x0 at pixel 100, x1 at 700, y0 at
// pixel 650 and y1 at 50.
ChartCanvas unitCanvas() {
    ChartCanvas c;
    c.setSize(QSize(850, 700));
    c.blankLinDiagram(6, ChartGeometry::axisForRange(2), QFont(), Qt::white);
    return c;
}

} // namespace

Q_DECLARE_METATYPE(ChartGeometry::Window)

class TestChartNavigation : public QObject {
    Q_OBJECT

private slots:
    void wheelKeepsTheSampleUnderThePointer_data();
    void wheelKeepsTheSampleUnderThePointer();
    void dragPansAndStopsAtTheEnds();
    void fitShowsAllAsTheRecordingGrows();
    void followsTheSliderUntilFreed();
    void autoScaleMakesAWeakFieldReadable();
    void gridSpacingFollowsTheView();
    void sampleToPixelAndBack_data();
    void sampleToPixelAndBack();
    void aShortPeakStaysVisibleInTwelveHours();
    void cursorText();
};

void TestChartNavigation::wheelKeepsTheSampleUnderThePointer_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<Window>("shown"); // what the chart showed before the wheel turned
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<Window>("expected");
    // 61 samples x 0.8 = 48.8: first = round(90 - 0.5 x 47.8) = 66, 49 samples.
    QTest::newRow("one notch in, slider's minute")
        << 121 << Window{60, 120} << 120 << 90 << 0.5 << Window{66, 114};
    // 120001 x 0.64 = 76800.64: first = round(30000 - 0.25 x 76799.64) = 10800.
    QTest::newRow("two notches in, whole 12 h")
        << SampleBuffer::Size << Window{0, SampleBuffer::LastIndex} << 240 << 30000 << 0.25
        << Window{10800, 87600};
    // 49 x 1.25 = 61.25: first = round(80 - 0.75 x 60.25) = 35.
    QTest::newRow("one notch out")
        << 121 << Window{60, 108} << -120 << 80 << 0.75 << Window{35, 95};
    // 61 x 1.25 = 76.25: first = round(120 - 75.25) = 45, the newest stays at the right edge.
    QTest::newRow("out at the newest sample")
        << 121 << Window{60, 120} << -120 << 120 << 1.0 << Window{45, 120};
}

void TestChartNavigation::wheelKeepsTheSampleUnderThePointer() {
    QFETCH(int, count);
    QFETCH(Window, shown);
    QFETCH(int, delta);
    QFETCH(int, sample);
    QFETCH(double, fraction);
    QFETCH(Window, expected);
    ChartNavigation n;
    n.setSampleCount(count);
    n.wheel(delta, sample, fraction, shown);
    QVERIFY(!n.following());
    QCOMPARE(n.window(count - 1, 60), expected);
    QCOMPARE(n.viewport().sampleAt(fraction), sample);
}

void TestChartNavigation::dragPansAndStopsAtTheEnds() {
    ChartNavigation p;
    p.setSampleCount(1000);
    p.press(Window{100, 199}); // frees the view on what the slider showed
    p.drag(0.5);               // 99 x 0.5 = 49.5, rounded 50 samples earlier
    QCOMPARE(p.window(999, 60), (Window{50, 149}));
    p.drag(2.0);
    QCOMPARE(p.window(999, 60), (Window{0, 99}));
    p.drag(-20.0);
    QCOMPARE(p.window(999, 60), (Window{900, 999}));
    // The arrow keys move a tenth of the span: 99 x 0.1 = 9.9, rounded 10.
    p.step(-1, p.window(999, 60));
    QCOMPARE(p.window(999, 60), (Window{890, 989}));
    p.step(1, p.window(999, 60));
    p.step(1, p.window(999, 60));
    QCOMPARE(p.window(999, 60), (Window{900, 999}));
}

void TestChartNavigation::fitShowsAllAsTheRecordingGrows() {
    ChartNavigation n;
    n.setSampleCount(100);
    n.fit();
    QCOMPARE(n.window(99, 60), (Window{0, 99}));
    n.setSampleCount(101);
    QCOMPARE(n.window(100, 60), (Window{0, 100}));
    // A zoomed view stays on its samples while the recording grows.
    n.wheel(120, 50, 0.5, n.window(100, 60));
    const Window zoomed = n.window(100, 60);
    QVERIFY(zoomed.last - zoomed.first < 100);
    n.setSampleCount(500);
    QCOMPARE(n.window(499, 60), zoomed);
    n.fit();
    QCOMPARE(n.window(499, 60), (Window{0, 499}));
    // Nothing to zoom in a recording of one sample.
    ChartNavigation one;
    one.setSampleCount(1);
    one.wheel(120, 0, 0.5, Window{0, 0});
    QVERIFY(one.following());
}

void TestChartNavigation::followsTheSliderUntilFreed() {
    ChartNavigation n;
    n.setSampleCount(121);
    QVERIFY(n.following());
    QCOMPARE(n.window(120, 60), (Window{60, 120}));
    QCOMPARE(n.window(30, 60), (Window{0, 30}));
    n.press(Window{60, 120});
    n.drag(0.0);
    QVERIFY(!n.following());
    QCOMPARE(n.window(30, 60), (Window{60, 120}));
    n.follow();
    QCOMPARE(n.window(100, 60), (Window{40, 100}));
}

void TestChartNavigation::autoScaleMakesAWeakFieldReadable() {
    SampleBuffer b;
    b.set(0, {21, 20, 10, 5, 0});
    b.set(1, {23, 20, 10, 5, 1});
    b.set(2, {30000, 0, 0, 0, 2}); // outside the samples shown
    ChartNavigation n;
    const ChartAxis range = n.axis(b, Window{0, 1}, 0);
    QCOMPARE(range, (ChartAxis{0, 30000, 2000, 15}));
    n.setAutoScale(true);
    // Highest 23 nT: about five steps of 23 x 1.05 / 5 = 4.8, so 5 nT; top ceil(23.46 / 5) x 5.
    const ChartAxis fitted = n.axis(b, Window{0, 1}, 0);
    QCOMPARE(fitted, (ChartAxis{0, 25, 5, 5}));
    // 23 nT is drawn 23 / 25 of the way up instead of 23 / 30000.
    ChartGeometry g;
    g.setAxis(fitted);
    QCOMPARE(g.valueUnits(23), 552.0);
    // Nothing shown: the range's axis.
    QCOMPARE(n.axis(b, Window{}, 1), ChartGeometry::axisForRange(1));
}

void TestChartNavigation::gridSpacingFollowsTheView() {
    ChartNavigation n;
    n.setSampleCount(SampleBuffer::Size);
    QCOMPARE(n.gridSeconds(n.window(120000, 600), 600, 6), 100.0);
    n.fit();
    QCOMPARE(n.gridSeconds(n.window(120000, 600), 600, 6), 20000.0);
    n.wheel(120 * 60, 60000, 0.5, n.window(120000, 600)); // as narrow as it gets: 10 samples
    QCOMPARE(n.gridSeconds(n.window(120000, 600), 600, 6), 1.5);
}

void TestChartNavigation::sampleToPixelAndBack_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("spread");
    QTest::addColumn<int>("sample");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("nextX"); // where the next sample stands
    // The slider's view, 10 units a sample: sample 90 at 30 x 10 = 300 units.
    QTest::newRow("slider, 1 min") << Window{60, 120} << false << 90 << 400.0 << 410.0;
    // The first seconds of a recording: 10 units a sample from x0, the rest empty.
    QTest::newRow("slider, 5 s") << Window{0, 4} << false << 3 << 130.0 << 140.0;
    // 12 hours across 600 units: 0.005 units a sample.
    QTest::newRow("whole 12 h") << Window{0, 120000} << true << 60000 << 400.0 << 400.005;
    QTest::newRow("zoomed") << Window{1000, 1100} << true << 1050 << 400.0 << 406.0;
}

void TestChartNavigation::sampleToPixelAndBack() {
    QFETCH(Window, window);
    QFETCH(bool, spread);
    QFETCH(int, sample);
    QFETCH(double, x);
    QFETCH(double, nextX);
    ChartCanvas c = unitCanvas();
    if (spread)
        c.showSpread(window);
    else
        c.showWindow(window, 10);
    QCOMPARE(c.sampleX(sample), x);
    QVERIFY(std::abs(c.sampleX(sample + 1) - nextX) < 1e-9);
    QCOMPARE(c.sampleAt(QPointF(x, 300)), std::optional<int>(sample));
    // Within half a sample's width the same sample reads.
    QCOMPARE(c.sampleAt(QPointF(x + (nextX - x) * 0.4, 300)), std::optional<int>(sample));
    QCOMPARE(c.fractionAt(x), (x - 100.0) / 600.0);
    // Outside the plotting area nothing reads.
    QCOMPARE(c.sampleAt(QPointF(99, 300)), std::nullopt);
    QCOMPARE(c.sampleAt(QPointF(x, 660)), std::nullopt);
    QCOMPARE(c.sampleAt(QPointF(701, 300)), std::nullopt);
    // Right of the newest sample the newest reads.
    QCOMPARE(c.sampleAt(QPointF(700, 300)), std::optional<int>(window.last));
    c.cls();
    QCOMPARE(c.sampleAt(QPointF(x, 300)), std::nullopt);
}

void TestChartNavigation::aShortPeakStaysVisibleInTwelveHours() {
    SampleBuffer b;
    b.set(60000, {290, 0, 0, 0, 0}); // one second among twelve hours of zeros
    b.set(SampleBuffer::LastIndex, {0, 0, 0, 0, 0});
    ChartCanvas c = unitCanvas(); // axis 0 to 300
    c.showSpread(Window{0, SampleBuffer::LastIndex});
    const QImage image = c.render(b);
    // The peak at x = 400, 290 nT: 290 x 2 = 580 units up, pixel row 70.
    bool found = false;
    for (int x = 397; x <= 403; ++x)
        found = found || image.pixelColor(x, 72) == ChartCanvas::CurveColours[0];
    QVERIFY(found);
    // The cursor's dotted line stands on its sample, x = 100 + 30000 x 0.005 = 250, from the
    // top of the plot to its bottom.
    c.setCursorSample(30000);
    const QImage withCursor = c.render(b);
    const auto dots = [](const QImage& im, int x) {
        int n = 0;
        for (int y = 50; y <= 650; ++y)
            n += im.pixelColor(x, y) == ChartCanvas::CursorColour;
        return n;
    };
    QVERIFY(dots(withCursor, 250) > 200);
    QCOMPARE(dots(image, 250), 0);
    QCOMPARE(dots(withCursor, 252), 0);
}

void TestChartNavigation::cursorText() {
    TextTableData table{};
    QVERIFY(LoadLanguage(test::sourceDir() + QStringLiteral("/lang/ORMA.DE"), table).entries > 0);
    const RecordingSample s{23, -12, 5, 0, 10 * 3600 + 11 * 60 + 12};
    QCOMPARE(ChartCursor::text(table[634], s),
             QStringLiteral("10:11:12   E 23 nT   X -12 nT   Y 5 nT   Z 0 nT"));
}

int runChartNavigationTests(int argc, char** argv) {
    TestChartNavigation t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestChartNavigation.moc"
