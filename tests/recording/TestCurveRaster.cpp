// The chart's own thick-line rasteriser: which pixels a segment sets, and that a stroke looks
// as the painter draws the same pen; the chart box composing the chart in the window's own
// picture.
#include "base/SampleBuffer.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/ChartCanvas.h"
#include "windows/recording/CurveRaster.h"

#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace orma;

namespace {

// Draws segments twice, with CurveRaster and with a QPainter pen, and compares the two images
// pixel by pixel. One test pins exact patterns on an 8 by 6 image; another allows longer strokes a
// small difference along their edge. The last test renders a window holding a ChartBox through
// several clip regions and expects the chart, the window's ground or untouched black at each
// pixel. Set and unset pixels are told apart by the two colours below.
constexpr QRgb Ground = 0xffffffff;
// Opaque on purpose: pixel() on an RGB32 image returns alpha 0xff, so a colour with another alpha
// would never compare equal.
constexpr QRgb Ink = 0xffff0000;

// A new QImage holds undefined pixels, so the fill is needed before anything is compared with
// Ground.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Ground);
    return image;
}

// The picture as rows of '#' (set) and '.' (not set), for readable failures.
QStringList pattern(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        // Whatever differs from Ground becomes '#', so a blended or wrong colour would count as
        // set too.
        for (int x = 0; x < image.width(); ++x)
            row += image.pixel(x, y) == Ground ? QLatin1Char('.') : QLatin1Char('#');
        rows << row;
    }
    return rows;
}

QImage painted(QSize size, QLineF line, double width) {
    QImage image = blank(size.width(), size.height());
    QPainter p(&image);
    // Antialiasing is left off, so a pixel takes either the pen's colour or none, and the
    // comparisons can be exact.
    p.setPen(QPen(QColor::fromRgb(Ink), width, Qt::SolidLine, Qt::SquareCap));
    p.drawLines(&line, 1);
    return image;
}

} // namespace

class TestCurveRaster : public QObject {
    Q_OBJECT

private slots:
    void pixelsOfASegment_data();
    void pixelsOfASegment();
    void looksAsThePainterDrawsIt_data();
    void looksAsThePainterDrawsIt();
    void chartBoxShowsTheCanvasInPlace_data();
    void chartBoxShowsTheCanvasInPlace();
};

void TestCurveRaster::pixelsOfASegment_data() {
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<double>("width");
    // Six strings of eight characters, top row first, to match the image that the test makes.
    QTest::addColumn<QStringList>("expected");
    // Pixels are sampled at their centres; the caps reach half the width past the ends.
    QTest::newRow("horizontal") << QPointF(3, 3) << QPointF(6, 3) << 2.0
                                << QStringList{"........", "........", "..#####.",
                                               "..#####.", "........", "........"};
    // The stroke spans y 2.5 to 4.5, so the centres of rows 2 and 4 lie exactly on its edges. Row
    // 4 is set and row 2 is not: the upper edge is exclusive, the lower one inclusive.
    QTest::newRow("horizontal between rows")
        << QPointF(3, 3.5) << QPointF(6, 3.5) << 2.0
        << QStringList{"........", "........", "........", "..#####.", "..#####.", "........"};
    QTest::newRow("vertical") << QPointF(3, 1) << QPointF(3, 4) << 2.0
                              << QStringList{"..##....", "..##....", "..##....",
                                             "..##....", "..##....", "........"};
    QTest::newRow("diagonal") << QPointF(2, 1) << QPointF(5, 4) << 2.0
                              << QStringList{".##.....", ".###....", "..###...",
                                             "...###..", "....##..", "........"};
    // The cap turns with the line. In the last row the centre (3.5, 5.5) lies 0.97 past the end
    // and is set; (4.5, 5.5) lies 1.21 past it, beyond the cap's reach of 1.
    QTest::newRow("steep") << QPointF(2.5, 0.5) << QPointF(3.5, 4.5) << 2.0
                           << QStringList{".###....", "..##....", "..##....",
                                          "..##....", "..###...", "...#...."};
    // Without a length there is no direction, and the square lies along the axes: 4 ± 1 by 3 ± 1
    // gives columns 3 and 4, rows 2 and 3.
    QTest::newRow("a point is a square")
        << QPointF(4, 3) << QPointF(4, 3) << 2.0
        << QStringList{"........", "........", "...##...", "...##...", "........", "........"};
    // Starts outside the image, so the part with negative coordinates has to be dropped without
    // shifting the rest.
    QTest::newRow("clipped at the top left")
        << QPointF(-5, -5) << QPointF(2, 2) << 2.0
        << QStringList{"##......", "###.....", ".##.....", "........", "........", "........"};
    QTest::newRow("clipped at the bottom right")
        << QPointF(6, 4) << QPointF(20, 4) << 2.0
        << QStringList{"........", "........", "........", ".....###", ".....###", "........"};
    // The stroke stays left of the image over its whole length, so nothing may be set.
    QTest::newRow("outside") << QPointF(-10, 2) << QPointF(-3, 20) << 2.0
                             << QStringList{"........", "........", "........",
                                            "........", "........", "........"};
    // Half the width is 2 here: x runs from 0 to 7 and y from 0 to 4, which sets columns 0 to 6 in
    // rows 0 to 3.
    QTest::newRow("wide") << QPointF(2, 2) << QPointF(5, 2) << 4.0
                          << QStringList{"#######.", "#######.", "#######.",
                                         "#######.", "........", "........"};
}

void TestCurveRaster::pixelsOfASegment() {
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(double, width);
    QFETCH(QStringList, expected);
    QImage image = blank(8, 6);
    CurveRaster(image).segment(a, b, width, Ink);
    qWarning() << pattern(image) << pattern(painted(image.size(), QLineF(a, b), width));
    // Comparing the rows as text makes a failure show the row that differs.
    QCOMPARE(pattern(image), expected);
    // The painter sets the same pixels.
    QCOMPARE(pattern(painted(image.size(), QLineF(a, b), width)), expected);
}

void TestCurveRaster::looksAsThePainterDrawsIt_data() {
    QTest::addColumn<QLineF>("line");
    QTest::addColumn<double>("width");
    QTest::newRow("shallow") << QLineF(3.3, 20.7, 95.1, 41.2) << 2.0;
    QTest::newRow("diagonal") << QLineF(10.2, 10.9, 80.4, 81.3) << 2.0;
    QTest::newRow("steep") << QLineF(40.6, 2.2, 47.9, 97.4) << 2.0;
    // The line of the row before with its ends swapped; the direction of drawing is varied alone.
    QTest::newRow("steep upwards") << QLineF(47.9, 97.4, 40.6, 2.2) << 2.0;
    // Only 0.01 sideways over 85.6 down: a slope near the limit, but not the exactly vertical
    // case.
    QTest::newRow("almost vertical") << QLineF(50.3, 5.1, 50.31, 90.7) << 2.0;
    QTest::newRow("almost horizontal") << QLineF(5.1, 50.3, 90.7, 50.29) << 2.0;
    QTest::newRow("short") << QLineF(30.2, 30.6, 31.5, 33.9) << 2.0;
    // Enters past the left and bottom edges and leaves past the right and top ones, so both ends
    // are clipped.
    QTest::newRow("past every edge") << QLineF(-30.5, 120.2, 130.8, -10.4) << 2.0;
    QTest::newRow("twice as fine a screen") << QLineF(12.4, 80.1, 90.6, 14.7) << 4.0;
}

void TestCurveRaster::looksAsThePainterDrawsIt() {
    QFETCH(QLineF, line);
    QFETCH(double, width);
    QImage own = blank(100, 100);
    CurveRaster(own).segment(line.p1(), line.p2(), width, Ink);
    const QImage theirs = painted(own.size(), line, width);
    // Where the two differ at all, it is a pixel on the stroke's edge, next to one both set,
    // and only a few of them.
    int set = 0, differing = 0;
    // The bounds come first because a neighbour of a border pixel can lie outside the image, where
    // pixel() has no valid result. Such a neighbour counts as not set.
    const auto setInBoth = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < own.width() && y < own.height() && own.pixel(x, y) == Ink &&
               theirs.pixel(x, y) == Ink;
    };
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            // Counted before the continue, so the total covers all the painter's pixels and not
            // just the differing ones.
            set += theirs.pixel(x, y) == Ink;
            if (own.pixel(x, y) == theirs.pixel(x, y))
                continue;
            ++differing;
            QVERIFY2(setInBoth(x - 1, y) || setInBoth(x + 1, y) || setInBoth(x, y - 1) ||
                         setInBoth(x, y + 1),
                     qPrintable(QStringLiteral("pixel %1,%2 off the stroke").arg(x).arg(y)));
        }
    }
    // Two empty images would pass the ratio below, since 0 * 50 <= 0.
    QVERIFY(set > 0);
    // At most one differing pixel per 50 set: with 180 set, 3 pass and 4 fail. Below 50 set
    // pixels, as in the "short" row, the images must match exactly.
    QVERIFY2(differing * 50 <= set,
             qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(set)));
}

void TestCurveRaster::chartBoxShowsTheCanvasInPlace_data() {
    QTest::addColumn<QRegion>("shown");
    // An empty region makes QWidget::render() draw the whole widget; the test has to read it the
    // same way.
    QTest::newRow("whole window") << QRegion();
    QTest::newRow("part of the box") << QRegion(20, 30, 150, 120);
    // The box ends at x 312 and y 220, so this cut takes its bottom right corner and some of the
    // window's ground.
    QTest::newRow("all but a corner of the box")
        << QRegion(0, 0, 340, 250) - QRegion(290, 190, 40, 40);
    // The bounding rectangle is still the whole window; painting by that alone would fill the hole
    // and fail.
    QTest::newRow("all but a hole in the box")
        << QRegion(0, 0, 340, 250) - QRegion(100, 100, 30, 20);
}

void TestCurveRaster::chartBoxShowsTheCanvasInPlace() {
    QFETCH(QRegion, shown);
    SampleBuffer samples;
    // The factors and remainders scatter the values but give the same ones in each run.
    for (int i = 0; i <= 60; ++i)
        samples.set(i, {(i * 997) % 2900, (i * 611) % 2500, (i * 313) % 2000, 100 + i, i});
    ChartCanvas canvas;
    canvas.setSize(QSize(300, 200));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), QFont(), Qt::white);
    canvas.setLimitLines({1000.0}, {QStringLiteral("Grenze")});
    canvas.showWindow(ChartGeometry::windowEndingAt(60, 60), 10);
    // The reference picture, rendered without the box from the same canvas and samples.
    const QImage chart = canvas.render(samples);

    QWidget window;
    window.resize(340, 250);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // Differs from the black of the untouched picture, so painted ground and unpainted area can be
    // told apart.
    palette.setColor(QPalette::Window, Qt::darkCyan);
    window.setPalette(palette);
    // On the stack although it has a parent: declared after the window, it is destroyed first and
    // detaches itself, so the window does not delete it.
    ChartBox box(canvas, samples, &window);
    box.setGeometry(13, 21, 300, 200);
    QImage shot(window.size(), QImage::Format_RGB32);
    shot.fill(Qt::black);
    // A part is drawn where it lies in the window.
    window.render(&shot, shown.boundingRect().topLeft(), shown);

    const QRegion drawn = shown.isEmpty() ? QRegion(window.rect()) : shown;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint at(x, y);
            // Clip first, then box, then ground. Inside the box the position is moved back by the
            // box's own, so window pixel (13, 21) is compared with chart pixel (0, 0).
            const QRgb expected = !drawn.contains(at)           ? QColor(Qt::black).rgb()
                                  : box.geometry().contains(at) ? chart.pixel(at - box.pos())
                                                                : QColor(Qt::darkCyan).rgb();
            if (shot.pixel(at) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

// Returns what qExec() returns, which is 0 when no test failed.
int runCurveRasterTests(int argc, char** argv) {
    TestCurveRaster t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestCurveRaster.moc"
