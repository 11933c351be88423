#pragma once

#include <QImage>
#include <QRgb>
#include <QStringList>
#include <array>
#include <optional>

namespace orma {

// The ten-step colour scale of the grid map: breakpoint colours, the field values of the
// breakpoints for the selected range, and the legend strip that explains them.
class ColourScale {
public:
    using Table = std::array<float, 10>;

    static constexpr Table ColourRed{255, 213, 47, 0, 255, 253, 255, 255, 0, 0};
    static constexpr Table ColourGreen{255, 213, 240, 255, 255, 172, 0, 0, 0, 0};
    static constexpr Table ColourBlue{255, 213, 255, 0, 0, 9, 0, 255, 255, 0};
    // Breakpoints on the legend strip, logarithmic at about 332 pixels per decade.
    static constexpr Table LegendPositions{0, 100, 200, 259, 332, 433, 533, 591, 665, 765};
    // Tick places of 1, 2, 3, ..., 10, 20, ..., 100, 200 on the same scale.
    static constexpr std::array<int, 20> LegendTicks{0,   100, 159, 200, 232, 259, 281,
                                                     300, 317, 332, 433, 491, 533, 566,
                                                     591, 613, 633, 650, 665, 765};
    // Ticks that carry the labels lblLegende(0..5).
    static constexpr std::array<int, 6> LabelTicks{0, 3, 9, 12, 18, 19};
    // The legend picture: one column per pixel position 0..763.
    static constexpr int LegendWidth = 764;
    static constexpr int LegendHeight = 19;

    // Starts with the scale of range index 0 ("20000 nT").
    ColourScale();

    // Breakpoint values and legend labels for range index 0, 1 or 2; any other index keeps the
    // previous ones.
    void SetScale(int rangeIndex);

    const Table& ScaleValues() const { return scaleValues_; }
    // "<100", "400", "1000", "4000", "10000", "20000" for range index 0.
    const QStringList& legendLabels() const { return labels_; }

    // Piecewise-linear lookup between the breakpoints xs; x is clamped to xs(1)..xs(10) in the
    // caller's variable. The segment's fraction is single precision, the result double.
    static double table10(float& x, const Table& xs, const Table& ys);

    // Colour of a field value as red + 256 green + 65536 blue. A component points either way, so
    // a negative value is coloured by its magnitude; the magnitude is clamped to the scale.
    int FindCol(float& value) const;
    // Colour of legend column p, same packing.
    static int DrawLegende(float& p);
    // Where a field value stands on the legend strip, in the pixels of LegendPositions: the
    // place whose colour is the value's. None for a value outside the scale.
    std::optional<double> legendPosition(double nT) const;

    // FindCol as a pixel, with the same arithmetic but one breakpoint search for all three
    // channels: the map calls it for every pixel.
    QRgb rgb(float value) const;
    // rgb() for a row of values.
    void rgbRow(const float* values, QRgb* pixels, int count) const;

    static QRgb toRgb(int packedColour);
    // The legend picture, LegendWidth x LegendHeight.
    static QImage legendStrip();

private:
    // Segment i (1..9) runs from breakpoint i - 1 to breakpoint i.
    struct Segment {
        double red, green, blue;             // colour change over the segment
        double redBase, greenBase, blueBase; // colour at its start
    };
    Table scaleValues_{};
    Table segmentSpan_{};
    std::array<Segment, 10> segments_{};
    QStringList labels_;
};

} // namespace orma
