/*
 * Tests which part of a recording the chart shows and how its value axis fits the samples.
 * ChartViewport holds a window of whole samples bounded by setSampleCount(); show(), zoom(), pan()
 * and fit() change it, and the tests read it back through first(), last(), span() and sampleAt().
 * fittedAxis() needs no viewport and is called on a SampleBuffer directly.
 */
#include "base/SampleBuffer.h"
#include "recording/ChartViewport.h"

#include <QTest>

using namespace orma;

class TestChartViewport : public QObject {
    Q_OBJECT

private slots:
    void zoomKeepsTheSampleUnderThePointer_data();
    void zoomKeepsTheSampleUnderThePointer();
    void panAndFitStayInsideTheRecording();
    void fittedAxis_data();
    void fittedAxis();
};

void TestChartViewport::zoomKeepsTheSampleUnderThePointer_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("anchor");
    QTest::newRow("in at the middle") << 0.5 << 0.5;
    QTest::newRow("in at the left edge") << 0.1 << 0.0;
    QTest::newRow("in near the right") << 0.25 << 0.9;
}

void TestChartViewport::zoomKeepsTheSampleUnderThePointer() {
    QFETCH(double, factor);
    QFETCH(double, anchor);
    ChartViewport v;
    v.setSampleCount(SampleBuffer::Size);
    const int under = v.sampleAt(anchor);
    v.zoom(factor, anchor);
    QVERIFY(std::abs(v.sampleAt(anchor) - under) <= 1);
    // A span is a whole number of samples, while the count times the factor may have a fraction,
    // so one sample either way is allowed.
    QVERIFY(std::abs(v.span() - SampleBuffer::Size * factor) <= 1);
    // Zooming out again never goes past the whole recording.
    v.zoom(1000.0, anchor);
    QVERIFY(v.showsAll());
}

void TestChartViewport::panAndFitStayInsideTheRecording() {
    ChartViewport v;
    v.setSampleCount(1000);
    v.show(100, 199);
    // Panning past an end moves the window only as far as the edge and keeps its 100 samples: 0 to
    // 99 here, 900 to 999 after the next pan.
    v.pan(-500);
    QCOMPARE(v.first(), 0);
    QCOMPARE(v.last(), 99);
    v.pan(5000);
    QCOMPARE(v.last(), 999);
    QCOMPARE(v.span(), 100);
    // No narrower than ten seconds, however far the wheel turns.
    for (int i = 0; i < 50; ++i)
        v.zoom(0.5, 0.3);
    QCOMPARE(v.span(), ChartViewport::MinimumSpan);
    v.fit();
    QVERIFY(v.showsAll());
    // A recording shorter than the narrowest view is shown whole.
    v.setSampleCount(4);
    v.zoom(0.1, 0.5);
    QCOMPARE(v.span(), 4);
    v.setSampleCount(0);
    QCOMPARE(v.sampleAt(0.5), -1);
}

void TestChartViewport::fittedAxis_data() {
    QTest::addColumn<QList<int>>("e"); // X = E / 2, Y = 0, Z = -E / 4
    QTest::addColumn<double>("include");
    QTest::addColumn<QList<double>>("expected"); // minimum, maximum, step
    // 23 nT on the 20000 nT range is no longer a flat line at the bottom.
    QTest::newRow("weak field") << QList<int>{20, 23, 21} << 0.0 << QList<double>{-10, 30, 10};
    // E = 23 gives Z = -5, as integer division drops the fraction, so the axis has to start below
    // 0; in steps of 100 that is -100. A maximum of 300 would put the limit on the top line, so
    // the axis goes on to 400.
    QTest::newRow("limit shown") << QList<int>{20, 23} << 300.0 << QList<double>{-100, 400, 100};
    QTest::newRow("strong field") << QList<int>{1500, 1800} << 0.0
                                  << QList<double>{-500, 2000, 500};
    QTest::newRow("nothing measured") << QList<int>{0, 0} << 0.0 << QList<double>{0, 1, 1};
}

void TestChartViewport::fittedAxis() {
    QFETCH(QList<int>, e);
    QFETCH(double, include);
    QFETCH(QList<double>, expected);
    SampleBuffer b;
    for (int i = 0; i < e.size(); ++i)
        b.set(i, {e[i], e[i] / 2, 0, -e[i] / 4, i});
    const ChartAxis a = ChartViewport::fittedAxis(
        b, 0, int(e.size()) - 1, include > 0 ? std::optional(include) : std::nullopt);
    QCOMPARE(a.minimum, expected[0]);
    QCOMPARE(a.maximum, expected[1]);
    QCOMPARE(a.labelStep, expected[2]);
    // Rounded, not truncated, so that a quotient just under a whole number still counts as that
    // number.
    QCOMPARE(a.divisions, int(std::lround((a.maximum - a.minimum) / a.labelStep)));
}

int runChartViewportTests(int argc, char** argv) {
    TestChartViewport t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestChartViewport.moc"
