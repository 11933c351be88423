/*
 * Checks the marks, unit and scaling of the recording chart's axes at two levels. ChartTicks and
 * ChartNavigation are called directly with numbers from table rows, so a wrong step or axis shows
 * without any drawing. The last test then fills a SampleBuffer with eight hours of samples, sets
 * up a ChartCanvas and looks for the same results in the pixels of the rendered image. Each test
 * builds its own objects, so no state passes from one to the next.
 */
#include "base/SampleBuffer.h"
#include "recording/ChartNavigation.h"
#include "recording/ChartTicks.h"
#include "recording/ChartViewport.h"
#include "windows/recording/ChartCanvas.h"

#include <QTest>

using namespace orma;

// The chart's axes as a reader needs them: time marks at round clock times, the value axis's
// unit, and automatic scaling that keeps a near limit in view.
class TestChartTicks : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: it calls timeTicks_data() first to fill the table, then
    // timeTicks() once for each row. Renaming one without the other leaves the QFETCH calls
    // without data.
    void timeTicks_data();
    void timeTicks();
    void ticksFollowTheRoomForTheirLabels_data();
    void ticksFollowTheRoomForTheirLabels();
    void unitOfTheRange_data();
    void unitOfTheRange();
    void autoScaleAndTheNearestLimit_data();
    void autoScaleAndTheNearestLimit();
    void theChartShowsTicksUnitAndTheLimitAbove();
};

void TestChartTicks::timeTicks_data() {
    QTest::addColumn<int>("start"); // second of the day of the first sample shown
    QTest::addColumn<double>("span");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<QList<double>>("offsets");
    QTest::addColumn<QStringList>("labels");
    const int t = 10 * 3600 + 15 * 60; // 10:15:00
    QTest::newRow("a 6 s view: every second")
        << t + 3 << 6.0 << 8 << QList<double>{0, 1, 2, 3, 4, 5, 6}
        << QStringList{"10:15:03", "10:15:04", "10:15:05", "10:15:06",
                       "10:15:07", "10:15:08", "10:15:09"};
    // Marks every second would be seven, too many for three. A 2 s step would fit (04, 06, 08),
    // yet the step expected is 5 s: its marks are 10:15:05 at offset 2 and 10:15:10 at offset 7,
    // and the second lies past the 6 s span.
    QTest::newRow("a 6 s view with room for three: every 5 s, on round seconds")
        << t + 3 << 6.0 << 3 << QList<double>{2} << QStringList{"10:15:05"};
    QTest::newRow("a 10 min view: every 2 min, at even minutes")
        << t + 40 << 600.0 << 8 << QList<double>{20, 140, 260, 380, 500}
        << QStringList{"10:16", "10:18", "10:20", "10:22", "10:24"};
    // Both ends count: the marks at offset 0 and at offset 600 are kept, so one a minute needs
    // room for eleven, not ten.
    QTest::newRow("a 10 min view with room for 11: every minute")
        << t << 600.0 << 11 << QList<double>{0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600}
        << QStringList{"10:15", "10:16", "10:17", "10:18", "10:19", "10:20",
                       "10:21", "10:22", "10:23", "10:24", "10:25"};
    // 21:47:10 to 05:47:10: the hours cross midnight and go on from 00:00.
    const int evening = 21 * 3600 + 47 * 60 + 10;
    // 22:00:00 is second 79200 and the start is second 78430, so the first full hour lies 770 s
    // into the view.
    const double toTen = 22 * 3600 - evening;
    QList<double> hours;
    for (int h = 0; h < 8; ++h)
        hours << toTen + h * 3600;
    QTest::newRow("an 8 h night: every hour")
        << evening << 8.0 * 3600 << 10 << hours
        << QStringList{"22:00", "23:00", "00:00", "01:00", "02:00", "03:00", "04:00", "05:00"};
    QTest::newRow("an 8 h night in little room: every 2 h")
        << evening << 8.0 * 3600 << 5
        << QList<double>{toTen, toTen + 7200, toTen + 14400, toTen + 21600}
        << QStringList{"22:00", "00:00", "02:00", "04:00"};
    // A 2 h step would give seven marks, 20:00 to 08:00. The 3 h step counts from midnight and not
    // from the start of the view, so the first mark is 21:00, one hour in; 09:00 would be at 13 h
    // and falls outside.
    QTest::newRow("a 12 h view in little room: every 3 h from midnight")
        << 20 * 3600 << 12.0 * 3600 << 5 << QList<double>{3600, 4 * 3600, 7 * 3600, 10 * 3600}
        << QStringList{"21:00", "00:00", "03:00", "06:00"};
}

void TestChartTicks::timeTicks() {
    QFETCH(int, start);
    QFETCH(double, span);
    QFETCH(int, maxTicks);
    QFETCH(QList<double>, offsets);
    QFETCH(QStringList, labels);
    const QList<TimeTick> ticks = ChartTicks::timeTicks(start, span, maxTicks);
    QList<double> gotOffsets;
    QStringList gotLabels;
    for (const TimeTick& tick : ticks) {
        gotOffsets << tick.offset;
        gotLabels << tick.label;
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotOffsets, offsets);
    QVERIFY(ticks.size() <= maxTicks);
}

void TestChartTicks::ticksFollowTheRoomForTheirLabels_data() {
    QTest::addColumn<double>("span");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("step");
    // Labels of 40 (hh:mm) and 60 (hh:mm:ss) pixels, 16 pixels apart.
    QTest::newRow("a minute on 630 px: every 10 s") << 60.0 << 630.0 << 10.0;
    QTest::newRow("an hour on 630 px: every 10 min") << 3600.0 << 630.0 << 600.0;
    QTest::newRow("8 h on 630 px") << 8.0 * 3600 << 630.0 << 3600.0;
    QTest::newRow("8 h on 300 px") << 8.0 * 3600 << 300.0 << 7200.0;
}

void TestChartTicks::ticksFollowTheRoomForTheirLabels() {
    QFETCH(double, span);
    QFETCH(double, width);
    QFETCH(double, step);
    // This overload takes the plot's width and the widths of the two label forms instead of a
    // maximum count. For 8 h on 300 px a label needs 40 + 16 = 56 px, which leaves room for five;
    // hourly marks would be nine, so the step becomes 2 h with exactly five.
    const QList<TimeTick> ticks = ChartTicks::timeTicks(0, span, width, 40.0, 60.0);
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(ticks[1].offset - ticks[0].offset, step);
    // Every label has its room.
    const double label = step < 60 ? 60.0 : 40.0;
    QVERIFY(ticks.size() * (label + ChartTicks::LabelGap) <= width);
}

void TestChartTicks::unitOfTheRange_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("unit");
    QTest::newRow("20000 nT") << "20000 nT"
                              << "nT";
    QTest::newRow("leading blanks") << "   200 nT"
                                    << "nT";
    QTest::newRow("another unit") << "2 µT"
                                  << "µT";
    QTest::newRow("no range") << ""
                              << "nT";
}

void TestChartTicks::unitOfTheRange() {
    QFETCH(QString, range);
    QFETCH(QString, unit);
    QCOMPARE(ChartTicks::unitOf(range), unit);
}

// Samples at 100 nT at most (E), limits of building biology.
void TestChartTicks::autoScaleAndTheNearestLimit_data() {
    QTest::addColumn<int>("peak");
    QTest::addColumn<QList<double>>("limitList");
    QTest::addColumn<bool>("autoScale");
    QTest::addColumn<double>("inView"); // a limit that must lie inside the axis; < 0: none
    QTest::addColumn<double>("named");  // the limit named above the axis; < 0: none
    const QList<double> bio{20, 100, 500};
    // This row and the next bracket the factor up to which the axis is stretched for a limit: one
    // at 2.91 times the peak is still taken in, one at 3.11 times is not and gets named instead.
    QTest::newRow("limit at 2.9 x the maximum stays in view")
        << 172 << bio << true << 500.0 << -1.0; // 500 / 172 = 2.91
    QTest::newRow("limit at 3.1 x the maximum is named at the top")
        << 161 << bio << true << -1.0 << 500.0; // 500 / 161 = 3.11
    QTest::newRow("a limit below the data is in view anyway")
        << 90 << QList<double>{20} << true << 20.0 << -1.0;
    QTest::newRow("no limit above the data: nothing named") << 600 << bio << true << 500.0 << -1.0;
    QTest::newRow("no limits") << 161 << QList<double>{} << true << -1.0 << -1.0;
    // The range's own axis (0 to 300 nT on "200 nT") leaves 500 nT out, and names it.
    QTest::newRow("range axis below the limit") << 161 << bio << false << 100.0 << 500.0;
}

void TestChartTicks::autoScaleAndTheNearestLimit() {
    QFETCH(int, peak);
    QFETCH(QList<double>, limitList);
    const std::vector<double> limits(limitList.begin(), limitList.end());
    QFETCH(bool, autoScale);
    QFETCH(double, inView);
    QFETCH(double, named);
    SampleBuffer samples;
    for (int i = 0; i < 100; ++i)
        samples.set(i, {i == 50 ? peak : 30, 10, 5, 1, i});
    ChartNavigation navigation;
    navigation.setAutoScale(autoScale);
    const ChartNavigation::Scale s = navigation.scale(samples, {0, 99}, 2, limits);
    if (inView >= 0)
        QVERIFY2(s.axis.maximum > inView, qPrintable(QString::number(s.axis.maximum)));
    QVERIFY(s.axis.maximum > peak);
    // limitAbove is checked before it is dereferenced. A named limit may at most coincide with the
    // axis maximum, so a limit is never both inside the axis and named above it.
    if (named >= 0) {
        QVERIFY(s.limitAbove);
        QCOMPARE(*s.limitAbove, named);
        QVERIFY(s.axis.maximum <= named);
    } else {
        QVERIFY(!s.limitAbove);
    }
    // Without limits the axis is the one it always was.
    if (autoScale && limits.empty())
        QCOMPARE(s.axis, ChartViewport::fittedAxis(samples, 0, 99));
}

namespace {

// QRect's bottom() and right() are the last row and column inside the area, hence <= in both
// loops. An empty area is not entered and gives false.
bool darkIn(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

} // namespace

// A night from 21:47:10, eight hours: the chart's time axis is marked and labelled at whole
// hours, the value axis names its unit, and a limit above the axis is named at the
// top edge.
void TestChartTicks::theChartShowsTicksUnitAndTheLimitAbove() {
    const int start = 21 * 3600 + 47 * 60 + 10;
    const int count = 8 * 3600;
    SampleBuffer samples;
    // Seconds of the day wrap at 86400, which sample 7970 reaches: 78430 + 7970 becomes 0. Without
    // the remainder the times after midnight would run past the end of the day.
    for (int i = 0; i < count; ++i)
        samples.set(i, {15, 10, 10, 5, (start + i) % 86400});
    ChartCanvas canvas;
    canvas.setSize(QSize(890, 583));
    canvas.setValueUnit(QStringLiteral("nT"));
    canvas.blankLinDiagram(6, ChartGeometry::axisForRange(2), QFont(), Qt::white);
    canvas.showSpread({0, count - 1});
    const QList<ChartCanvas::PlacedTick> ticks = canvas.timeTicks(samples);
    QVERIFY(ticks.size() >= 4);
    QCOMPARE(ticks.first().label, QStringLiteral("22:00"));
    // Four to eight marks admit both steps that suit this night: hourly from 22:00 to 05:00 makes
    // eight, every 2 h makes four (22:00, 00:00, 02:00, 04:00). Which one comes out depends on the
    // room the labels need.
    QVERIFY(ticks.size() <= 8);
    const QStringList labels = [&ticks] {
        QStringList l;
        for (const auto& t : ticks)
            l << t.label;
        return l;
    }();
    QVERIFY2(labels.contains(QStringLiteral("00:00")), qPrintable(labels.join(u' ')));
    // 22:00 is 770 s after the start, of 28799 s across the plotting area.
    const QRectF plot = canvas.plotRect();
    QVERIFY(std::abs(ticks.first().x - (plot.left() + plot.width() * 770.0 / (count - 1))) < 0.5);

    const QImage blank = canvas.render(samples);
    for (const auto& t : ticks) {
        const int x = static_cast<int>(std::lround(t.x));
        // The mark across the axis, the label under it.
        const int y = static_cast<int>(plot.bottom()) - 3;
        // A mark at a fractional position may land in either of two pixel columns, so the one left
        // of the rounded x counts too.
        QVERIFY2(QColor(blank.pixel(x, y)) == ChartCanvas::TickColour ||
                     QColor(blank.pixel(x - 1, y)) == ChartCanvas::TickColour,
                 qPrintable(QStringLiteral("%1 at %2: %3 %4 %5")
                                .arg(t.label)
                                .arg(t.x)
                                .arg(QColor(blank.pixel(x - 1, y)).name(),
                                     QColor(blank.pixel(x, y)).name(),
                                     QColor(blank.pixel(x + 1, y)).name())));
        const QRect under(x - 12, static_cast<int>(plot.bottom()) + 3, 24, 12);
        // Labels within 30 px of either edge are not looked for under their mark. 22:00 is such a
        // case: even on a plot as wide as the canvas it would stand 890 x 770 / 28799 = 23.8 px
        // from the left, so only its mark is tested.
        if (std::abs(t.x - plot.left()) > 30 && std::abs(t.x - plot.right()) > 30)
            QVERIFY2(darkIn(blank, under), qPrintable(t.label));
    }
    // The unit stands at the box's left edge on the highest value label's row; without one
    // that place is empty.
    const int top = static_cast<int>(plot.top());
    QVERIFY(darkIn(blank, QRect(0, top - 6, 24, 12)));
    ChartCanvas plain;
    plain.setSize(QSize(890, 583));
    plain.blankLinDiagram(6, ChartGeometry::axisForRange(2), QFont(), Qt::white);
    QVERIFY(!darkIn(plain.render(samples), QRect(0, top - 6, 24, 12)));
    // No limit above: the top right of the plotting area is empty.
    const QRect topRight(static_cast<int>(plot.right()) - 200, static_cast<int>(plot.top()) + 2,
                         190, 12);
    QVERIFY(!darkIn(blank, topRight));
    // The same area was found free of dark pixels just before, so the limit's colour found there
    // afterwards comes from this call.
    canvas.setOffScaleLimit(QStringLiteral("500 nT (Baubiologie) über der Skala"));
    const QImage named = canvas.render(samples);
    bool red = false;
    for (int y = topRight.top(); y <= topRight.bottom(); ++y)
        for (int x = topRight.left(); x <= topRight.right(); ++x)
            red = red || QColor(named.pixel(x, y)) == ChartCanvas::LimitColour;
    QVERIFY(red);
}

// Returns the result of qExec(), 0 when all tests passed. The caller must have created a
// QGuiApplication, because the canvas test uses QFont.
int runChartTicksTests(int argc, char** argv) {
    TestChartTicks t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestChartTicks.moc"
