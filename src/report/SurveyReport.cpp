/*
 * Lays a ReportInput out as a PDF: a cover, a summary, then one section for each recording and
 * each grid. compose works out figures and maps once, then runs render twice, first to count the
 * pages and then with the total known. The section functions share one ReportPages, which keeps
 * the vertical position in millimetres, while direct painter calls need device units from pages.px
 * or pages.rect. Both passes have to move down the page alike, so whatever the counting pass skips
 * may draw but must not change the position.
 */
#include "report/SurveyReport.h"

#include "base/AppState.h"
#include "base/MeasurementSettings.h"
#include "base/SampleBuffer.h"
#include "base/UserTexts.h"
#include "common/DiskWrite.h"
#include "design/AxisColours.h"
#include "design/ClassColour.h"
#include "design/DesignFont.h"
#include "design/LimitColour.h"
#include "grid/ColourScale.h"
#include "grid/FieldMap.h"
#include "grid/GridGeometry.h"
#include "grid/GridPicture.h"
#include "recording/ChartGeometry.h"
#include "recording/ChartViewport.h"
#include "report/ReportConventions.h"
#include "report/ReportFigures.h"
#include "report/ReportPages.h"
#include "report/TextFlow.h"
#include "report/VerdictProposal.h"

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
    SurveyTitle = 370,
    Client = 371,
    Address = 372,
    Surveyor = 373,
    Company = 374,
    Summary = 375,
    Kind = 376,
    DurationOrPoints = 377,
    P95 = 378,
    NightP95 = 379,
    Class = 380,
    Verdict = 384,
    KindRecording = 391,
    KindGrid = 392,
    PointCount = 393,
    SurveyAssessment = 394,
    Assessment = 395,
    FileList = 396,
    File = 397,
    Missing = 398,
    NotMeasurement = 399,
    PageOf = 400,
    HeadResultant = 401,
    TimePerClass = 402,
    PointsPerClass = 403,
    NightOf = 404,
    Share = 405,
    TimeOfDay = 406,
    Value = 410,
    Assignment = 411,
    Instrument = 412,
    Basis = 413,
    Measurements = 414,
    Count = 415,
    SampleCount = 416,
    PlainTitle = 417,
    ProbeSerial = 567,
    CalibrationDate = 568,
    Range = 569,
    Limits = 571,
    Filter = 570,
    RecordingHeading = 572,
    Start = 573,
    Duration = 574,
    Minimum = 576,
    Maximum = 577,
    Mean = 578,
    Median = 579,
    Percentile95 = 580,
    TimeAbove = 581,
    Events = 584,
    GridHeading = 585,
    Point = 586,
    NotCaptured = 587,
    NoLimits = 589,
    Source = 590,
    WholeRecording = 592,
    MarkFormat = 660,
    FilledSeconds = 809,
    FluxDensity = 166,
    Date = 80,
    Location = 81,
    Operator = 82,
    Comment = 83,
    HeadE = 76, // "Ersatz [nT]", then X, Y, Z
};

// The program's colours of E, x, y and z, so the report reads like the windows.
const QColor CurveColours[4] = {AxisColours::E, AxisColours::X, AxisColours::Y, AxisColours::Z};
const QColor EventColour(90, 90, 90);
const QColor RuleColour(40, 90, 140);
const QColor SkippedColour(200, 0, 0);

// What is worked out once, before the pages are laid out twice.
struct Prepared {
    // These lists run parallel to those of the input: entry i belongs to input.recordings[i] or
    // input.grids[i], and render relies on that.
    QList<MeasurementFigures> recordings;
    QList<MeasurementFigures> grids;
    QList<QImage> maps; // per grid its area with the map; null where a point is missing
};

QString headText(int k, const AppState& app) {
    // The resultant has its own entry; the components follow HeadE, so k = 2 reads entry 78.
    return k == 0 ? app.T(HeadResultant) : app.T(HeadE + k);
}

// A limit's label in the report's numbers: "1.500 nT (eigener Wert)".
QString markLabel(LimitSet set, const LimitMark& mark, const AppState& app,
                  const ReportConventions& conv) {
    return app.T(MarkFormat).arg(conv.integer(mark.nT), app.T(FieldLimits::shortNameText(set)));
}

QString startText(const ReportRecording& r, const ReportInput& in, const ReportConventions& conv) {
    // A recording taken from the session brings its start along. One read by addFile does not, so
    // the text in its header is converted, using the day and month order given in the input.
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

// A value with its decimals only where it has some (a grid point "12,5").
QString valueText(double v, const ReportConventions& conv) {
    // The small tolerance treats a value as whole despite rounding noise. 12 prints without
    // decimals and 12.5 with one; 12.04 is not whole, so it is rounded to one decimal as well.
    return conv.number(v, std::abs(v - std::round(v)) < 1e-9 ? 0 : 1);
}

// "2:00:00": hours, minutes and seconds of a duration.
QString durationText(qint64 seconds) {
    // 7325 seconds give 2:02:05. Hours are neither padded nor wrapped at a day, so 90000 seconds
    // give 25:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString recordingDuration(const ReportRecording& r) {
    const QString elapsed = r.read.header.elapsed.trimmed();
    // Without an elapsed text the sample count is used as seconds, which rests on one sample per
    // second.
    return elapsed.isEmpty() ? durationText(r.read.samples) : elapsed;
}

QString limitsText(const LimitChoice& limits, const AppState& app, const ReportConventions& conv) {
    if (limits.set == LimitSet::None)
        return app.T(NoLimits);
    QStringList marks;
    // The user's own limits are spelled out with their values in nT; the marks of the other sets
    // are given by label alone.
    for (const LimitMark& m : FieldLimits::marks(limits))
        marks << (limits.set == LimitSet::User
                      ? QStringLiteral("%1 (%2 nT)").arg(app.T(m.label), conv.integer(m.nT))
                      : app.T(m.label));
    return app.T(FieldLimits::nameText(limits.set)).remove(QStringLiteral(" ...")) +
           QStringLiteral(": ") + marks.join(QStringLiteral(", ")) + QStringLiteral("\n") +
           app.T(Source).arg(app.T(FieldLimits::sourceText(limits.set)));
}

void sectionHeading(ReportPages& pages, const QString& text) {
    // Asks for more height than the heading and its rule take up, so that some of the section's
    // content stays on the same page with them.
    pages.need(14.0);
    pages.space(3.0);
    pages.paragraph(text, 12.5, true, 0.0, RuleColour);
    QPainter& p = pages.painter();
    p.setPen(QPen(RuleColour, pages.px(0.3)));
    // The rule goes at the position left by the paragraph, so it sits right under the text however
    // many lines that took.
    p.drawLine(QPointF(0, pages.px(pages.y())),
               QPointF(pages.px(pages.width()), pages.px(pages.y())));
    pages.space(2.0);
}

// Where a measurement was made, as the summary names it: the survey's place, else its note's
// location, else its file.
QString placeOf(const QString& place, const QString& location, const QString& file) {
    if (!place.trimmed().isEmpty())
        return place.trimmed();
    if (!location.trimmed().isEmpty())
        return location.trimmed();
    return QFileInfo(file).fileName();
}

QString className(const LimitChoice& limits, int cls, const AppState& app) {
    return FieldLimits::className(limits, cls, app);
}

QColor colourOf(const LimitChoice& limits, int cls) {
    // The colour depends on the class and on how many classes the limit set has, so a class number
    // means a colour only together with its set.
    return classColour(cls, FieldLimits::classCount(limits));
}

// --- Cover --------------------------------------------------------------------------------------

void cover(ReportPages& pages, const ReportInput& in, const AppState& app,
           const ReportConventions& conv) {
    QPainter& p = pages.painter();
    // A band across the top that carries the title.
    p.fillRect(pages.rect(0, 0, pages.width(), 2.0), RuleColour);
    pages.space(8.0);
    pages.paragraph(SurveyReport::title(in, app), 24, true);
    pages.space(2.0);
    p.fillRect(pages.rect(0, pages.y(), pages.width(), 0.6), RuleColour);
    pages.space(6.0);

    // The cover names one range and one filter, those of the first recording or, if there is none,
    // of the first grid. Each measurement's section prints its own.
    QString range, filter;
    if (!in.recordings.isEmpty()) {
        range = in.recordings.first().read.header.range.trimmed();
        filter = in.recordings.first().read.header.filter.trimmed();
    } else if (!in.grids.isEmpty()) {
        range = in.grids.first().content.rangeText.trimmed();
        filter = in.grids.first().content.filterText.trimmed();
    }

    sectionHeading(pages, app.T(Assignment));
    if (in.survey) {
        const Survey& s = *in.survey;
        pages.field(app.T(Client), s.client);
        pages.field(app.T(Address), s.address);
        pages.field(app.T(Surveyor), s.surveyor);
        pages.field(app.T(Company), s.company);
        // An invalid date leaves the field empty instead of printing a made-up day.
        pages.field(app.T(Date), s.date.isValid() ? conv.date(s.date) : QString());
    } else {
        // Files alone: the note of the first that has one, as the measurement was noted.
        QString date, location, operatorName, comment;
        if (!in.recordings.isEmpty()) {
            const RecordingHeader& h = in.recordings.first().read.header;
            date = startText(in.recordings.first(), in, conv);
            location = h.location;
            operatorName = h.operatorName;
            comment = h.comment;
        } else if (!in.grids.isEmpty()) {
            const GridFileContent& c = in.grids.first().content;
            date = gridDate(in.grids.first(), in, conv);
            location = c.note.location;
            operatorName = c.note.operatorName;
            comment = c.note.comment;
        }
        pages.field(app.T(Location), location);
        pages.field(app.T(Operator), operatorName);
        pages.field(app.T(Date), date);
        pages.field(app.T(Comment), comment);
    }

    sectionHeading(pages, app.T(Instrument));
    pages.field(app.T(ProbeSerial), in.probeSerial);
    pages.field(app.T(CalibrationDate), conv.fileDate(in.calibrationDate));
    pages.field(app.T(Range), range);
    pages.field(app.T(Filter), filter);

    sectionHeading(pages, app.T(Basis));
    pages.field(app.T(Limits), limitsText(in.limits, app, conv));
    // The entry has a place for the span; filled with nothing and trimmed, it serves as the bare
    // label here. classTable fills the same entry with the span itself.
    if (in.limits.set != LimitSet::None)
        pages.field(app.T(NightOf).arg(QString()).trimmed(), in.night.text());

    sectionHeading(pages, app.T(Measurements));
    // A row is made of its cells, then the flag for a heading row, then the colours of its cells
    // by column.
    QList<ReportPages::Row> rows{{{app.T(Location), app.T(Kind), app.T(Start)}, true, {}}};
    // Recordings and grids are numbered separately from 1, in list order. render passes i + 1 to
    // the sections, so the numbers here, in the summary and in the section headings agree.
    int n = 0;
    for (const ReportRecording& r : in.recordings)
        rows << ReportPages::Row{{placeOf(r.place, r.read.header.location, r.file),
                                  app.T(KindRecording) + QLatin1Char(' ') + QString::number(++n),
                                  startText(r, in, conv)},
                                 false,
                                 {}};
    n = 0;
    for (const ReportGrid& g : in.grids)
        rows << ReportPages::Row{{placeOf(g.place, g.content.note.location, g.file),
                                  app.T(KindGrid) + QLatin1Char(' ') + QString::number(++n),
                                  gridDate(g, in, conv)},
                                 false,
                                 {}};
    pages.table(rows, {90, 35, 45}, 3);
}

// --- Summary ------------------------------------------------------------------------------------

void summaryBlock(ReportPages& pages, const QStringList& cells, const MeasurementFigures& f,
                  const QString& edited, const QString& assessment, const ReportInput& in,
                  const AppState& app, const ReportConventions& conv) {
    // Reserves height for the row and the lines that belong to it, so a measurement is not torn
    // from its verdict at the foot of a page.
    pages.need(20.0);
    // Each measurement is a table of its own, so these widths have to repeat those of the heading
    // row in summary() or the columns no longer line up. 42 + 30 + 26 + 22 + 22 + 28 makes 170 mm,
    // the width A4 leaves between margins of 20 mm.
    pages.table({{cells, false, {}}}, {42, 30, 26, 22, 22, 28}, 2);
    // A negative space moves back up, which brings the class line close under its row.
    pages.space(-2.0);
    const double indent = 4.0;
    // Without limit marks there is no class to name, so the coloured line is left out and the
    // verdict follows directly.
    if (!FieldLimits::marks(in.limits).isEmpty()) {
        const VerdictProposal::Judgement j = VerdictProposal::judge(f, in.limits);
        const QColor colour = colourOf(in.limits, j.cls);
        // The swatch is placed at the current position before the text is laid out. Asking for the
        // room first keeps a page break from falling between the two.
        pages.need(6.0);
        pages.swatch(indent, pages.y() + 0.8, 3.0, colour);
        pages.paragraph(app.T(Class) + QStringLiteral(": ") + className(in.limits, j.cls, app) +
                            QStringLiteral(" (") + app.T(VerdictProposal::basisText(j.basis)) +
                            QLatin1Char(')'),
                        9.5, true, indent + 5.0, colour);
    }
    // The surveyor's own verdict wins. A blank one is replaced by the sentence proposed from the
    // present figures, which is why SurveyAssessment stores a verdict left as proposed as empty.
    const QString verdict =
        edited.trimmed().isEmpty() ? VerdictProposal::sentence(f, in.limits, app, conv) : edited;
    pages.paragraph(verdict, 9.5, false, indent + 5.0);
    if (!assessment.trimmed().isEmpty())
        pages.paragraph(app.T(Assessment) + QStringLiteral(": ") + assessment, 9.5, false,
                        indent + 5.0);
    pages.space(2.0);
}

void fileList(ReportPages& pages, const ReportInput& in, const Prepared& prepared,
              const AppState& app, const ReportConventions& conv) {
    sectionHeading(pages, app.T(FileList));
    QList<ReportPages::Row> rows{{{app.T(File), app.T(Kind), app.T(SampleCount)}, true, {}}};
    for (const ReportRecording& r : in.recordings)
        rows << ReportPages::Row{
            {r.file.isEmpty() ? QStringLiteral("-") : QFileInfo(r.file).fileName(),
             app.T(KindRecording), conv.integer(r.read.samples)},
            false,
            {}};
    for (qsizetype g = 0; g < in.grids.size(); ++g)
        rows << ReportPages::Row{
            {in.grids[g].file.isEmpty() ? QStringLiteral("-")
                                        : QFileInfo(in.grids[g].file).fileName(),
             app.T(KindGrid), app.T(PointCount).arg(conv.integer(prepared.grids[g].whole.samples))},
            false,
            {}};
    // Skipped files are listed too, so a reader sees what the report does not cover. An entry with
    // an error is shown as no measurement, with the reason; one without is shown as missing.
    for (const ReportSkipped& s : in.skipped) {
        const QString why =
            s.error ? app.T(NotMeasurement).arg(describe(*s.error, app)) : app.T(Missing);
        rows << ReportPages::Row{{QFileInfo(s.file).fileName() + QStringLiteral(" \u2013 ") + why,
                                  QStringLiteral("-"), QStringLiteral("-")},
                                 false,
                                 {SkippedColour}};
    }
    pages.table(rows, {110, 30, 30}, 2);
}

void summary(ReportPages& pages, const ReportInput& in, const Prepared& prepared,
             const AppState& app, const ReportConventions& conv) {
    pages.newPage();
    pages.paragraph(app.T(Summary), 16, true, 0.0, RuleColour);
    pages.space(2.0);
    // The heading is a table by itself because class and verdict lines come between the rows that
    // follow.
    pages.table({{{app.T(Location), app.T(Kind), app.T(DurationOrPoints), app.T(Maximum),
                   app.T(P95), app.T(NightP95)},
                  true,
                  {}}},
                {42, 30, 26, 22, 22, 28}, 2);
    // Recording values are rounded to whole nT here. The last cell is a dash when the recording
    // has no night figures.
    for (qsizetype i = 0; i < in.recordings.size(); ++i) {
        const ReportRecording& r = in.recordings[i];
        const MeasurementFigures& f = prepared.recordings[i];
        summaryBlock(pages,
                     {placeOf(r.place, r.read.header.location, r.file),
                      app.T(KindRecording) + QLatin1Char(' ') + QString::number(i + 1),
                      recordingDuration(r), conv.number(f.whole.maximum, 0),
                      conv.number(f.whole.percentile95, 0),
                      f.night ? conv.number(f.night->percentile95, 0) : QStringLiteral("\u2013")},
                     f, r.verdict, r.assessment, in, app, conv);
    }
    // Grid values may carry decimals, hence valueText in place of whole numbers. Grids have no
    // night figure in this table, so their last cell is a dash.
    for (qsizetype i = 0; i < in.grids.size(); ++i) {
        const ReportGrid& g = in.grids[i];
        const MeasurementFigures& f = prepared.grids[i];
        summaryBlock(pages,
                     {placeOf(g.place, g.content.note.location, g.file),
                      app.T(KindGrid) + QLatin1Char(' ') + QString::number(i + 1),
                      app.T(PointCount).arg(conv.integer(f.whole.samples)),
                      valueText(f.whole.maximum, conv), valueText(f.whole.percentile95, conv),
                      QStringLiteral("\u2013")},
                     f, g.verdict, g.assessment, in, app, conv);
    }
    if (in.survey && !in.survey->assessment.trimmed().isEmpty()) {
        sectionHeading(pages, app.T(SurveyAssessment));
        pages.paragraph(in.survey->assessment, 10);
    }
    fileList(pages, in, prepared, app, conv);
}

// --- Recording ----------------------------------------------------------------------------------

// Seconds between the chart's time ticks: the shortest step that leaves at most eight.
int tickStep(int seconds) {
    // For two hours, 7200 / 600 is 12 and too many, while 7200 / 900 is 8, so the ticks stand 15
    // minutes apart. From 54 hours on none of the listed steps fits, and 12 hours is used whatever
    // count results.
    static constexpr int steps[] = {60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600};
    for (int s : steps)
        if (seconds / s <= 8)
            return s;
    return 43200;
}

// The whole recording in one chart: the envelope of every sample, the limit lines and the
// events, on an axis that fits the data and the lowest limit, its unit above and the clock
// times below.
void drawChart(ReportPages& pages, const ReportRecording& r, const LimitChoice& limits,
               const AppState& app, const ReportConventions& conv) {
    const double heightMm = 85.0;
    const double labelMm = 14.0;
    // Everything below is placed from one position, so the height is asked for at once: 107 mm.
    // The unit line takes 5, the plot 85 and the axis texts 13, together 103 mm.
    pages.need(heightMm + 22.0);
    QPainter& p = pages.painter();
    pages.font(7.5, true);
    p.setPen(Qt::black);
    p.drawText(pages.rect(0, pages.y(), pages.width(), 4), Qt::AlignLeft | Qt::AlignTop,
               app.T(FluxDensity));
    pages.space(5.0);

    const int count = r.read.samples;
    const ChartAxis axis =
        ChartViewport::fittedAxis(*r.samples, 0, count - 1, FieldLimits::activeLimit(limits));
    const double top = axis.maximum, bottom = axis.minimum, step = axis.labelStep;
    const int divisions = axis.divisions;

    const QRectF plot = pages.rect(labelMm, pages.y(), pages.width() - labelMm - 2.0, heightMm);
    // The chart geometry's plotting area is 600 of 850 units wide and 600 of 700 high.
    ChartGeometry g;
    // The box is enlarged by the inverse of those shares, so that its plotting area comes out
    // exactly as large as `plot`. A plot 154 mm wide needs a box of about 218 mm, and 85 mm of
    // height needs about 99.
    const QSizeF box(plot.width() * 850.0 / 600.0, plot.height() * 700.0 / 600.0);
    g.setBoxSize(box);
    g.setAxis(axis);
    // The geometry counts from the corner of its box. This offset moves the top left of its
    // plotting area, 0 across and 600 units up, onto the plot; each point taken from `g` needs it
    // added.
    const QPointF origin = plot.topLeft() - QPointF(g.pixelX(0), g.pixelY(600));

    p.save();
    pages.font(7.5);
    // Runs up to and including `divisions`, since five divisions have six lines.
    for (int i = 0; i <= divisions; ++i) {
        const double v = bottom + i * step;
        const double y = origin.y() + g.pixelY(g.valueUnits(v));
        p.setPen(QPen(QColor(200, 200, 200), pages.px(0.1)));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - pages.px(3), plot.left() - pages.px(1), pages.px(6)),
                   Qt::AlignRight | Qt::AlignVCenter, conv.number(v, 0));
    }
    // Clock times at whole steps of the day, below the chart.
    const double perSample = count > 1 ? plot.width() / (count - 1) : 0.0;
    if (count > 1) {
        const int t0 = r.samples->at(0).Time;
        const int stepSeconds = tickStep(count - 1);
        // Finds the first sample that falls on a whole step of the clock. A start at 22:10:00 is
        // second 79800; with a step of 900 the remainder is 600, so the first tick is at sample
        // 300, which is 22:15. A start already on a step would give 900, which the remainder turns
        // into 0.
        const int firstTick =
            ((stepSeconds - t0 % stepSeconds) % stepSeconds + stepSeconds) % stepSeconds;
        for (int i = firstTick; i < count; i += stepSeconds) {
            const double x = plot.left() + i * perSample;
            p.setPen(QPen(QColor(200, 200, 200), pages.px(0.1)));
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            p.setPen(QPen(Qt::black, pages.px(0.2)));
            p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + pages.px(1)));
            // The first five characters of the clock text are enough, because every step is a
            // whole number of minutes.
            p.drawText(
                QRectF(x - pages.px(8), plot.bottom() + pages.px(1.2), pages.px(16), pages.px(4)),
                Qt::AlignHCenter | Qt::AlignTop, RecordingFormat::clockText(t0 + i).left(5));
        }
    }
    p.setPen(QPen(Qt::black, pages.px(0.2)));
    p.drawRect(plot);

    // The curves are costly and do not move the position, so the counting pass can leave them out
    // without changing the number of pages.
    if (!pages.dry()) {
        ChartCurves curves;
        // Asks for one step per 0.25 mm, the width of the pen: about 616 across a plot of 154 mm.
        // Finer detail would only be drawn over itself.
        g.envelope(*r.samples, 0, count - 1, static_cast<int>(plot.width() / pages.px(0.25)),
                   curves);
        p.setClipRect(plot);
        // Drawn from Z back to E, so that the resultant ends up on top.
        for (int k = 3; k >= 0; --k) {
            const auto& points = curves.points[static_cast<std::size_t>(k)];
            std::vector<QLineF> segments;
            segments.reserve(points.size());
            // Starts at 1 because each segment joins a point to the one before it; a curve with
            // fewer than two points gives no segments.
            for (std::size_t i = 1; i < points.size(); ++i)
                segments.emplace_back(points[i - 1] + origin, points[i] + origin);
            p.setPen(QPen(CurveColours[k], pages.px(0.25), Qt::SolidLine, Qt::SquareCap));
            p.drawLines(segments.data(), static_cast<int>(segments.size()));
        }
        p.setClipping(false);
    }
    for (const LimitMark& m : FieldLimits::marks(limits)) {
        // The axis is fitted to the lowest limit, so a higher one may lie beyond its top. Its line
        // would fall outside the plot.
        if (m.nT > top)
            continue;
        const double y = origin.y() + g.pixelY(g.valueUnits(m.nT));
        p.setPen(QPen(LimitColour, pages.px(0.3), Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        pages.font(7);
        // On a light ground, so the curves above the limit do not hide its name.
        const QString label = markLabel(limits.set, m, app, conv);
        const QRectF box(plot.left() + pages.px(1), y - pages.px(3.7),
                         p.fontMetrics().horizontalAdvance(label) + pages.px(1), pages.px(3.4));
        p.fillRect(box, QColor(255, 255, 255, 220));
        p.setPen(LimitColour);
        p.drawText(box, Qt::AlignCenter, label);
    }
    // Each event's tag takes the first of a few rows below the chart's top where it meets no
    // other tag, so close events stay readable.
    constexpr std::size_t TagRows = 4;
    // For each row, the left and right edges of the tags already placed there, in device units.
    std::array<std::vector<std::pair<double, double>>, TagRows> taken;
    const auto meets = [&](std::size_t row, double left, double right) {
        const double gap = pages.px(1);
        // Two tags meet when their spans overlap or come within 1 mm. Against a tag from 10 to 20
        // mm, one starting at 20.5 mm meets it and one starting at 21.5 mm does not.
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
        pages.font(7);
        p.setPen(EventColour);
        // Right of its line, or left of it when the chart ends too close to the right.
        const double room = plot.right() - x - pages.px(0.5);
        // With less than 15 mm left, the tag goes to the left of its line and may be 40 mm wide.
        // Otherwise it stays on the right and is cut to the room there: 30 mm of room allows 30 mm
        // of text, 60 mm still 40.
        const bool leftOfLine = room < pages.px(15);
        const QFontMetricsF metrics = p.fontMetrics();
        const QString text =
            metrics.elidedText(drawableText(e.text), Qt::ElideRight,
                               leftOfLine ? pages.px(40) : std::min(pages.px(40), room));
        const double width = metrics.horizontalAdvance(text);
        const double left = leftOfLine ? x - pages.px(0.5) - width : x + pages.px(0.5);
        std::size_t row = 0;
        // The last row is not tested. A tag that finds the first three rows occupied goes there in
        // any case, so the search ends and no event goes without its tag.
        while (row + 1 < TagRows && meets(row, left, left + width))
            ++row;
        taken[row].emplace_back(left, left + width);
        p.drawText(QRectF(left, plot.top() + pages.px(0.5 + 3.2 * static_cast<double>(row)),
                          width + pages.px(0.5), pages.px(4)),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Returns the painter to the state saved before the axis was drawn, so the font and pen for
    // the texts below are set anew.
    p.restore();

    // The time axis's name and the key to the colours.
    pages.font(7.5);
    p.setPen(Qt::black);
    const double under = plot.bottom() + pages.px(6);
    p.drawText(QRectF(plot.left(), under, pages.px(40), pages.px(4)), Qt::AlignLeft,
               app.T(TimeOfDay));
    double keyX = plot.left() + plot.width() / 3.0;
    for (int k = 0; k < 4; ++k) {
        p.setPen(CurveColours[k]);
        const QString name = app.T(HeadE + k);
        p.drawText(QRectF(keyX, under, pages.px(30), pages.px(4)), Qt::AlignLeft, name);
        keyX += pages.px(22);
    }
    // The plot and the texts under it were drawn at fixed places without moving the position, so
    // it is advanced here for both.
    pages.space(heightMm + 13.0);
}

// The seconds of each class, of the whole recording and of its night.
void classTable(ReportPages& pages, const MeasurementFigures& f, const LimitChoice& limits,
                const AppState& app, const ReportConventions& conv) {
    if (f.whole.perClass.isEmpty())
        return;
    // An estimate of 5.5 mm per class plus 12 mm for title and heading row, which comes to 34 mm
    // for four classes. It keeps the title and its table on one page.
    pages.need(12.0 + 5.5 * f.whole.perClass.size());
    pages.paragraph(app.T(TimePerClass), 11, true);
    QStringList head{app.T(Class), app.T(WholeRecording), app.T(Share)};
    // The span is dereferenced on the strength of `night` alone, so whoever fills the figures has
    // to set both together.
    if (f.night)
        head << app.T(NightOf).arg(f.nightSpan->text()) << app.T(Share);
    QList<ReportPages::Row> rows{{head, true, {}}};
    const auto share = [&](qint64 n, int of) {
        // A count of 0 gives a dash, as there is nothing to divide by. 1800 seconds out of 7200
        // give 25.0 %.
        return of > 0 ? conv.number(100.0 * double(n) / of, 1) + QStringLiteral(" %")
                      : QStringLiteral("-");
    };
    // Class numbers rise with the field, so counting down puts the highest class in the first row.
    for (qsizetype k = f.whole.perClass.size() - 1; k >= 0; --k) {
        QStringList cells{className(limits, int(k), app), durationText(f.whole.perClass[k]),
                          share(f.whole.perClass[k], f.whole.samples)};
        // value() yields 0 for a class that the night's list does not contain, where an index
        // would go out of range.
        if (f.night)
            cells << durationText(f.night->perClass.value(k))
                  << share(f.night->perClass.value(k), f.night->samples);
        rows << ReportPages::Row{cells, false, {colourOf(limits, int(k))}};
    }
    pages.table(rows, f.night ? QList<double>{60, 32, 20, 38, 20} : QList<double>{60, 32, 20});
}

// E hour by hour, as the statistics panel's hour page shows it: a night is read hour by hour.
void hourTable(ReportPages& pages, const MeasurementFigures& f, const AppState& app,
               const ReportConventions& conv) {
    // An hour by hour comparison needs at least two hours; for less, the statistics of the whole
    // recording do.
    if (f.hours.size() < 2)
        return;
    // Stunde, Messwerte, Mittelwert, 95. Perzentil, Maximum
    static constexpr int Heads[5] = {846, 575, 578, 580, 577};
    QStringList head;
    for (int h : Heads)
        head << app.T(h);
    QList<ReportPages::Row> rows{{head, true, {}}};
    // An hour without samples keeps its row, with dashes for the values, so a break in the
    // recording shows and its zeros are not mistaken for readings.
    for (const RecordingBreakdown::Hour& h : f.hours)
        rows << ReportPages::Row{
            {RecordingBreakdown::hourText(h.hour), conv.integer(h.samples),
             h.samples > 0 ? conv.number(h.mean, 1) : QStringLiteral("-"),
             h.samples > 0 ? conv.number(h.percentile95, 0) : QStringLiteral("-"),
             h.samples > 0 ? conv.number(h.maximum, 0) : QStringLiteral("-")},
            false,
            {}};
    // Asks for four rows at most, enough to keep the title with the start of the table. Reserving
    // a full day, 24 hours and the heading, would take 149.5 mm and could leave a large part of
    // the page before it empty.
    pages.need(12.0 + 5.5 * std::min<qsizetype>(rows.size(), 4));
    pages.paragraph(app.T(842), 11, true);
    pages.table(rows, {24, 28, 32, 32, 32});
}

// The class of each figure the recording is judged by.
void judgedFigures(ReportPages& pages, const MeasurementFigures& f, const LimitChoice& limits,
                   const AppState& app, const ReportConventions& conv) {
    if (FieldLimits::marks(limits).isEmpty())
        return;
    QList<ReportPages::Row> rows{{{QString(), app.T(Value), app.T(Class)}, true, {}}};
    const auto row = [&](const QString& name, double v) {
        // The class comes from the value itself, not from the printed text. 1499.96 is judged as
        // it is, although it is printed rounded to one decimal.
        const int cls = FieldLimits::classOf(limits, v);
        rows << ReportPages::Row{{name, valueText(v, conv), className(limits, cls, app)},
                                 false,
                                 {Qt::black, Qt::black, colourOf(limits, cls)}};
    };
    row(app.T(Maximum), f.whole.maximum);
    row(app.T(Percentile95), f.whole.percentile95);
    // The night row depends on the recording having night figures; the other two are there
    // whenever limits are chosen.
    if (f.night)
        row(app.T(NightP95), f.night->percentile95);
    pages.need(8.0 + 5.5 * rows.size());
    pages.table(rows, {50, 30, 90}, 1, 2);
}

void verdictFields(ReportPages& pages, const MeasurementFigures& f, const QString& edited,
                   const QString& assessment, const LimitChoice& limits, const AppState& app,
                   const ReportConventions& conv) {
    // The same rule as in summaryBlock, so the summary and the section show the same verdict. A
    // change to one has to be made in the other.
    pages.field(app.T(Verdict), edited.trimmed().isEmpty()
                                    ? VerdictProposal::sentence(f, limits, app, conv)
                                    : edited);
    if (!assessment.trimmed().isEmpty())
        pages.field(app.T(Assessment), assessment);
}

void recordingSection(ReportPages& pages, const ReportRecording& r, const MeasurementFigures& f,
                      int n, const ReportInput& in, const AppState& app,
                      const ReportConventions& conv) {
    pages.newPage();
    pages.paragraph(heading(app.T(RecordingHeading).arg(n), r.file), 14, true, 0.0, RuleColour);
    // The place comes from a survey's index. Measurements outside a survey have none, and the
    // location from their note follows among the fields.
    if (!r.place.trimmed().isEmpty())
        pages.paragraph(r.place, 11, true);
    pages.space(1.0);
    const RecordingHeader& h = r.read.header;
    pages.field(app.T(Start), startText(r, in, conv));
    pages.field(app.T(Duration), recordingDuration(r));
    pages.field(app.T(SampleCount), conv.integer(r.read.samples));
    pages.field(app.T(Location), h.location);
    pages.field(app.T(Operator), h.operatorName);
    pages.field(app.T(Comment), h.comment);
    pages.field(app.T(Range), h.range.trimmed());
    pages.field(app.T(Filter), h.filter.trimmed());
    pages.space(2);
    drawChart(pages, r, in.limits, app, conv);

    // Missing statistics are replaced by an empty summary, so the table is still laid out and no
    // empty optional is read.
    const RecordingStatistics::Summary s = f.statistics.value_or(RecordingStatistics::Summary{});
    QList<ReportPages::Row> rows{{{QString(), app.T(Minimum), app.T(Maximum), app.T(Mean),
                                   app.T(Median), app.T(Percentile95)},
                                  true,
                                  {}}};
    // The four components come in the order E, X, Y, Z, which headText and CurveColours share.
    // Index 0 is therefore the resultant in all three.
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& c = s.components[k];
        rows << ReportPages::Row{{headText(int(k), app), conv.number(c.minimum, 0),
                                  conv.number(c.maximum, 0), conv.number(c.mean, 1),
                                  conv.number(c.median, 1), conv.number(c.percentile95, 0)},
                                 false,
                                 {CurveColours[k]}};
    }
    pages.table(rows, {45, 25, 25, 25, 25, 25});
    // The figures count them; the reader is told that these seconds hold no reading of their own.
    if (s.filled > 0)
        pages.paragraph(app.T(FilledSeconds).arg(conv.integer(s.filled)), 10);
    // The sentence needs all three figures, and each may be absent. The share is a fraction, so
    // 0.125 is printed as 12.5.
    if (s.limit && s.secondsAbove && s.shareAbove)
        pages.paragraph(app.T(TimeAbove).arg(conv.number(*s.limit, 0),
                                             conv.integer(*s.secondsAbove),
                                             conv.number(*s.shareAbove * 100.0, 1)),
                        10);
    pages.space(1.0);
    judgedFigures(pages, f, in.limits, app, conv);
    classTable(pages, f, in.limits, app, conv);
    hourTable(pages, f, app, conv);
    verdictFields(pages, f, r.verdict, r.assessment, in.limits, app, conv);

    if (!r.events.isEmpty()) {
        pages.space(2);
        // The heading goes with at least the first event.
        pages.need(12.0);
        pages.paragraph(app.T(Events), 11, true);
        // The event's sample is used as an index into the buffer for its clock time, so it has to
        // lie within the recording. A recording from the session reads the session's own buffer
        // here.
        for (const RecordingEvent& e : r.events)
            pages.field(RecordingFormat::clockText(r.samples->at(e.sample).Time), e.text);
    }
}

// --- Grid ---------------------------------------------------------------------------------------

// The colour scale under the map as text and lines, so its labels read at any size and can be
// searched: the strip, its ticks, the labels in the report's numbers, and the limits.
void drawLegend(ReportPages& pages, const ColourScale& scale, const LimitChoice& limits,
                const AppState& app, const ReportConventions& conv) {
    QPainter& p = pages.painter();
    const double unitMm = 8.0, stripMm = pages.width() - unitMm - 6.0, stripH = 5.0;
    const QList<LimitMark> marks = FieldLimits::marks(limits);
    // The limits' values stand above the strip, so 4.5 mm are kept for them when there are limits
    // and none otherwise.
    const double above = marks.isEmpty() ? 0.0 : 4.5;
    pages.need(above + stripH + 8.0);
    const double top = pages.y() + above;
    const QRectF strip = pages.rect(unitMm, top, stripMm, stripH);
    // Ticks and limits are given in pixels of the legend picture. This factor carries them over to
    // the strip's width on the page.
    const double perPixel = strip.width() / GridPicture::StripSize.width();
    if (!pages.dry())
        p.drawImage(strip, ColourScale::legendStrip());
    p.setPen(QPen(GridPicture::LineColour, pages.px(0.15)));
    for (int tick : ColourScale::LegendTicks) {
        const double x = strip.left() + tick * perPixel;
        p.drawLine(QPointF(x, strip.top()), QPointF(x, strip.top() + strip.height() * 0.45));
    }
    pages.font(8);
    p.setPen(Qt::black);
    p.drawText(pages.rect(0, top, unitMm - 1.0, stripH), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("nT"));
    const QStringList& labels = scale.legendLabels();
    for (int i = 0; i < labels.size() && i < 6; ++i) {
        // Two steps: LabelTicks names the tick that label i belongs to, and LegendTicks gives that
        // tick's pixel.
        const int tick = ColourScale::LegendTicks[static_cast<std::size_t>(
            ColourScale::LabelTicks[static_cast<std::size_t>(i)])];
        QString label = labels[i];
        // A label such as "<1000" is split so that its number can be written in the report's style
        // and the sign put back in front. A label that is no whole number is kept as it stands.
        const bool below = label.startsWith(QLatin1Char('<'));
        bool ok = false;
        const int v = label.mid(below ? 1 : 0).toInt(&ok);
        if (ok)
            label = (below ? QStringLiteral("<") : QString()) + conv.integer(v);
        const double x = strip.left() + tick * perPixel;
        // The last label ends at its tick instead of starting there. The strip stops 6 mm before
        // the right edge, so a label box of 20 mm to the right would leave the page area.
        const bool last = i == labels.size() - 1 || i == 5;
        p.drawText(QRectF(last ? x - pages.px(20) : x + pages.px(0.5),
                          strip.bottom() + pages.px(0.8), pages.px(20), pages.px(4)),
                   (last ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, label);
    }
    pages.font(7);
    for (const LimitMark& m : marks) {
        const std::optional<int> px = GridPicture::limitPixel(scale, m.nT);
        // A limit for which the scale has no pixel gets neither mark nor value.
        if (!px)
            continue;
        const double x = strip.left() + *px * perPixel;
        // A white bar 1 mm wide goes under the coloured one of 0.6 mm, which leaves 0.2 mm of
        // white on each side and sets the mark off from the colours of the strip.
        p.fillRect(QRectF(x - pages.px(0.5), strip.top() - pages.px(1), pages.px(1),
                          strip.height() + pages.px(2)),
                   Qt::white);
        p.fillRect(QRectF(x - pages.px(0.3), strip.top() - pages.px(1), pages.px(0.6),
                          strip.height() + pages.px(2)),
                   LimitColour);
        p.setPen(LimitColour);
        p.drawText(
            QRectF(x - pages.px(15), strip.top() - pages.px(4.8), pages.px(30), pages.px(3.5)),
            Qt::AlignHCenter | Qt::AlignBottom, conv.integer(m.nT) + QStringLiteral(" nT"));
    }
    Q_UNUSED(app);
    // Set from `top`, since drawing the strip and its labels did not move the position.
    pages.moveTo(top + stripH + 6.0);
}

void gridSection(ReportPages& pages, const ReportGrid& grid, const MeasurementFigures& f,
                 const QImage& area, int n, const ReportInput& in, const AppState& app,
                 const ReportConventions& conv) {
    const LimitChoice& limits = in.limits;
    pages.newPage();
    pages.paragraph(heading(app.T(GridHeading).arg(n), grid.file), 14, true, 0.0, RuleColour);
    if (!grid.place.trimmed().isEmpty())
        pages.paragraph(grid.place, 11, true);
    pages.space(1.0);
    const GridFileContent& c = grid.content;
    pages.field(app.T(Date), gridDate(grid, in, conv));
    pages.field(app.T(Location), c.note.location);
    pages.field(app.T(Operator), c.note.operatorName);
    pages.field(app.T(Comment), c.note.comment);
    pages.field(app.T(Range), c.rangeText.trimmed());
    pages.field(app.T(Filter), c.filterText.trimmed());
    pages.space(2);

    // The map of the quantity the file names (the resultant when it names none), as the grid
    // window draws it, with its legend.
    if (!area.isNull()) {
        const double w = pages.width() * 0.62;
        // The height follows the picture's proportions, so the map is not distorted; the lower
        // bound of 1 keeps an empty width from dividing by zero.
        const double h = w * area.height() / std::max(1, area.width());
        pages.need(h + 20.0);
        if (!pages.dry())
            pages.painter().drawImage(pages.rect((pages.width() - w) / 2.0, pages.y(), w, h), area);
        // Stands outside the test for the counting pass, which has to leave the same room as the
        // pass that draws the map.
        pages.space(h + 3);
        ColourScale scale;
        // Set from the same range as in gridArea, so that the legend matches the colours of the
        // map.
        scale.SetScale(c.settings.range);
        drawLegend(pages, scale, limits, app, conv);
    }
    const bool judged = !FieldLimits::marks(limits).isEmpty();
    QStringList head{app.T(Point), headText(0, app), app.T(HeadE + 1), app.T(HeadE + 2),
                     app.T(HeadE + 3)};
    if (judged)
        head << app.T(Class);
    QList<ReportPages::Row> rows{{head, true, {}}};
    const int fullScale = MeasurementSettings::fullScaleOf(c.settings.range);
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        QStringList row{QString::number(k)};
        for (int q = 0; q < GridTable::RowCount; ++q) {
            // Texts are addressed by quantity first and point second. An empty one means the point
            // lacks that value, and the reader is told so instead of being shown a blank.
            const QString v = c.values.text(q, k).trimmed();
            row << (v.isEmpty() ? app.T(NotCaptured) : conv.numberText(v, grid.decimalMode));
        }
        QList<QColor> colours;
        // A point not captured gets no class, and its row ends one cell earlier than the heading.
        if (judged && c.values.isCaptured(k)) {
            const auto v = GridTable::valueOf(c.values.text(GridTable::Resultant, k),
                                              grid.decimalMode, fullScale);
            // A text that yields no finite number is still printed above but gets no class. The
            // sign does not count for the class: -1600 is judged like 1600.
            if (v && std::isfinite(*v)) {
                const int cls = FieldLimits::classOf(limits, std::fabs(double(*v)));
                row << className(limits, cls, app);
                colours = {Qt::black, Qt::black, Qt::black,
                           Qt::black, Qt::black, colourOf(limits, cls)};
            }
        }
        rows << ReportPages::Row{row, false, colours};
    }
    // The class column needs 56 mm, so the others shrink when there are limits: 14 + 34 + 22 + 22
    // + 22 + 56 makes the full 170 mm.
    pages.table(rows,
                judged ? QList<double>{14, 34, 22, 22, 22, 56} : QList<double>{30, 34, 34, 34, 34},
                1, 5);
    if (judged) {
        QList<ReportPages::Row> counts{{{app.T(Class), app.T(Count)}, true, {}}};
        // Highest class first, as in classTable.
        for (qsizetype k = f.whole.perClass.size() - 1; k >= 0; --k)
            counts << ReportPages::Row{
                {className(limits, int(k), app), conv.integer(f.whole.perClass[k])},
                false,
                {colourOf(limits, int(k))}};
        pages.need(10.0 + 5.5 * counts.size());
        pages.paragraph(app.T(PointsPerClass), 11, true);
        pages.table(counts, {70, 25});
    }
    verdictFields(pages, f, grid.verdict, grid.assessment, limits, app, conv);
}

// The map of a grid whose nine points are all there, with its markers.
QImage gridArea(const ReportGrid& grid) {
    const GridFileContent& c = grid.content;
    // One missing point is enough to do without the map. The null image tells gridSection to leave
    // out both map and legend.
    if (!c.values.missingPoints().isEmpty())
        return {};
    const QString quantities = QStringLiteral("GXYZ");
    // indexOf gives -1 for a letter that is not among the four, and the lower bound turns that
    // into 0, the resultant. Y gives 2, while the K that ReportSources::grid sets for no component
    // gives 0.
    const qsizetype component = std::max<qsizetype>(0, quantities.indexOf(c.settings.letter));
    ColourScale scale;
    scale.SetScale(c.settings.range);
    const int fullScale = MeasurementSettings::fullScaleOf(c.settings.range);
    const QImage map = FieldMap::image(
        c.values.pointValues(static_cast<int>(component), grid.decimalMode, fullScale), scale);
    return GridPicture::area(&map);
}

// Lays the whole report out; with `totalPages` 0 only to count its pages.
int render(QIODevice& device, const ReportInput& input, const Prepared& prepared,
           const AppState& app, int totalPages) {
    QPdfWriter writer(&device);
    // A4 is 210 mm wide, so margins of 20 mm leave the 170 mm that the table widths in this report
    // are measured for.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    // Page layout and resolution are set before the painter starts, as they fix the size of a
    // millimetre in device units: 300 dots per inch make about 11.8 per millimetre.
    writer.setResolution(300);
    const QString title = SurveyReport::title(input, app);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ORMA 3.0.0"));
    // Declared after the writer, so it is destroyed first and has finished painting before the
    // writer goes.
    QPainter painter(&writer);
    ReportPages pages(writer, painter, title, app.T(PageOf), totalPages);
    const ReportConventions conv(app.LanguageIndex);

    cover(pages, input, app, conv);
    summary(pages, input, prepared, app, conv);
    for (qsizetype i = 0; i < input.recordings.size(); ++i)
        recordingSection(pages, input.recordings[i], prepared.recordings[i], int(i + 1), input, app,
                         conv);
    for (qsizetype i = 0; i < input.grids.size(); ++i)
        gridSection(pages, input.grids[i], prepared.grids[i], prepared.maps[i], int(i + 1), input,
                    app, conv);
    // Comes after the last section and before the count is read, so that the returned number
    // covers the whole report.
    pages.finish();
    return pages.pageCount();
}

} // namespace

namespace SurveyReport {

QString title(const ReportInput& input, const AppState& app) {
    // A survey whose client is blank is titled like a report made from single files.
    if (input.survey && !input.survey->client.trimmed().isEmpty())
        return app.T(SurveyTitle).arg(input.survey->client.trimmed());
    return app.T(PlainTitle);
}

QByteArray compose(const ReportInput& input, const AppState& app) {
    // Figures and maps do not depend on the page total, so they are computed once and both passes
    // read the same values, which also keeps the two layouts alike.
    Prepared prepared;
    for (const ReportRecording& r : input.recordings)
        prepared.recordings << ReportFigures::ofRecording(r, input.limits, input.night);
    for (const ReportGrid& g : input.grids) {
        prepared.grids << ReportFigures::ofGrid(g, input.limits);
        prepared.maps << gridArea(g);
    }
    // The bytes of the counting pass are thrown away; what matters is the number of pages. The
    // inner scope closes its buffer before the real pass begins.
    QByteArray counting;
    int pages = 0;
    {
        QBuffer buffer(&counting);
        buffer.open(QIODevice::WriteOnly);
        pages = render(buffer, input, prepared, app, 0);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A total of 0 would make this another counting pass without curves and maps, hence the lower
    // bound of 1.
    render(buffer, input, prepared, app, std::max(1, pages));
    buffer.close();
    return bytes;
}

std::optional<FileError> write(const QString& path, const ReportInput& input, const AppState& app) {
    // The report is complete in memory before the disk is touched, so the target is not held half
    // written while pages are being laid out. The result is empty on success, which callers test
    // for.
    return DiskWrite::replace(path, compose(input, app));
}

} // namespace SurveyReport

} // namespace orma
