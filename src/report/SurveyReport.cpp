#include "report/SurveyReport.h"

#include "base/AppState.h"
#include "base/MeasurementSettings.h"
#include "base/SampleBuffer.h"
#include "common/DiskWrite.h"
#include "design/AxisColours.h"
#include "design/DesignFont.h"
#include "design/LimitColour.h"
#include "grid/ColourScale.h"
#include "grid/FieldMap.h"
#include "grid/GridGeometry.h"
#include "grid/GridPicture.h"
#include "recording/ChartGeometry.h"
#include "recording/ChartViewport.h"
#include "recording/RecordingStatistics.h"
#include "report/ReportConventions.h"
#include "report/TextFlow.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace orma {

namespace {

// Language entries of the report.
enum Text : int {
    Title = 566,
    ProbeSerial = 567,
    CalibrationDate = 568,
    Range = 569,
    Filter = 570,
    Limits = 571,
    RecordingHeading = 572,
    Start = 573,
    Duration = 574,
    Samples = 575,
    Minimum = 576,
    Maximum = 577,
    Mean = 578,
    Median = 579,
    Percentile95 = 580,
    TimeAbove = 581,
    HighestExceeded = 582,
    NoneExceeded = 583,
    Events = 584,
    GridHeading = 585,
    Point = 586,
    NotCaptured = 587,
    PageOf = 588,
    NoLimits = 589,
    Source = 590,
    MarkFormat = 660,
    FilledSeconds = 809,
    Date = 80,
    Location = 81,
    Operator = 82,
    Comment = 83,
    HeadE = 76, // "Ersatz [nT]", then X, Y, Z
};

// The program's colours of E, x, y and z, so the report reads like the windows.
const QColor CurveColours[4] = {AxisColours::E, AxisColours::X, AxisColours::Y, AxisColours::Z};
const QColor EventColour(90, 90, 90);

// Lays the report out in millimetres on A4 portrait pages; the painter works in device units.
class Pages {
public:
    Pages(QPdfWriter& writer, QPainter& painter, const AppState& app)
        : writer_(writer), painter_(painter), app_(app) {
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Millimeter);
        width_ = area.width();
        height_ = area.height();
        unit_ = writer.resolution() / 25.4;
    }

    double width() const { return width_; }
    double y() const { return y_; }
    double px(double mm) const { return mm * unit_; }
    QRectF rect(double x, double y, double w, double h) const {
        return {px(x), px(y), px(w), px(h)};
    }

    // A new page unless `mm` still fit on this one.
    void need(double mm) {
        if (y_ + mm > height_ - FooterSpace)
            newPage();
    }
    void newPage() {
        footer();
        writer_.newPage();
        y_ = 0.0;
    }
    void finish() { footer(); }

    void font(double pt, bool bold = false) { painter_.setFont(designFont(pt, bold)); }
    // Text wrapped to the width at x, continued on as many pages as it needs; the cursor
    // moves below it.
    void paragraph(const QString& text, double pt, bool bold = false, double x = 0.0) {
        const TextFlow flow(text, designFont(pt, bold), px(width_ - x), &writer_);
        flowColumns({{&flow, x}});
        y_ += 1.0;
    }
    // "Label: value" rows with the values aligned; a long value continues below its label and
    // over pages.
    void field(const QString& label, const QString& value) {
        const double labelWidth = 55.0;
        const TextFlow labelFlow(label, designFont(10, true), px(labelWidth - 1.0), &writer_);
        const TextFlow valueFlow(value.isEmpty() ? QStringLiteral("-") : value, designFont(10),
                                 px(width_ - labelWidth), &writer_);
        const double top = y_;
        const int page = page_;
        flowColumns({{&labelFlow, 0.0}, {&valueFlow, labelWidth}});
        if (page == page_)
            y_ = std::max(y_, top + 5.0);
        y_ += 1.0;
    }
    // A table with the first column left-aligned and the rest right-aligned.
    void table(const QList<QStringList>& rows, const QList<double>& widths) {
        const double rowHeight = 5.5;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            need(rowHeight);
            font(r == 0 ? 8.5 : 9, r == 0);
            painter_.setPen(Qt::black);
            double x = 0.0;
            for (qsizetype c = 0; c < rows[r].size() && c < widths.size(); ++c) {
                const Qt::Alignment align =
                    (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
                painter_.drawText(rect(x + 1, y_, widths[c] - 2, rowHeight), align, rows[r][c]);
                x += widths[c];
            }
            if (r == 0) {
                painter_.setPen(QPen(Qt::black, px(0.2)));
                painter_.drawLine(QPointF(0, px(y_ + rowHeight)),
                                  QPointF(px(x), px(y_ + rowHeight)));
            }
            y_ += rowHeight;
        }
        y_ += 2.0;
    }
    void space(double mm) { y_ += mm; }
    QPainter& painter() { return painter_; }

private:
    struct Column {
        const TextFlow* flow;
        double x; // mm from the left edge
    };

    // Lays columns of text side by side, line by line, from the cursor down; a line that would
    // reach into the footer goes to the top of a new page, and the columns continue there.
    void flowColumns(const QList<Column>& columns) {
        qsizetype rows = 0;
        for (const Column& c : columns)
            rows = std::max(rows, c.flow->lineCount());
        QList<qreal> heights(rows, 0.0);
        for (const Column& c : columns)
            for (qsizetype i = 0; i < c.flow->lineCount(); ++i)
                heights[i] = std::max(heights[i], c.flow->lineHeight(i) / unit_);
        const QList<FlowPlace> places = placeLines(heights, y_, 0.0, height_ - FooterSpace);
        painter_.setPen(Qt::black);
        int page = 0;
        for (qsizetype i = 0; i < rows; ++i) {
            for (; page < places[i].page; ++page) {
                newPage();
                painter_.setPen(Qt::black);
            }
            for (const Column& c : columns)
                if (i < c.flow->lineCount())
                    c.flow->drawLine(painter_, i, QPointF(px(c.x), px(places[i].y)));
            y_ = places[i].y + heights[i];
        }
    }

    static constexpr double FooterSpace = 10.0;

    void footer() {
        ++page_;
        font(8);
        painter_.setPen(Qt::darkGray);
        painter_.drawText(rect(0, height_ - 6, width_, 6), Qt::AlignRight | Qt::AlignBottom,
                          app_.T(Title) + QStringLiteral(" \u2013 ") + app_.T(PageOf).arg(page_));
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    const AppState& app_;
    double width_ = 0.0;
    double height_ = 0.0;
    double unit_ = 1.0;
    double y_ = 0.0;
    int page_ = 0;
};

// A limit's label in the report's numbers: "1,500 nT (own value)".
QString markLabel(LimitSet set, const LimitMark& mark, const AppState& app,
                  const ReportConventions& conv) {
    return app.T(MarkFormat).arg(conv.integer(mark.nT), app.T(FieldLimits::shortNameText(set)));
}

QString startText(const ReportRecording& r, const ReportInput& in, const ReportConventions& conv) {
    return r.start.isValid() ? conv.dateTime(r.start)
                             : conv.fileDateTime(r.read.header.start, in.dateOrder);
}

QString gridDate(const ReportGrid& g, const ReportInput& in, const ReportConventions& conv) {
    return g.date.isValid() ? conv.dateTime(g.date)
                            : conv.fileDateTime(g.content.note.date, in.dateOrder);
}

// "Aufzeichnung 1: nacht.txt"; a measurement not saved yet has no file to name.
QString heading(const QString& title, const QString& file) {
    return file.isEmpty() ? title : title + QStringLiteral(": ") + QFileInfo(file).fileName();
}

QString limitsText(const LimitChoice& limits, const AppState& app, const ReportConventions& conv) {
    if (limits.set == LimitSet::None)
        return app.T(NoLimits);
    QStringList marks;
    for (const LimitMark& m : FieldLimits::marks(limits))
        marks << (limits.set == LimitSet::User
                      ? QStringLiteral("%1 (%2 nT)").arg(app.T(m.label), conv.integer(m.nT))
                      : app.T(m.label));
    return app.T(FieldLimits::nameText(limits.set)).remove(QStringLiteral(" ...")) +
           QStringLiteral(": ") + marks.join(QStringLiteral(", ")) + QStringLiteral("\n") +
           app.T(Source).arg(app.T(FieldLimits::sourceText(limits.set)));
}

// The whole recording in one chart: the envelope of every sample, the limit lines and the
// events, on an axis that fits the data and the lowest limit.
void drawChart(Pages& pages, const ReportRecording& r, const LimitChoice& limits,
               const AppState& app, const ReportConventions& conv) {
    const double heightMm = 90.0;
    const double labelMm = 14.0;
    pages.need(heightMm + 8.0);
    QPainter& p = pages.painter();
    const int count = r.read.samples;
    const ChartAxis axis =
        ChartViewport::fittedAxis(*r.samples, 0, count - 1, FieldLimits::activeLimit(limits));
    const double top = axis.maximum, bottom = axis.minimum, step = axis.labelStep;
    const int divisions = axis.divisions;

    const QRectF plot = pages.rect(labelMm, pages.y(), pages.width() - labelMm - 2.0, heightMm);
    // The chart geometry's plotting area is 600 of 850 units wide and 600 of 700 high.
    ChartGeometry g;
    const QSizeF box(plot.width() * 850.0 / 600.0, plot.height() * 700.0 / 600.0);
    g.setBoxSize(box);
    g.setAxis(axis);
    const QPointF origin = plot.topLeft() - QPointF(g.pixelX(0), g.pixelY(600));

    p.save();
    p.setPen(QPen(QColor(200, 200, 200), pages.px(0.1)));
    pages.font(7);
    for (int i = 0; i <= divisions; ++i) {
        const double v = bottom + i * step;
        const double y = origin.y() + g.pixelY(g.valueUnits(v));
        p.setPen(QPen(QColor(200, 200, 200), pages.px(0.1)));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - pages.px(3), plot.left() - pages.px(1), pages.px(6)),
                   Qt::AlignRight | Qt::AlignVCenter, conv.number(v, 0));
    }
    p.setPen(QPen(Qt::black, pages.px(0.2)));
    p.drawRect(plot);

    ChartCurves curves;
    g.envelope(*r.samples, 0, count - 1, static_cast<int>(plot.width() / pages.px(0.25)), curves);
    p.setClipRect(plot);
    for (int k = 3; k >= 0; --k) {
        const auto& points = curves.points[static_cast<std::size_t>(k)];
        std::vector<QLineF> segments;
        segments.reserve(points.size());
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.emplace_back(points[i - 1] + origin, points[i] + origin);
        p.setPen(QPen(CurveColours[k], pages.px(0.25), Qt::SolidLine, Qt::SquareCap));
        p.drawLines(segments.data(), static_cast<int>(segments.size()));
    }
    for (const LimitMark& m : FieldLimits::marks(limits)) {
        if (m.nT > top)
            continue;
        const double y = origin.y() + g.pixelY(g.valueUnits(m.nT));
        p.setPen(QPen(LimitColour, pages.px(0.3), Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        pages.font(6);
        // On a light ground, so the curves above the limit do not hide its name.
        const QString label = markLabel(limits.set, m, app, conv);
        const QRectF box(plot.left() + pages.px(1), y - pages.px(3.5),
                         p.fontMetrics().horizontalAdvance(label) + pages.px(1), pages.px(3.2));
        p.fillRect(box, QColor(255, 255, 255, 220));
        p.setPen(LimitColour);
        p.drawText(box, Qt::AlignCenter, label);
    }
    const double perSample = count > 1 ? plot.width() / (count - 1) : 0.0;
    // Each event's tag takes the first of a few rows below the chart's top where it meets no
    // other tag, so close events stay readable.
    constexpr std::size_t TagRows = 4;
    std::array<std::vector<std::pair<double, double>>, TagRows> taken;
    const auto meets = [&](std::size_t row, double left, double right) {
        const double gap = pages.px(1);
        for (const auto& [from, to] : taken[row])
            if (left < to + gap && right + gap > from)
                return true;
        return false;
    };
    for (const RecordingEvent& e : r.events) {
        const double x = plot.left() + e.sample * perSample;
        p.setPen(QPen(EventColour, pages.px(0.2), Qt::DotLine));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        // Only a tag inside the chart, shortened visibly: the full text follows in the list of
        // events.
        pages.font(6);
        p.setPen(EventColour);
        // Right of its line, or left of it when the chart ends too close to the right.
        const double room = plot.right() - x - pages.px(0.5);
        const bool leftOfLine = room < pages.px(15);
        const QFontMetricsF metrics = p.fontMetrics();
        const QString text =
            metrics.elidedText(drawableText(e.text), Qt::ElideRight,
                               leftOfLine ? pages.px(40) : std::min(pages.px(40), room));
        const double width = metrics.horizontalAdvance(text);
        const double left = leftOfLine ? x - pages.px(0.5) - width : x + pages.px(0.5);
        std::size_t row = 0;
        while (row + 1 < TagRows && meets(row, left, left + width))
            ++row;
        taken[row].emplace_back(left, left + width);
        p.drawText(QRectF(left, plot.top() + pages.px(0.5 + 3.0 * static_cast<double>(row)),
                          width + pages.px(0.5), pages.px(4)),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
    p.restore();

    // Start and end of the recording under the chart, and the key to the colours.
    pages.font(7);
    p.setPen(Qt::black);
    const double under = plot.bottom() + pages.px(1);
    if (count > 0) {
        p.drawText(QRectF(plot.left(), under, plot.width(), pages.px(4)), Qt::AlignLeft,
                   RecordingFormat::clockText(r.samples->at(0).Time));
        p.drawText(QRectF(plot.left(), under, plot.width(), pages.px(4)), Qt::AlignRight,
                   RecordingFormat::clockText(r.samples->at(count - 1).Time));
    }
    double keyX = plot.left() + plot.width() / 3.0;
    for (int k = 0; k < 4; ++k) {
        p.setPen(CurveColours[k]);
        const QString name = app.T(HeadE + k);
        p.drawText(QRectF(keyX, under, pages.px(30), pages.px(4)), Qt::AlignLeft, name);
        keyX += pages.px(22);
    }
    pages.space(heightMm + 7.0);
}

void recordingSection(Pages& pages, const ReportRecording& r, int n, const ReportInput& in,
                      const AppState& app, const ReportConventions& conv) {
    pages.newPage();
    pages.paragraph(heading(app.T(RecordingHeading).arg(n), r.file), 14, true);
    const RecordingHeader& h = r.read.header;
    pages.field(app.T(Start), startText(r, in, conv));
    pages.field(app.T(Duration), h.elapsed.trimmed());
    pages.field(app.T(Samples), conv.integer(r.read.samples));
    pages.field(app.T(Range), h.range.trimmed());
    pages.field(app.T(Filter), h.filter.trimmed());
    pages.space(3);
    drawChart(pages, r, in.limits, app, conv);

    const auto limit = FieldLimits::activeLimit(in.limits);
    const RecordingStatistics::Summary s =
        RecordingStatistics::summarize(*r.samples, 0, r.read.samples, limit, r.gaps);
    QList<QStringList> rows{{QString(), app.T(Minimum), app.T(Maximum), app.T(Mean), app.T(Median),
                             app.T(Percentile95)}};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& c = s.components[k];
        rows << QStringList{app.T(HeadE + int(k)),     conv.number(c.minimum, 0),
                            conv.number(c.maximum, 0), conv.number(c.mean, 1),
                            conv.number(c.median, 1),  conv.number(c.percentile95, 0)};
    }
    pages.table(rows, {20, 30, 30, 30, 30, 30});
    // The figures count them; the reader is told that these seconds hold no reading of their own.
    if (s.filled > 0)
        pages.paragraph(app.T(FilledSeconds).arg(conv.integer(s.filled)), 10);

    if (limit && s.secondsAbove && s.shareAbove) {
        pages.paragraph(app.T(TimeAbove).arg(conv.number(*limit, 0), conv.integer(*s.secondsAbove),
                                             conv.number(*s.shareAbove * 100.0, 1)),
                        10);
        const auto exceeded = [&](double value) {
            const int cls = FieldLimits::classOf(in.limits, value);
            return cls == 0 ? app.T(NoneExceeded)
                            : app.T(FieldLimits::marks(in.limits)[cls - 1].label);
        };
        pages.paragraph(
            app.T(HighestExceeded).arg(app.T(Maximum), exceeded(s.components[0].maximum)), 10);
        pages.paragraph(
            app.T(HighestExceeded).arg(app.T(Percentile95), exceeded(s.components[0].percentile95)),
            10);
    }
    if (!r.events.isEmpty()) {
        pages.space(2);
        // The heading goes with at least the first event.
        pages.need(12.0);
        pages.paragraph(app.T(Events), 11, true);
        QList<QStringList> events;
        for (const RecordingEvent& e : r.events)
            events << QStringList{RecordingFormat::clockText(r.samples->at(e.sample).Time), e.text};
        for (const QStringList& row : events)
            pages.field(row[0], row[1]);
    }
}

void gridSection(Pages& pages, const ReportGrid& grid, int n, const ReportInput& in,
                 const AppState& app, const ReportConventions& conv) {
    const LimitChoice& limits = in.limits;
    pages.newPage();
    pages.paragraph(heading(app.T(GridHeading).arg(n), grid.file), 14, true);
    const GridFileContent& c = grid.content;
    pages.field(app.T(Date), gridDate(grid, in, conv));
    pages.field(app.T(Location), c.note.location);
    pages.field(app.T(Range), c.rangeText.trimmed());
    pages.field(app.T(Filter), c.filterText.trimmed());
    pages.space(3);

    // The map of the quantity the file names (the resultant when it names none), as the grid
    // window draws it, with its legend.
    const QString quantities = QStringLiteral("GXYZ");
    const qsizetype component = std::max<qsizetype>(0, quantities.indexOf(c.settings.letter));
    if (c.values.missingPoints().isEmpty()) {
        ColourScale scale;
        scale.SetScale(c.settings.range);
        const int fullScale = MeasurementSettings::fullScaleOf(c.settings.range);
        const QImage map = FieldMap::image(
            c.values.pointValues(static_cast<int>(component), grid.decimalMode, fullScale), scale);
        const QImage picture = GridPicture::areaWithLegend(&map, scale, FieldLimits::marks(limits));
        const double w = pages.width() * 0.8;
        const double h = w * picture.height() / std::max(1, picture.width());
        pages.need(h + 3);
        pages.painter().drawImage(pages.rect(0, pages.y(), w, h), picture);
        pages.space(h + 3);
    }
    QList<QStringList> rows{
        {app.T(Point), app.T(HeadE), app.T(HeadE + 1), app.T(HeadE + 2), app.T(HeadE + 3)}};
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        QStringList row{QString::number(k)};
        for (int q = 0; q < GridTable::RowCount; ++q) {
            const QString v = c.values.text(q, k).trimmed();
            row << (v.isEmpty() ? app.T(NotCaptured) : conv.numberText(v, grid.decimalMode));
        }
        rows << row;
    }
    pages.table(rows, {30, 34, 34, 34, 34});
}

} // namespace

namespace SurveyReport {

QByteArray compose(const ReportInput& input, const AppState& app) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(app.T(Title));
        writer.setCreator(QStringLiteral("ORMA 3.0.0"));
        QPainter painter(&writer);
        Pages pages(writer, painter, app);
        const ReportConventions conv(app.LanguageIndex);

        // The cover takes the note of the first file that has one.
        QString date, location, operatorName, comment, range, filter;
        if (!input.recordings.isEmpty()) {
            const RecordingHeader& h = input.recordings.first().read.header;
            date = startText(input.recordings.first(), input, conv);
            location = h.location;
            operatorName = h.operatorName;
            comment = h.comment;
            range = h.range.trimmed();
            filter = h.filter.trimmed();
        } else if (!input.grids.isEmpty()) {
            const GridFileContent& c = input.grids.first().content;
            date = gridDate(input.grids.first(), input, conv);
            location = c.note.location;
            operatorName = c.note.operatorName;
            comment = c.note.comment;
            range = c.rangeText.trimmed();
            filter = c.filterText.trimmed();
        }
        pages.paragraph(app.T(Title), 22, true);
        pages.space(4);
        pages.field(app.T(Location), location);
        pages.field(app.T(Operator), operatorName);
        pages.field(app.T(Date), date);
        pages.field(app.T(Comment), comment);
        pages.field(app.T(ProbeSerial), input.probeSerial);
        pages.field(app.T(CalibrationDate), conv.fileDate(input.calibrationDate));
        pages.field(app.T(Range), range);
        pages.field(app.T(Filter), filter);
        pages.field(app.T(Limits), limitsText(input.limits, app, conv));

        int n = 0;
        for (const ReportRecording& r : input.recordings)
            recordingSection(pages, r, ++n, input, app, conv);
        n = 0;
        for (const ReportGrid& g : input.grids)
            gridSection(pages, g, ++n, input, app, conv);
        pages.finish();
    }
    return bytes;
}

std::optional<FileError> write(const QString& path, const ReportInput& input, const AppState& app) {
    return DiskWrite::replace(path, compose(input, app));
}

} // namespace SurveyReport

} // namespace orma
