// The chart box shows the canvas where the box lies in its window, also when only part of the
// window is drawn: the chart's pixels inside the box, the window's own outside it.
#include "base/SampleBuffer.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/ChartCanvas.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace orma;

class TestChartBox : public QObject {
    Q_OBJECT

private slots:
    void showsTheCanvasWhereItLies_data();
    void showsTheCanvasWhereItLies();
};

void TestChartBox::showsTheCanvasWhereItLies_data() {
    QTest::addColumn<QRegion>("shown");
    QTest::newRow("whole window") << QRegion();
    QTest::newRow("part of the box") << QRegion(20, 30, 150, 120);
    QTest::newRow("all but a corner of the box")
        << QRegion(0, 0, 340, 250) - QRegion(290, 190, 40, 40);
    // Only the axis labels left of the plotting area: the curves are not drawn for it.
    QTest::newRow("left edge of the box") << QRegion(13, 21, 6, 200);
    QTest::newRow("all but a hole in the box")
        << QRegion(0, 0, 340, 250) - QRegion(100, 100, 30, 20);
}

void TestChartBox::showsTheCanvasWhereItLies() {
    QFETCH(QRegion, shown);
    SampleBuffer samples;
    for (int i = 0; i <= 60; ++i)
        samples.set(i, {(i * 997) % 2900, (i * 611) % 2500, (i * 313) % 2000, 100 + i, i});
    ChartCanvas canvas;
    canvas.setSize(QSize(300, 200));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(1), QFont(), Qt::white);
    canvas.setLimitLines({1000.0}, {QStringLiteral("Grenze")});
    canvas.showWindow(ChartGeometry::windowEndingAt(60, 60), 10);
    const QImage chart = canvas.render(samples);

    QWidget window;
    window.resize(340, 250);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::darkCyan);
    window.setPalette(palette);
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
            const QRgb expected = !drawn.contains(at)           ? QColor(Qt::black).rgb()
                                  : box.geometry().contains(at) ? chart.pixel(at - box.pos())
                                                                : QColor(Qt::darkCyan).rgb();
            if (shot.pixel(at) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shot.pixel(at), 0, 16)
                                     .arg(expected, 0, 16)));
        }
    }
}

int runChartBoxTests(int argc, char** argv) {
    TestChartBox t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestChartBox.moc"
