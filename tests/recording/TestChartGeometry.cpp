#include "base/SampleBuffer.h"
#include "recording/ChartGeometry.h"
#include "windows/recording/ChartCanvas.h"

#include <QPainter>
#include <QTest>

using namespace orma;
using Window = ChartGeometry::Window;

class TestChartGeometry : public QObject {
    Q_OBJECT

private slots:
    void axisPerRange_data();
    void axisPerRange();
    void userScaleOfTheBox();
    void windowEndingAt_data();
    void windowEndingAt();
    void curvesPlaceSamples();
    void farValuesArePulledIn();
    void limitLinesCrossTheChart();
    void envelopeKeepsEveryPeak_data();
    void envelopeKeepsEveryPeak();
    void emptyChartAndCurvesOnTheCanvas();
    void eventMarksStandAtTheirSamples_data();
    void eventMarksStandAtTheirSamples();
    void laterEventLineStaysBehindAnEarlierLabel();
};

void TestChartGeometry::axisPerRange_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("labelStep");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("y");
    QTest::newRow("20000 nT") << 0 << 30000.0 << 2000.0 << 15000.0 << 300.0;
    QTest::newRow("2000 nT") << 1 << 3000.0 << 200.0 << 1500.0 << 300.0;
    QTest::newRow("200 nT") << 2 << 300.0 << 20.0 << 30.0 << 60.0;
    QTest::newRow("negative below the area") << 1 << 3000.0 << 200.0 << -250.0 << -50.0;
}

void TestChartGeometry::axisPerRange() {
    QFETCH(int, range);
    QFETCH(double, maximum);
    QFETCH(double, labelStep);
    QFETCH(double, value);
    QFETCH(double, y);
    ChartGeometry g;
    g.setAxis(ChartGeometry::axisForRange(range));
    QCOMPARE(g.axis().minimum, 0.0);
    QCOMPARE(g.axis().maximum, maximum);
    QCOMPARE(g.axis().labelStep, labelStep);
    QCOMPARE(g.axis().divisions, 15);
    QCOMPARE(g.valueUnits(value), y);
}

void TestChartGeometry::userScaleOfTheBox() {
    ChartGeometry g;
    g.setBoxSize(QSizeF(850, 700)); // one pixel per unit
    QCOMPARE(g.toPixels(-100, 650), QPointF(0, 0));
    QCOMPARE(g.toPixels(750, -50), QPointF(850, 700));
    QCOMPARE(g.toPixels(0, 0), QPointF(100, 650));
    QCOMPARE(g.toPixels(600, 600), QPointF(700, 50));
    g.setBoxSize(QSizeF(1700, 350));
    QCOMPARE(g.toPixels(600, 0), QPointF(1400, 325));
    QCOMPARE(g.unitsX(2), 1.0);
    QCOMPARE(g.unitsY(1), 2.0);
}

void TestChartGeometry::windowEndingAt_data() {
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("segments");
    QTest::newRow("first sample") << 0 << 60 << 0 << false;
    QTest::newRow("growing") << 10 << 60 << 0 << true;
    QTest::newRow("full") << 60 << 60 << 0 << true;
    QTest::newRow("first scroll") << 61 << 60 << 1 << true;
    QTest::newRow("long recording") << 43200 << 600 << 42600 << true;
    QTest::newRow("no interval") << 5 << 0 << 5 << false;
}

void TestChartGeometry::windowEndingAt() {
    QFETCH(int, last);
    QFETCH(int, capacity);
    QFETCH(int, first);
    QFETCH(bool, segments);
    const Window w = ChartGeometry::windowEndingAt(last, capacity);
    QCOMPARE(w.first, first);
    QCOMPARE(w.last, last);
    QCOMPARE(w.hasSegments(), segments);
}

void TestChartGeometry::curvesPlaceSamples() {
    SampleBuffer b;
    for (int i = 0; i <= 61; ++i)
        b.set(i, {1500, -150, 3000, i, 0});
    ChartGeometry g;
    g.setBoxSize(QSizeF(850, 700));
    g.setAxis(ChartGeometry::axisForRange(1));
    ChartCurves c;
    // Interval entry 0 after the scroll: samples 1 to 61, ten units apart, the last at 600.
    g.curves(b, ChartGeometry::windowEndingAt(61, 60), 10, c);
    for (const auto& curve : c.points)
        QCOMPARE(curve.size(), std::size_t(61));
    QCOMPARE(c.points[0].front(), g.toPixels(0, 300));
    QCOMPARE(c.points[0].back(), g.toPixels(600, 300));
    QCOMPARE(c.points[1].front(), g.toPixels(0, -30)); // below the plotting area
    QCOMPARE(c.points[2][5], g.toPixels(50, 600));
    QCOMPARE(c.points[3].front().y(), g.pixelY(g.valueUnits(1)));
    QCOMPARE(c.points[3].back().y(), g.pixelY(g.valueUnits(61)));

    g.curves(b, ChartGeometry::windowEndingAt(0, 60), 10, c);
    for (const auto& curve : c.points)
        QVERIFY(curve.empty());
}

void TestChartGeometry::envelopeKeepsEveryPeak_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::newRow("12 hours on 600 columns") << SampleBuffer::Size << 600;
    QTest::newRow("uneven split") << 1001 << 7;
    QTest::newRow("few samples: one point each") << 50 << 600;
}

void TestChartGeometry::envelopeKeepsEveryPeak() {
    QFETCH(int, count);
    QFETCH(int, columns);
    SampleBuffer b;
    for (int i = 0; i < count; ++i)
        b.set(i, {100 + i % 7, 0, 0, 0, i});
    // One-second peaks that plain drawing of every n-th sample would miss.
    const int up = count / 3, down = count / 3 + 1;
    b.set(up, {2900, 0, 0, 0, up});
    b.set(down, {5, 0, 0, 0, down});
    ChartGeometry g;
    g.setBoxSize(QSizeF(850, 700));
    g.setAxis(ChartGeometry::axisForRange(1));
    ChartCurves c;
    g.envelope(b, 0, count - 1, columns, c);
    const auto& e = c.points[0];
    const std::size_t expected =
        count <= 2 * columns ? std::size_t(count) : std::size_t(2 * columns);
    QCOMPARE(e.size(), expected);
    double top = 1e9, bottom = -1e9;
    for (const QPointF& p : e) {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
        QVERIFY(p.x() >= g.pixelX(0) && p.x() <= g.pixelX(600));
    }
    QCOMPARE(top, g.pixelY(g.valueUnits(2900)));
    QCOMPARE(bottom, g.pixelY(g.valueUnits(5)));
    // x never goes back: the path is drawn left to right.
    for (std::size_t i = 1; i < e.size(); ++i)
        QVERIFY(e[i].x() >= e[i - 1].x());
}

void TestChartGeometry::limitLinesCrossTheChart() {
    ChartCanvas canvas;
    canvas.setSize(QSize(850, 700));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), QFont(), Qt::white);
    SampleBuffer none;
    const ChartGeometry& g = canvas.geometry();
    // 3000 nT is the axis' top: no line there; 400 nT crosses the plotting area.
    canvas.setLimitLines({400.0, 5000.0});
    const QImage image = canvas.render(none);
    const int y = static_cast<int>(std::lround(g.pixelY(g.valueUnits(400.0))));
    int red = 0;
    for (int x = static_cast<int>(g.pixelX(0)) + 2; x < static_cast<int>(g.pixelX(600)) - 2; ++x)
        if (image.pixelColor(x, y) == ChartCanvas::LimitColour)
            ++red;
    QVERIFY2(red > 200, qPrintable(QString::number(red))); // dashed, across the whole width

    // Each line is named at its right end, just above it, in the limit colour.
    const auto reddishAbove = [&](const QImage& shot) {
        int n = 0;
        for (int x = static_cast<int>(g.pixelX(600)) - 200; x < static_cast<int>(g.pixelX(600));
             ++x)
            for (int dy = 2; dy < 16; ++dy) {
                const QColor c = shot.pixelColor(x, y - dy);
                if (c.red() > 120 && c.green() < 90 && c.blue() < 90)
                    ++n;
            }
        return n;
    };
    QCOMPARE(reddishAbove(image), 0);
    canvas.setLimitLines({400.0, 5000.0}, {QStringLiteral("400 nT (Epidemiologie)"),
                                           QStringLiteral("5000 nT (eigener Wert)")});
    QCOMPARE(canvas.limitLabels().size(), 2);
    QVERIFY(reddishAbove(canvas.render(none)) > 20);
    canvas.setLimitLines({});
    QCOMPARE(canvas.render(none), canvas.background());

    // A field running just above the limit, where the name stands, does not hide it.
    SampleBuffer above;
    const double labelValue = g.unitsAtY(y - 8.0) * (3000.0 / 600.0); // range 1: 3000 nT on 600
    for (int i = 0; i <= 60; ++i) {
        const qint32 v = static_cast<qint32>(std::lround(labelValue));
        above.set(i, {v, v, v, v, i});
    }
    canvas.setLimitLines({400.0}, {QStringLiteral("400 nT (Epidemiologie)")});
    canvas.showWindow({0, 60}, 10);
    const QImage covered = canvas.render(above);
    int curve = 0;
    for (int x = static_cast<int>(g.pixelX(600)) - 100; x < static_cast<int>(g.pixelX(600)) - 4;
         ++x)
        for (int dy = 4; dy < 12; ++dy)
            if (covered.pixelColor(x, y - dy) == ChartCanvas::CurveColours[3])
                ++curve;
    QCOMPARE(curve, 0);
    QVERIFY(reddishAbove(covered) > 20);
}

void TestChartGeometry::farValuesArePulledIn() {
    SampleBuffer b;
    b.set(0, {2147483647, -2147483647 - 1, 0, 0, 0});
    b.set(1, {0, 0, 0, 0, 1});
    ChartGeometry g;
    g.setBoxSize(QSizeF(890, 583));
    g.setAxis(ChartGeometry::axisForRange(2));
    ChartCurves c;
    g.curves(b, {0, 1}, 10, c);
    QCOMPARE(c.points[0][0].y(), -ChartGeometry::FarOffPixels);
    QCOMPARE(c.points[1][0].y(), 583 + ChartGeometry::FarOffPixels);
}

void TestChartGeometry::emptyChartAndCurvesOnTheCanvas() {
    ChartCanvas canvas;
    canvas.setSize(QSize(850, 700));
    QFont font;
    font.setPixelSize(10);
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), font, Qt::white);
    const ChartGeometry& g = canvas.geometry();
    const QImage empty = canvas.background();
    QCOMPARE(empty.size(), QSize(850, 700));
    // Frame in black, grid in light grey: a horizontal line every 40 units, a vertical one
    // every 100; labels left of the axis.
    QCOMPARE(empty.pixelColor(g.toPixels(300, 0).toPoint()), QColor(Qt::black));
    QCOMPARE(empty.pixelColor(g.toPixels(50, 40).toPoint()), ChartCanvas::GridColour);
    QCOMPARE(empty.pixelColor(g.toPixels(100, 20).toPoint()), ChartCanvas::GridColour);
    QCOMPARE(empty.pixelColor(g.toPixels(50, 20).toPoint()), QColor(Qt::white));
    // Labels 0, 200, ... 3000 beside the lines at 0, 40, ... 600 units, none between them.
    const auto inkBeside = [&](double yUnits) {
        for (int x = 0; x < g.pixelX(-10); ++x)
            for (int y = int(g.pixelY(yUnits + 5)); y < g.pixelY(yUnits - 5); ++y)
                if (empty.pixelColor(x, y) != QColor(Qt::white))
                    return true;
        return false;
    };
    QVERIFY(inkBeside(0));
    QVERIFY(inkBeside(280));
    QVERIFY(inkBeside(600));
    QVERIFY(!inkBeside(300));

    SampleBuffer b;
    b.set(0, {1500, 600, 900, -100, 0});
    b.set(1, {1500, 600, 900, -100, 1});
    canvas.showWindow({0, 1}, 10);
    const QImage drawn = canvas.render(b);
    // Each curve in its colour at its height; a negative value lies below the axis.
    QCOMPARE(drawn.pixelColor(g.toPixels(5, 300).toPoint()), ChartCanvas::CurveColours[0]);
    QCOMPARE(drawn.pixelColor(g.toPixels(5, 120).toPoint()), ChartCanvas::CurveColours[1]);
    QCOMPARE(drawn.pixelColor(g.toPixels(5, 180).toPoint()), ChartCanvas::CurveColours[2]);
    QCOMPARE(drawn.pixelColor(g.toPixels(5, -20).toPoint()), ChartCanvas::CurveColours[3]);
    // 2 pixels wide: the pixel next to the line is still the curve's.
    const QPoint onE = g.toPixels(5, 300).toPoint();
    const bool wide = drawn.pixelColor(onE + QPoint(0, 1)) == ChartCanvas::CurveColours[0] ||
                      drawn.pixelColor(onE - QPoint(0, 1)) == ChartCanvas::CurveColours[0];
    QVERIFY(wide);

    canvas.cls();
    QCOMPARE(canvas.render(b), empty);
}

void TestChartGeometry::eventMarksStandAtTheirSamples_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("sample");
    QTest::addColumn<int>("x"); // box pixel of the line; -1: not shown
    // A box of 850 x 700 pixels puts chart unit x at pixel x + 100 and y at pixel 650 - y.
    QTest::newRow("1 min, first chart") << 0 << 60 << 10 << 30 << 400;
    QTest::newRow("1 min, scrolled") << 20 << 80 << 10 << 30 << 200;
    QTest::newRow("first sample shown") << 20 << 80 << 10 << 20 << 100;
    QTest::newRow("last sample shown") << 20 << 80 << 10 << 80 << 700;
    QTest::newRow("10 min") << 0 << 600 << 1 << 450 << 550;
    QTest::newRow("a single sample") << 0 << 0 << 10 << 0 << 100;
    QTest::newRow("before the window") << 20 << 80 << 10 << 19 << -1;
    QTest::newRow("after the window") << 0 << 60 << 10 << 61 << -1;
}

void TestChartGeometry::eventMarksStandAtTheirSamples() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, step);
    QFETCH(int, sample);
    QFETCH(int, x);
    ChartCanvas canvas;
    canvas.setSize(QSize(850, 700));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), QFont(), Qt::white);
    SampleBuffer flat; // all zero: the curves lie on the axis, clear of the line's middle
    canvas.showWindow({first, last}, step);
    const QImage without = canvas.render(flat);
    QFont font;
    font.setPixelSize(12);
    canvas.setEventMarks({{sample, QStringLiteral("Zug")}}, font);
    const QImage with = canvas.render(flat);
    if (x < 0) {
        QCOMPARE(with, without);
        return;
    }
    QCOMPARE(canvas.sampleX(sample), double(x));
    // A line from the top of the plotting area (pixel 50) to its bottom (650).
    for (const int y : {60, 350, 640})
        QCOMPARE(with.pixelColor(x, y), ChartCanvas::EventColour);
    QCOMPARE(with.pixelColor(x, 30), without.pixelColor(x, 30));
    // The label at the top, right of its line or, at the chart's right end, left of it.
    int ink = 0;
    const int from = x + 60 > 700 ? x - 60 : x + 3;
    for (int px = from; px < from + 57; ++px)
        for (int py = 52; py < 70; ++py)
            if (with.pixelColor(px, py) != without.pixelColor(px, py))
                ++ink;
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
}

// Two events a second apart: the first one's label reaches over the second one's line, which
// must stay behind it rather than strike it through.
void TestChartGeometry::laterEventLineStaysBehindAnEarlierLabel() {
    ChartCanvas canvas;
    canvas.setSize(QSize(850, 700));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), QFont(), Qt::white);
    SampleBuffer flat;
    canvas.showWindow({0, 60}, 10);
    QFont font;
    font.setPixelSize(12);
    canvas.setEventMarks({{30, QStringLiteral("Heizung an")}, {31, QStringLiteral("Zug")}}, font);
    const QImage with = canvas.render(flat);
    QCOMPARE(canvas.sampleX(31), 410.0);
    // Below the labels the second line is drawn ...
    QCOMPARE(with.pixelColor(410, 350), ChartCanvas::EventColour);
    // ... and in the top row of the first label (from pixel 52, above its letters) it is not.
    QVERIFY(with.pixelColor(410, 52) != ChartCanvas::EventColour);
}

int runChartGeometryTests(int argc, char** argv) {
    TestChartGeometry t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestChartGeometry.moc"
