#pragma once

#include "base/FilledSpan.h"
#include "design/AxisColours.h"
#include "design/LimitColour.h"
#include "recording/ChartGeometry.h"
#include "recording/ChartTicks.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace orma {

class SampleBuffer;

// An event of the recording as the chart marks it: a labelled vertical line at its sample.
struct EventMark {
    int sample = 0;
    QString text;
};

// The recording chart as a picture: the empty chart (frame, grid, axis labels) is drawn once
// and kept as the background; every paint draws it with the limit lines and the curves of the
// samples shown over it, at whatever scale the painter has. The curves are stroked in segments,
// not as one polyline: Qt strokes a wide polyline as a single path, and a noisy curve that
// crosses itself hundreds of times then takes 40 times longer to fill than its segments do.
class ChartCanvas {
public:
    // E, X, Y, Z in the colours every window gives them.
    static constexpr std::array<QColor, 4> CurveColours{AxisColours::E, AxisColours::X,
                                                        AxisColours::Y, AxisColours::Z};
    static constexpr QColor GridColour{0xE0, 0xE0, 0xE0};
    // The time axis's marks at round clock times, reaching this far into the plotting area.
    static constexpr QColor TickColour{0x60, 0x60, 0x60};
    static constexpr double TickLength = 6.0;
    static constexpr qreal CurveWidth = 2.0;
    static constexpr QColor EventColour{0x80, 0x00, 0x80};
    static constexpr QColor CursorColour{0x60, 0x60, 0x60};
    static constexpr QColor LimitColour = orma::LimitColour;
    // Behind the curves where seconds hold the last usable value: a light grey band, hatched.
    static constexpr QColor FilledBand{0xEC, 0xEC, 0xEC};
    static constexpr QColor FilledHatch{0xC4, 0xC4, 0xC4};

    // The box's size in pixels and the screen's pixel ratio; the background follows on the
    // next blankLinDiagram.
    void setSize(QSize pixels, qreal devicePixelRatio = 1.0);
    QSize size() const { return size_; }
    const ChartGeometry& geometry() const { return geometry_; }

    // Draws the empty chart with `divisions` parts along the time axis and the value axis of
    // `axis`, keeps it as the background and takes the curves off.
    void blankLinDiagram(int divisions, const ChartAxis& axis, const QFont& labelFont,
                         const QColor& background);

    // The samples to draw, sample window.first at x0, `step` chart units apart.
    void showWindow(ChartGeometry::Window window, int step);
    // The samples to draw spread over the plotting area's width, first at x0 and last at x1; a
    // pixel column that holds more samples than it can show draws their lowest and highest.
    void showSpread(ChartGeometry::Window window);
    // Takes the curves off: the empty chart comes back.
    void cls() { window_ = {}; }
    ChartGeometry::Window window() const { return window_; }
    int step() const { return step_; }
    bool spread() const { return spread_; }

    // Where sample `index` of the recording stands across the box, in pixels, for the samples
    // shown: whatever marks a sample on the chart goes through this, so it follows the view.
    double sampleX(int index) const;
    // The sample whose place is nearest to a point of the plotting area; none outside it or
    // when no sample is shown.
    std::optional<int> sampleAt(QPointF pixel) const;
    // How far across the plotting area a pixel column lies (0 at x0, 1 at x1).
    double fractionAt(double pixelX) const;
    // The plotting area in pixels of the box.
    QRectF plotRect() const;

    // The sample the pointer reads, drawn as a thin vertical line; -1 for none.
    void setCursorSample(int index) { cursor_ = index; }
    int cursorSample() const { return cursor_; }

    // Field strengths (nT) drawn as dashed lines across the chart: the chosen limits, each
    // with its label at the right end above it. Those above the axis are left out.
    void setLimitLines(std::vector<double> nanoTesla, QStringList labels = {}) {
        limits_ = std::move(nanoTesla);
        limitLabels_ = std::move(labels);
    }
    const std::vector<double>& limitLines() const { return limits_; }
    const QStringList& limitLabels() const { return limitLabels_; }
    // A limit above the axis, named at the top edge under an arrow; empty for none.
    void setOffScaleLimit(QString text) { offScale_ = std::move(text); }
    const QString& offScaleLimit() const { return offScale_; }

    // The value axis's unit, written above its labels; the next blankLinDiagram draws it.
    void setValueUnit(QString unit) { unit_ = std::move(unit); }
    const QString& valueUnit() const { return unit_; }
    // The time axis's marks for the samples shown, at round clock times (the first sample's
    // time taken from `samples`), each with its place across the box in pixels; none while no
    // sample is shown.
    struct PlacedTick {
        double x = 0.0;
        QString label;
    };
    QList<PlacedTick> timeTicks(const SampleBuffer& samples) const;

    // The events to mark, those within the window shown; their labels in `font`.
    void setEventMarks(std::vector<EventMark> marks, const QFont& font = QFont());
    const std::vector<EventMark>& eventMarks() const { return marks_; }

    // The filled seconds to shade, those within the window shown.
    void setFilledSpans(QList<FilledSpan> spans) { filled_ = std::move(spans); }
    const QList<FilledSpan>& filledSpans() const { return filled_; }
    // Where the shade of a span stands across the box: from half a sample before its first to
    // half a sample after its last, within the plotting area; empty when not shown.
    QRectF filledRect(const FilledSpan& span) const;

    void paint(QPainter& painter, const SampleBuffer& samples) const;
    // The plotting area with the room the curves' strokes take past its edges.
    QRectF plotRectWithStrokes() const;
    // What a new second or view may change: the plotting area with its strokes and the time
    // labels under it.
    QRectF changingRect() const;
    // The chart as the box shows it, for tests and for printing.
    QImage render(const SampleBuffer& samples) const;
    const QImage& background() const { return background_; }

private:
    QSize size_{890, 583};
    qreal ratio_ = 1.0;
    ChartGeometry geometry_;
    // The grid and its labels, drawn for the scale last painted at.
    mutable QImage background_;
    int divisions_ = 0;
    QColor backgroundColour_;
    ChartGeometry::Window window_;
    int step_ = 0;
    bool spread_ = false;
    int cursor_ = -1;
    std::vector<double> limits_;
    std::vector<EventMark> marks_;
    QList<FilledSpan> filled_;
    QFont markFont_;
    QStringList limitLabels_;
    QFont labelFont_;
    mutable ChartCurves curves_;
    mutable std::vector<QLineF> segments_;
    QString offScale_;
    QString unit_;
    double minuteLabel_ = 40.0;
    double secondLabel_ = 60.0;
    double labelHeight_ = 14.0;
    // Half the width of the arrows at the first and last sample shown, with a little room.
    static constexpr double MarkerRoom = 11.0;
    static constexpr double UnitIndent = 4.0;
    // Labels set into pictures once, then copied wherever they stand: a chart that scrolls
    // every second moves its time labels without setting their text again.
    mutable QHash<QString, QImage> labelPictures_;
    mutable qreal labelScale_ = 0.0;
    mutable QFont labelPictureFont_;

    void computeCurves(const SampleBuffer& samples) const;
    void renderBackground(qreal deviceScale) const;
    void copyBackground(QImage& image) const;
    void drawCurve(QPainter& painter, const std::vector<QPointF>& points,
                   const QColor& colour) const;
    void paintLimitLines(QPainter& painter) const;
    void paintCursor(QPainter& painter) const;
    void paintLimitLabels(QPainter& painter) const;
    void paintTimeAxis(QPainter& painter, const SampleBuffer& samples) const;
    void paintOffScaleLimit(QPainter& painter) const;
    // The picture of a label in `colour` on `ground`, at the painter's device scale.
    const QImage& labelPicture(const QPainter& painter, const QString& text, const QColor& colour,
                               const QColor& ground, bool arrow = false) const;
    void drawPicture(QPainter& painter, QPointF topLeft, const QImage& picture) const;
    void paintEventMarks(QPainter& painter) const;
    void paintFilledSpans(QPainter& painter) const;
};

} // namespace orma
