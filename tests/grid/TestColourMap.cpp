/*
 * Checks how field values become colours: the interpolation between a scale's breakpoints, the
 * legend strip with its labels and limit lines, and the 667 x 333 map worked out from nine point
 * values. FindCol on a single value is pinned to hand-worked colours and also serves as the
 * reference for the row path and for the finished map. Further tests cover the step before it,
 * from table text to point value, where unreadable text becomes NaN and is hatched instead of
 * coloured. Range index 0 means 20000 nT, 1 means 2000 nT and 2 means 200 nT.
 */
#include "design/LimitColour.h"
#include "grid/ColourScale.h"
#include "grid/FieldMap.h"
#include "grid/GridPicture.h"
#include "grid/GridTable.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace orma;

namespace {

// FindCol and DrawLegende return a colour packed in ColourScale's own int, so it has to pass
// through toRgb before it can be compared with pixels or QColor literals.
QColor colourOf(int packed) {
    return QColor(ColourScale::toRgb(packed));
}

// With equal values at the corners of a cell, interpolation gives that same value anywhere inside
// it, so a single colour is expected across the map.
FieldMap::PointValues uniform(float v) {
    FieldMap::PointValues values;
    values.fill(v);
    return values;
}

// The QColor built from a QRgb ignores its alpha, so pixels are compared by red, green and blue
// alone.
QColor pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls the slot with "_data" added to
// the name before the test itself, so the two names must stay matched. Q_OBJECT in a .cpp file
// also needs the .moc include at the end.
class TestColourMap : public QObject {
    Q_OBJECT

private slots:
    void limitsOnTheLegend_data();
    void limitsOnTheLegend();
    void findCol_data();
    void findCol();
    void everyBreakpointGivesItsColour();
    void table10ClampsTheCallersValue_data();
    void table10ClampsTheCallersValue();
    void legendColumns_data();
    void legendColumns();
    void legendLabels_data();
    void legendLabels();
    void pixelPathAgreesWithFindCol();
    void uniformValuesFillTheMap_data();
    void uniformValuesFillTheMap();
    void pointFiveAlone();
    void mapEqualsPixelByPixelReference();
    void bilinearCorners();
    void pointValues_data();
    void pointValues();
    void unreadablePointPaintsNoColour_data();
    void unreadablePointPaintsNoColour();
    void missingList();
};

void TestColourMap::findCol_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<float>("value");
    QTest::addColumn<QColor>("colour");
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("5.5 halfway between 4 and 7") << 2 << 5.5f << QColor(23, 247, 127);
    // 150 lies halfway between the breakpoints 100 and 200, whose reds are 255 and 213: 255 - 42 /
    // 2 = 234.
    QTest::newRow("150 in 20000 nT") << 0 << 150.0f << QColor(234, 234, 234);
    QTest::newRow("zero is white") << 1 << 0.0f << QColor(Qt::white);
    // The first breakpoint of this range is 1 nT; lower values keep its white.
    QTest::newRow("below the first is white") << 2 << 0.5f << QColor(Qt::white);
    QTest::newRow("above the last is black") << 0 << 25000.0f << QColor(Qt::black);
    QTest::newRow("infinite is black") << 2 << inf << QColor(Qt::black);
    // A component pointing the other way is as strong: its magnitude gives the colour.
    QTest::newRow("-5.5 as 5.5") << 2 << -5.5f << QColor(23, 247, 127);
    QTest::newRow("-150 as 150") << 0 << -150.0f << QColor(234, 234, 234);
    QTest::newRow("-0.5 below the first is white") << 2 << -0.5f << QColor(Qt::white);
    QTest::newRow("-25000 beyond the last is black") << 0 << -25000.0f << QColor(Qt::black);
    QTest::newRow("minus infinite is black") << 2 << -inf << QColor(Qt::black);
    // NaN is neither below nor above a breakpoint, so clamping cannot place it and the answer has
    // to be fixed separately.
    QTest::newRow("not a number is white")
        << 2 << std::numeric_limits<float>::quiet_NaN() << QColor(Qt::white);
}

// The packed colour from FindCol and the QRgb from rgb must both match the row, so the two entry
// points cannot drift apart.
void TestColourMap::findCol() {
    QFETCH(int, range);
    QFETCH(float, value);
    QFETCH(QColor, colour);
    ColourScale scale;
    scale.SetScale(range);
    // FindCol works on a copy, so rgb below starts from the value as it was fetched.
    float v = value;
    QCOMPARE(colourOf(scale.FindCol(v)), colour);
    QCOMPARE(QColor(scale.rgb(value)), colour);
}

// At a breakpoint the interpolation must hit the table colour exactly; a wrong segment or a
// rounding loss would show here. The three ranges share one colour table and differ in their
// breakpoints.
void TestColourMap::everyBreakpointGivesItsColour() {
    ColourScale scale;
    for (int range = 0; range < 3; ++range) {
        scale.SetScale(range);
        for (std::size_t i = 0; i < 10; ++i) {
            float v = scale.ScaleValues()[i];
            const QColor expected(int(ColourScale::ColourRed[i]), int(ColourScale::ColourGreen[i]),
                                  int(ColourScale::ColourBlue[i]));
            QCOMPARE(colourOf(scale.FindCol(v)), expected);
            QCOMPARE(QColor(scale.rgb(scale.ScaleValues()[i])), expected);
        }
    }
}

void TestColourMap::table10ClampsTheCallersValue_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("clamped");
    QTest::addColumn<float>("result");
    // -3 is raised to the first breakpoint, 100, where the red table holds 255; the row after it
    // is lowered to 20000, where red is 0.
    QTest::newRow("below") << -3.0f << 100.0f << 255.0f;
    QTest::newRow("above") << 1e9f << 20000.0f << 0.0f;
    QTest::newRow("inside stays") << 300.0f << 300.0f << 130.0f; // 213 + (47 - 213) / 2
}

// table10 writes the clamped value back into its first argument, so both the result and x are
// compared. A caller that still needs the unclamped value must pass a copy.
void TestColourMap::table10ClampsTheCallersValue() {
    QFETCH(float, value);
    QFETCH(float, clamped);
    QFETCH(float, result);
    ColourScale scale;
    scale.SetScale(0);
    float x = value;
    QCOMPARE(ColourScale::table10(x, scale.ScaleValues(), ColourScale::ColourRed), result);
    QCOMPARE(x, clamped);
}

void TestColourMap::legendColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0 white") << 0 << QColor(255, 255, 255);
    // Column 100 is the place of a breakpoint, as column 332 below is: limitsOnTheLegend_data puts
    // 20 nT of the 2000 nT scale here and 1000 nT of the 20000 nT scale there.
    QTest::newRow("100 light grey") << 100 << QColor(213, 213, 213);
    QTest::newRow("332 yellow") << 332 << QColor(255, 255, 0);
    // This is the strip's last column. The scale's end, where black is reached, lies at position
    // 765, so a blue of 5 is still left here.
    QTest::newRow("763 nearly black") << 763 << QColor(0, 0, 5);
}

// The colour computed for a position and the painted strip must agree. Reading rows 0 and 18 shows
// that the colour runs over the full height of 19.
void TestColourMap::legendColumns() {
    QFETCH(int, column);
    QFETCH(QColor, colour);
    float p = float(column);
    QCOMPARE(colourOf(ColourScale::DrawLegende(p)), colour);
    const QImage strip = ColourScale::legendStrip();
    QCOMPARE(strip.size(), QSize(764, 19));
    QCOMPARE(pixel(strip, column, 0), colour);
    QCOMPARE(pixel(strip, column, 18), colour);
}

void TestColourMap::legendLabels_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("labels");
    // Not every breakpoint has a label. The first one carries "<" because lower values share its
    // colour.
    QTest::newRow("200 nT") << 2 << QStringList{"<1", "4", "10", "40", "100", "200"};
    QTest::newRow("2000 nT") << 1 << QStringList{"<10", "40", "100", "400", "1000", "2000"};
    QTest::newRow("20000 nT") << 0 << QStringList{"<100", "400", "1000", "4000", "10000", "20000"};
}

void TestColourMap::legendLabels() {
    QFETCH(int, range);
    QFETCH(QStringList, labels);
    ColourScale scale;
    scale.SetScale(range);
    QCOMPARE(scale.legendLabels(), labels);
    // Any other index keeps what was there.
    scale.SetScale(-1);
    // 3 is one past the last range as -1 is one before the first; 0 to 2 are the indices that
    // select a scale.
    scale.SetScale(3);
    QCOMPARE(scale.legendLabels(), labels);
}

// FindCol judges a value by itself, whereas rgbRow carries a segment from pixel to pixel. A
// remembered segment that no longer fits would show up as a difference between the two.
void TestColourMap::pixelPathAgreesWithFindCol() {
    // Random values, a rising and a falling run, and every breakpoint with its neighbours, all
    // in one row, so the row's remembered segment is put to the test as well.
    std::mt19937 rng(11);
    ColourScale scale;
    for (int range = 0; range < 3; ++range) {
        scale.SetScale(range);
        const float top = scale.ScaleValues()[9];
        // On the 200 nT scale this draws from -20 to 240, which brings in negative values, values
        // below the first breakpoint and values past the last.
        std::uniform_real_distribution<float> any(-0.1f * top, 1.2f * top);
        std::vector<float> row;
        for (int i = 0; i < 20000; ++i)
            row.push_back(any(rng));
        // 2001 even steps from 0 to the top, 0.1 nT apart on the 200 nT scale, pass through the
        // segments in order; the run after it goes back the same way.
        for (int i = 0; i <= 2000; ++i)
            row.push_back(top * float(i) / 2000.0f);
        for (int i = 2000; i >= 0; --i)
            row.push_back(top * float(i) / 2000.0f);
        // nextafter gives the adjacent float, so the row crosses the segment border by the
        // smallest possible step, upwards and then back down onto the breakpoint.
        for (float b : scale.ScaleValues())
            for (float v : {std::nextafter(b, -1e9f), b, std::nextafter(b, 1e9f), b})
                row.push_back(v);
        std::vector<QRgb> pixels(row.size());
        scale.rgbRow(row.data(), pixels.data(), int(row.size()));
        for (std::size_t i = 0; i < row.size(); ++i) {
            float v = row[i];
            // The message is built just for a mismatch, which matters with more than 24,000 values
            // per range.
            if (pixels[i] != ColourScale::toRgb(scale.FindCol(v)))
                QFAIL(qPrintable(QStringLiteral("value %1 at %2").arg(double(row[i])).arg(i)));
        }
    }
}

void TestColourMap::uniformValuesFillTheMap_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<float>("value");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("5.5 in 200 nT") << 2 << 5.5f << QColor(23, 247, 127);
    QTest::newRow("150 in 20000 nT") << 0 << 150.0f << QColor(234, 234, 234);
    // The sign must be dropped on the map's own path as well, not just in FindCol.
    QTest::newRow("-5.5 in 200 nT") << 2 << -5.5f << QColor(23, 247, 127);
    QTest::newRow("-1500 in 2000 nT as 1500") << 1 << -1500.0f << QColor(0, 0, 127);
}

void TestColourMap::uniformValuesFillTheMap() {
    QFETCH(int, range);
    QFETCH(float, value);
    QFETCH(QColor, colour);
    ColourScale scale;
    scale.SetScale(range);
    const QImage map = FieldMap::image(uniform(value), scale);
    QCOMPARE(map.size(), QSize(667, 333));
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            // The coloured area is 598 x 265 pixels, both ends included; the frame around it keeps
            // the white ground.
            const bool inMap = x >= 34 && x <= 631 && y >= 34 && y <= 298;
            const QColor expected = inMap ? colour : QColor(Qt::white);
            if (pixel(map, x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    // The first map column lies on the cells' edge and is white.
    QCOMPARE(pixel(map, 33, 100), QColor(Qt::white));
}

// Point 5 is the corner shared by the four cells, so its value must fade from the middle towards
// each outer corner.
void TestColourMap::pointFiveAlone() {
    ColourScale scale;
    scale.SetScale(2);
    FieldMap::PointValues values = uniform(0.0f);
    values[4] = 200.0f;
    const QImage map = FieldMap::image(values, scale);
    // The pixel lies slightly off the point, so its value stays just under 200 nT and a blue of 1
    // is left instead of black.
    QCOMPARE(pixel(map, 332, 166), QColor(0, 0, 1));
    // Near the outer corners the middle point's weight is so small that the value stays below 1
    // nT, the first breakpoint, and the pixel is white.
    QCOMPARE(pixel(map, 34, 35), QColor(Qt::white));
    QCOMPARE(pixel(map, 631, 298), QColor(Qt::white));
    QCOMPARE(pixel(map, 34, 297), QColor(Qt::white));
}

void TestColourMap::mapEqualsPixelByPixelReference() {
    // Mixed magnitudes, a huge value and exact breakpoints: the fast path must give exactly the
    // colour that BilinearInterpolation and FindCol give for each pixel.
    const FieldMap::PointValues values{12.5f, 3.0f,   170.0f, 0.0f, 55.25f,
                                       1e30f, 199.9f, 7.0f,   40.0f};
    ColourScale scale;
    scale.SetScale(2);
    const QImage map = FieldMap::image(values, scale);
    // The columns start at 33, one to the left of the coloured area, so the reference has to agree
    // with the picture on that edge too.
    for (int y = 34; y <= 298; ++y)
        for (int x = 33; x <= 631; ++x) {
            float v = FieldMap::valueAt(x, y, values);
            const QRgb expected = ColourScale::toRgb(scale.FindCol(v));
            if (map.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
}

void TestColourMap::bilinearCorners() {
    // The four corner values go down the left side first and then down the right. With 1, 2, 3 and
    // 4 in the corners, a swapped pair changes a result below.
    const auto at = [](float xp, float yp) {
        return FieldMap::BilinearInterpolation(xp, yp, 10, 20, 5, 15, 1, 2, 3, 4);
    };
    QCOMPARE(at(10, 5), 1.0f);  // top left
    QCOMPARE(at(10, 15), 2.0f); // bottom left
    QCOMPARE(at(20, 5), 3.0f);  // top right
    QCOMPARE(at(20, 15), 4.0f); // bottom right
    // In the centre the four corners weigh the same: (1 + 2 + 3 + 4) / 4 = 2.5.
    QCOMPARE(at(15, 10), 2.5f);
}

// Only a number, "OVERFL" or an empty text has a value; anything else gives NaN, never a
// number the map would colour.
void TestColourMap::pointValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("value");
    const float none = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("comma in comma mode") << "12,5" << 0 << 12.5f;
    QTest::newRow("point in point mode") << "12.5" << 1 << 12.5f;
    QTest::newRow("blanks around") << " 7 " << 1 << 7.0f;
    // The third argument of pointValues, 2000 in this test, stands in for the reading that did not
    // fit.
    QTest::newRow("OVERFL is full scale") << "OVERFL" << 0 << 2000.0f;
    // Empty text counts as 0, whereas a lone blank further down is refused.
    QTest::newRow("empty") << "" << 1 << 0.0f;
    QTest::newRow("negative") << "-3,25" << 0 << -3.25f;
    QTest::newRow("comma in point mode") << "12,5" << 1 << none;
    QTest::newRow("no number") << "abc" << 0 << none;
    QTest::newRow("number then text") << "12 nT" << 1 << none;
    QTest::newRow("blank only") << " " << 1 << none;
    QTest::newRow("nan") << "nan" << 1 << none;
    QTest::newRow("inf") << "inf" << 1 << none;
    QTest::newRow("-inf") << "-inf" << 1 << none;
    QTest::newRow("exponent") << "1e308" << 1 << none;
    QTest::newRow("hexadecimal") << "0x10" << 1 << none;
    // Sixty nines are plain digits, yet the number exceeds the largest float, about 3.4028e38.
    QTest::newRow("beyond float") << QString(60, QLatin1Char('9')) << 1 << none;
    // 34 followed by 37 zeros is 3.4e38, just within float, so a number is not refused for its
    // length alone.
    QTest::newRow("3.4e38 written out")
        << QStringLiteral("34") + QString(37, QLatin1Char('0')) << 1 << 3.4e38f;
}

// Point 6 carries the text under test and the other points hold 1. The value must arrive at index
// 5, one less than the point number, and must not disturb another point.
void TestColourMap::pointValues() {
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(float, value);
    GridTable table;
    for (int k = 1; k <= 9; ++k)
        table.setText(GridTable::Y, k, k == 6 ? text : QStringLiteral("1"));
    const auto values = table.pointValues(GridTable::Y, DecimalModeValue(mode), 2000);
    // QCOMPARE accepts two NaN floats as equal, so rows without a value need no branch of their
    // own.
    QCOMPARE(values[5], value);
    QCOMPARE(values[0], 1.0f);
    const std::optional<float> one = GridTable::valueOf(text, DecimalModeValue(mode), 2000);
    // valueOf reports unreadable text as an empty optional where pointValues stores NaN; both must
    // judge the text alike.
    QCOMPARE(one.has_value(), !std::isnan(value));
}

// A point that could not be read paints no colour: the cell it spans keeps the white ground
// under a grey hatch, a grey the scale never gives, while the other cells are coloured.
void TestColourMap::unreadablePointPaintsNoColour_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<QRect>("hatched"); // pixels well inside the cells it spans
    QTest::addColumn<QRect>("coloured");
    // A corner point belongs to one cell, so the opposite cell must still be coloured. The
    // rectangles keep clear of the lines near column 332 and row 166 where the cells meet.
    QTest::newRow("corner point 1") << 1 << QRect(40, 40, 280, 120) << QRect(340, 175, 280, 120);
    QTest::newRow("corner point 9") << 9 << QRect(340, 175, 280, 120) << QRect(40, 40, 280, 120);
    // The middle point belongs to the four cells, so no coloured area is left. A null QRect has
    // its right and bottom at -1, and the loops over it do not run.
    QTest::newRow("middle point 5") << 5 << QRect(40, 40, 580, 255) << QRect();
}

void TestColourMap::unreadablePointPaintsNoColour() {
    QFETCH(int, point);
    QFETCH(QRect, hatched);
    QFETCH(QRect, coloured);
    ColourScale scale;
    scale.SetScale(1);
    FieldMap::PointValues values = uniform(1000.0f);
    values[static_cast<std::size_t>(point - 1)] = std::numeric_limits<float>::quiet_NaN();
    const QImage map = FieldMap::image(values, scale);
    const QRgb white = qRgb(255, 255, 255), hatch = qRgb(128, 128, 128);
    int hatchPixels = 0;
    for (int y = hatched.top(); y <= hatched.bottom(); ++y)
        for (int x = hatched.left(); x <= hatched.right(); ++x) {
            const QRgb p = map.pixel(x, y);
            QVERIFY2(p == white || p == hatch, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            hatchPixels += p == hatch;
        }
    // A corner row needs more than 3,360 hatch pixels out of 33,600, so a cell left plain white
    // does not pass.
    QVERIFY(hatchPixels > hatched.width() * hatched.height() / 10);
    const QRgb expected = scale.rgb(1000.0f);
    // Were 1000 nT itself white or the hatch grey, the loop below could not tell a coloured cell
    // from an uncoloured one.
    QVERIFY(expected != white && expected != hatch);
    for (int y = coloured.top(); y <= coloured.bottom(); ++y)
        for (int x = coloured.left(); x <= coloured.right(); ++x)
            QCOMPARE(map.pixel(x, y), expected);
}

void TestColourMap::missingList() {
    GridTable table;
    for (int k = 1; k <= 9; ++k)
        if (k != 3 && k != 7)
            table.setText(GridTable::Resultant, k, QStringLiteral("1"));
    table.setText(GridTable::X, 3, QStringLiteral("5")); // only the resultant counts
    QCOMPARE(table.missingPoints(), (QList<int>{3, 7}));
    // The separator also follows the last number.
    QCOMPARE(GridTable::missingList(table.missingPoints()), QStringLiteral("3, 7, "));
}

// A limit stands on the legend where its colour is: between the breakpoints of its segment, in
// proportion, as the strip's colours run. 300 nT on the 2000 nT scale lies halfway between 200
// (433 px) and 400 (533 px): 483. 500 nT lies a third of the way from 400 (533) to 700 (591):
// 533 + 58 / 3 = 552.33.
void TestColourMap::limitsOnTheLegend_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("nT");
    QTest::addColumn<double>("position"); // negative: not on the legend
    QTest::addColumn<int>("pixel");
    QTest::newRow("300 on 2000") << 1 << 300 << 483.0 << 483;
    QTest::newRow("400 on 2000, a breakpoint") << 1 << 400 << 533.0 << 533;
    // A third of the way into the segment gives position 552.33, and the line is drawn at pixel
    // 552.
    QTest::newRow("500 on 2000") << 1 << 500 << 533.0 + 58.0 / 3.0 << 552;
    QTest::newRow("20 on 2000") << 1 << 20 << 100.0 << 100;
    QTest::newRow("2000 on 2000, the end") << 1 << 2000 << 765.0 << 765;
    QTest::newRow("1000 on 20000") << 0 << 1000 << 332.0 << 332;
    // A position of -1 stands for a limit outside the scale, here below its first breakpoint of
    // 100 nT. The test returns before it looks at the pixel of such a row.
    QTest::newRow("20 below 20000's scale") << 0 << 20 << -1.0 << -1;
    // 20 nT sits here where 200 nT sits on the 2000 nT scale: the position follows from the
    // breakpoint's rank in its scale, not from its value.
    QTest::newRow("20 on 200") << 2 << 20 << 433.0 << 433;
    QTest::newRow("300 beyond 200") << 2 << 300 << -1.0 << -1;
}

void TestColourMap::limitsOnTheLegend() {
    QFETCH(int, range);
    QFETCH(int, nT);
    QFETCH(double, position);
    QFETCH(int, pixel);
    ColourScale scale;
    scale.SetScale(range);
    const std::optional<double> at = scale.legendPosition(nT);
    QCOMPARE(at.has_value(), position >= 0);
    if (!at)
        return;
    // A position such as 552.333... cannot be held exactly, so a thousandth of a pixel is allowed.
    QVERIFY2(std::fabs(*at - position) < 1e-3, qPrintable(QString::number(*at)));
    // The strip's colour there is the value's colour.
    float p = static_cast<float>(*at), v = static_cast<float>(nT);
    const QColor onStrip = colourOf(ColourScale::DrawLegende(p));
    const QColor ofValue = colourOf(scale.FindCol(v));
    // The strip interpolates along pixels and FindCol along nT, so rounding may part a channel by
    // one step.
    QVERIFY(std::abs(onStrip.red() - ofValue.red()) <= 1);
    QVERIFY(std::abs(onStrip.green() - ofValue.green()) <= 1);
    QVERIFY(std::abs(onStrip.blue() - ofValue.blue()) <= 1);

    // The legend picture of the report and the tool: a line in the limit colour there, standing
    // out above the strip; the same legend without limits has none.
    QCOMPARE(GridPicture::limitPixel(scale, nT), std::optional<int>(pixel));
    const QImage marked = GridPicture::legend(scale, {{nT, 0}});
    const QImage plain = GridPicture::legend(scale);
    const int x = GridPicture::StripLeft + pixel;
    QCOMPARE(QColor(marked.pixel(x, 0)), LimitColour);
    // Row 0 lies in the overhang and this row lies ten below it, inside the strip, so the line has
    // to cover both.
    QCOMPARE(QColor(marked.pixel(x, GridPicture::LimitOverhang + 10)), LimitColour);
    // Without this check, a legend that showed the limit colour anyway would pass the two
    // comparisons above.
    for (int y = 0; y < plain.height(); ++y)
        QVERIFY(QColor(plain.pixel(x, y)) != LimitColour);
}

// qExec returns the number of failed tests, so 0 means that the whole class passed.
int runColourMapTests(int argc, char** argv) {
    TestColourMap t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestColourMap.moc"
