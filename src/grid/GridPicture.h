#pragma once

#include "base/FieldLimits.h"
#include "grid/ColourScale.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <array>

class QPainter;

namespace orma {

// What the drawing area `picRF` and the legend look like, drawn by one set of functions for the
// grid window and for reports made without a screen.
class GridPicture {
public:
    static const QColor MarkerColour; // blue (0, 0, 255)
    static const QColor LineColour;

    // Arial, or a look-alike where it is missing.
    static QFont font(qreal pointSize, bool bold = false);

    // White, the map when there is one (an image of the area's size), the grid lines.
    static void drawArea(QPainter& painter, const QImage* map);
    // Point marker k in `rect`: a white bold digit on blue.
    static void drawMarker(QPainter& painter, const QRect& rect, int k);
    // Each point's value below its marker, black on a white box with a dark edge, so that it
    // reads over every colour of the map and over the white of an empty area. Index 0 is point
    // 1; empty texts are left out.
    static void drawPointValues(QPainter& painter, const std::array<QString, 9>& texts);
    // The box point k's value stands in.
    static QRect valueRect(int k, const QString& text);
    // A line of help across the top of the area, on the same kind of box.
    static void drawHint(QPainter& painter, const QString& text);
    // The area as the window shows it: drawArea, the points' values (none by default) and the
    // nine markers above them.
    static QImage area(const QImage* map, const std::array<QString, 9>& values = {});

    // The legend as the window shows it: "nT", the colour strip stretched to 767 x 21 pixels,
    // the twenty ticks and the six labels below the strip, and a line in the limit colour at
    // each limit the scale reaches. The strip starts at StripLeft.
    static QImage legend(const ColourScale& scale, const QList<LimitMark>& limits = {});
    // The strip pixel of a limit mark (relative to the strip's left end), none when the
    // limit lies outside the scale.
    static std::optional<int> limitPixel(const ColourScale& scale, int nT);
    // Limit marks reach this far above and below the strip.
    static constexpr int LimitOverhang = 3;
    static constexpr int StripLeft = 38;       // "nT" stands left of the strip
    static constexpr QSize StripSize{767, 21}; // 11505 x 315 twips

    // The area with the legend below it, both aligned on their left edges as in the window.
    static QImage areaWithLegend(const QImage* map, const ColourScale& scale,
                                 const QList<LimitMark>& limits = {},
                                 const std::array<QString, 9>& values = {});

    // A drawing of the probe's axes (the picture beside the word written downwards).
    static QImage axesDrawing(const QSize& size);
};

} // namespace orma
