// The chart's curves set into its image cover the pixels a painter's wide square-capped pen
// covers, at every scale the window is shown at: no stray pixel and no gap more than a pixel
// off, and nothing outside the area they are given.
#include "windows/recording/CurveStroke.h"

#include <QPainter>
#include <QTest>
#include <vector>

using namespace orma;

namespace {

constexpr QRgb Ink = 0xff0000ffu;
constexpr QRgb Paper = 0xffffffffu;

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Paper);
    return image;
}

// Whether `image` has ink within one pixel of (x, y).
bool inkNear(const QImage& image, int x, int y) {
    for (int yy = y - 1; yy <= y + 1; ++yy)
        for (int xx = x - 1; xx <= x + 1; ++xx)
            if (image.rect().contains(xx, yy) && image.pixel(xx, yy) == Ink)
                return true;
    return false;
}

// Pixels of `a` with ink and none of `b` near them.
int inkAloneIn(const QImage& a, const QImage& b) {
    int alone = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) == Ink && !inkNear(b, x, y))
                ++alone;
    return alone;
}

} // namespace

class TestCurveStroke : public QObject {
    Q_OBJECT

private slots:
    void coversWhatThePenCovers_data();
    void coversWhatThePenCovers();
    void staysInsideItsArea();
};

void TestCurveStroke::coversWhatThePenCovers_data() {
    QTest::addColumn<std::vector<QPointF>>("points");
    QTest::addColumn<qreal>("scale");
    const std::vector<QPointF> zigzag{{5, 60}, {15, 10}, {25, 95}, {35, 50}, {45, 52},
                                      {55, 5}, {65, 90}, {75, 40}, {85, 41}, {95, 70}};
    const std::vector<QPointF> flat{{2, 30}, {50, 31}, {98, 30}};
    const std::vector<QPointF> steep{{40, 2}, {41, 98}, {42, 3}};
    const std::vector<QPointF> diagonal{{3, 3}, {97, 97}};
    // A recording of equal values: every point on one line.
    std::vector<QPointF> even;
    for (int i = 0; i <= 60; ++i)
        even.emplace_back(1.5 * i + 4, 47.3);
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0}) {
        const QByteArray at = " at " + QByteArray::number(scale);
        QTest::newRow("zigzag" + at) << zigzag << scale;
        QTest::newRow("flat" + at) << flat << scale;
        QTest::newRow("steep" + at) << steep << scale;
        QTest::newRow("diagonal" + at) << diagonal << scale;
        QTest::newRow("even values" + at) << even << scale;
    }
}

void TestCurveStroke::coversWhatThePenCovers() {
    QFETCH(std::vector<QPointF>, points);
    QFETCH(qreal, scale);
    const QSize size = (QSizeF(100, 100) * scale).toSize();
    constexpr qreal Width = 2.0;

    QImage painted = blank(size);
    {
        QPainter p(&painted);
        p.scale(scale, scale);
        p.setPen(QPen(QColor::fromRgb(Ink), Width, Qt::SolidLine, Qt::SquareCap));
        std::vector<QLineF> lines;
        for (std::size_t i = 1; i < points.size(); ++i)
            lines.emplace_back(points[i - 1], points[i]);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    QImage set = blank(size);
    CurveStroke::polyline(set, points.data(), static_cast<int>(points.size()),
                          QTransform::fromScale(scale, scale), Width * scale, Ink, set.rect());

    QCOMPARE(inkAloneIn(set, painted), 0);
    QCOMPARE(inkAloneIn(painted, set), 0);
}

void TestCurveStroke::staysInsideItsArea() {
    // Curves that cross the area and leave the image on every side.
    const std::vector<QPointF> points{{-50, -50}, {150, 150}, {50, 160},
                                      {50, -40},  {-30, 50},  {130, 52}};
    QImage image = blank(QSize(100, 100));
    const QRect area(20, 25, 60, 50);
    CurveStroke::polyline(image, points.data(), static_cast<int>(points.size()), QTransform(), 3.0,
                          Ink, area);
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != Ink)
                continue;
            QVERIFY2(area.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            ++inside;
        }
    QVERIFY(inside > 0);
}

int runCurveStrokeTests(int argc, char** argv) {
    TestCurveStroke t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestCurveStroke.moc"
