#include "grid/ColourScale.h"

#include <algorithm>
#include <cmath>

namespace orma {

namespace {

constexpr ColourScale::Table ScaleRows[3] = {
    {100, 200, 400, 700, 1000, 2000, 4000, 7000, 10000, 20000},
    {10, 20, 40, 70, 100, 200, 400, 700, 1000, 2000},
    {1, 2, 4, 7, 10, 20, 40, 70, 100, 200},
};

// The labels stand at these multiples of the first breakpoint.
constexpr int LabelFactors[6] = {1, 4, 10, 40, 100, 200};

int pack(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

// Index (0-based) of the upper breakpoint of x's segment, x already clamped.
int segmentOf(float x, const ColourScale::Table& xs) {
    int i = 1;
    while (x > xs[static_cast<std::size_t>(i)]) {
        ++i;
        if (i > 9)
            return 9;
    }
    return i;
}

float clampTo(float x, const ColourScale::Table& xs) {
    // "Not at least the first" also catches NaN, which then reads as the first breakpoint.
    if (!(x >= xs[0]))
        x = xs[0];
    if (x > xs[9])
        x = xs[9];
    return x;
}

// In double precision the breakpoint outputs (whole numbers) times q are exact, so rounding
// down later cannot be thrown off by a single-precision rounding up to the next integer.
double interpolate(float q, const ColourScale::Table& ys, int i) {
    const auto hi = static_cast<std::size_t>(i);
    return (static_cast<double>(ys[hi]) - ys[hi - 1]) * q + ys[hi - 1];
}

// The fraction in single precision, as the scale is defined. No breakpoint is more than twice
// the one before it (or the one before is 0), so x - xs(i - 1) is exact and the quotient is the
// correctly rounded one.
float fraction(float x, const ColourScale::Table& xs, int i) {
    const auto hi = static_cast<std::size_t>(i);
    return (x - xs[hi - 1]) / (xs[hi] - xs[hi - 1]);
}

// The interpolated channels never leave 0..255, so truncation is the rounding down.
int channel(double v) {
    return static_cast<int>(v);
}

} // namespace

ColourScale::ColourScale() {
    for (std::size_t i = 1; i < 10; ++i) {
        const auto delta = [i](const Table& ys) { return static_cast<double>(ys[i]) - ys[i - 1]; };
        segments_[i] = {delta(ColourRed), delta(ColourGreen), delta(ColourBlue),
                        ColourRed[i - 1], ColourGreen[i - 1], ColourBlue[i - 1]};
    }
    SetScale(0);
}

void ColourScale::SetScale(int rangeIndex) {
    if (rangeIndex < 0 || rangeIndex > 2)
        return;
    scaleValues_ = ScaleRows[rangeIndex];
    for (std::size_t i = 1; i < 10; ++i)
        segmentSpan_[i] = scaleValues_[i] - scaleValues_[i - 1];
    const int first = static_cast<int>(scaleValues_[0]);
    labels_.clear();
    for (int factor : LabelFactors)
        labels_ << QString::number(first * factor);
    labels_[0].prepend(QLatin1Char('<'));
}

double ColourScale::table10(float& x, const Table& xs, const Table& ys) {
    x = clampTo(x, xs);
    const int i = segmentOf(x, xs);
    return interpolate(fraction(x, xs, i), ys, i);
}

int ColourScale::FindCol(float& value) const {
    value = std::fabs(value);
    const int r = channel(table10(value, scaleValues_, ColourRed));
    const int g = channel(table10(value, scaleValues_, ColourGreen));
    const int b = channel(table10(value, scaleValues_, ColourBlue));
    return pack(r, g, b);
}

int ColourScale::DrawLegende(float& p) {
    const int r = channel(table10(p, LegendPositions, ColourRed));
    const int g = channel(table10(p, LegendPositions, ColourGreen));
    const int b = channel(table10(p, LegendPositions, ColourBlue));
    return pack(r, g, b);
}

std::optional<double> ColourScale::legendPosition(double nT) const {
    if (!(nT >= scaleValues_[0] && nT <= scaleValues_[9]))
        return std::nullopt;
    float x = static_cast<float>(nT);
    return table10(x, scaleValues_, LegendPositions);
}

QRgb ColourScale::rgb(float value) const {
    QRgb pixel;
    rgbRow(&value, &pixel, 1);
    return pixel;
}

void ColourScale::rgbRow(const float* values, QRgb* pixels, int count) const {
    // FindCol's arithmetic with one breakpoint search for the three channels. Neighbouring
    // pixels mostly share a segment, so the last one is tried first.
    const float first = scaleValues_[0], last = scaleValues_[9];
    std::size_t i = 1;
    for (int j = 0; j < count; ++j) {
        float x = std::fabs(values[j]);
        if (!(x >= first))
            x = first;
        if (x > last)
            x = last;
        if (!(x <= scaleValues_[i] && (i == 1 || x > scaleValues_[i - 1])))
            i = static_cast<std::size_t>(segmentOf(x, scaleValues_));
        const double q = (x - scaleValues_[i - 1]) / segmentSpan_[i];
        const Segment& s = segments_[i];
        const int r = channel(s.red * q + s.redBase);
        const int g = channel(s.green * q + s.greenBase);
        const int b = channel(s.blue * q + s.blueBase);
        pixels[j] = 0xff000000u | static_cast<QRgb>(r << 16 | g << 8 | b);
    }
}

QRgb ColourScale::toRgb(int packedColour) {
    return qRgb(packedColour & 0xff, (packedColour >> 8) & 0xff, (packedColour >> 16) & 0xff);
}

QImage ColourScale::legendStrip() {
    QImage strip(LegendWidth, LegendHeight, QImage::Format_RGB32);
    QRgb column[LegendWidth];
    for (int p = 0; p < LegendWidth; ++p) {
        float position = static_cast<float>(p);
        column[p] = toRgb(DrawLegende(position));
    }
    for (int y = 0; y < LegendHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        std::copy(column, column + LegendWidth, line);
    }
    return strip;
}

} // namespace orma
