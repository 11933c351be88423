/*
 * Turns one RecordingBreakdown::Result into text, either as a run of JSON members or as aligned
 * tables. Both forms walk the classes first, then the hours, then the night and the day. The JSON
 * form returns a string that starts with a comma and has no braces around it, so it has to be
 * appended inside an object that already holds a member; the table form writes straight to the
 * stream. Missing figures become null in JSON and a dash or a left-out line in the tables.
 */
#include "tool/BreakdownOutput.h"

#include "base/AppState.h"
#include "tool/JsonText.h"

namespace orma::BreakdownOutput {

namespace {

// The span of a part: the night as set, the day from the night's end to its start.
QString spanTexts(const NightSpan& night, bool isNight, const char* separator) {
    // Relies on the span's text beginning and ending with a five-character clock time. For
    // 22:00-06:00 the night reads "22:00-06:00" and the day, with the ends swapped, "06:00-22:00".
    const QString from = night.text().left(5);
    const QString to = night.text().right(5);
    return isNight ? from + QLatin1String(separator) + to : to + QLatin1String(separator) + from;
}

QString partJson(const RecordingBreakdown::Part& p, const NightSpan& night, bool isNight) {
    const QString from = night.text().left(5);
    const QString to = night.text().right(5);
    QString e;
    // Without samples the five keys stay and hold null, so a reader finds the same shape either
    // way.
    if (p.samples == 0) {
        e = QStringLiteral("{\"min\": null, \"max\": null, \"mean\": null, \"median\": null, "
                           "\"p95\": null}");
    } else {
        // arg() fills the lowest marker still open, so the calls must follow the order of the
        // keys: two single values, then mean and median as a pair, then the percentile.
        e = QStringLiteral("{\"min\": %1, \"max\": %2, \"mean\": %3, \"median\": %4, \"p95\": %5}")
                .arg(p.E.minimum)
                .arg(p.E.maximum)
                .arg(JsonText::number(p.E.mean), JsonText::number(p.E.median))
                .arg(p.E.percentile95);
    }
    return QStringLiteral("{\"from\": \"%1\", \"to\": \"%2\", \"samples\": %3, \"E\": %4, "
                          "\"seconds_above_limit\": %5}")
        .arg(isNight ? from : to, isNight ? to : from)
        .arg(p.samples)
        .arg(e, JsonText::numberOrNull(p.secondsAbove));
}

// One decimal for the tables, 12.34 giving "12.3"; the JSON keeps the shortest exact form instead.
QString tenth(double value) {
    return QString::number(value, 'f', 1);
}

void partTable(const char* name, const RecordingBreakdown::Part& p, const NightSpan& night,
               bool isNight, QTextStream& out) {
    out << "\n"
        << name << " " << spanTexts(night, isNight, "-") << ": " << p.samples << " samples\n";
    // The heading with its count of 0 is still printed, but there are no figures to tabulate.
    if (p.samples == 0)
        return;
    out << QString(8, QLatin1Char(' '));
    for (const char* head : {"Minimum", "Maximum", "Mean", "Median", "P95"})
        out << QString::fromLatin1(head).rightJustified(12);
    out << "\n"
        << QStringLiteral("E [nT]").leftJustified(8)
        << QString::number(p.E.minimum).rightJustified(12)
        << QString::number(p.E.maximum).rightJustified(12) << tenth(p.E.mean).rightJustified(12)
        << tenth(p.E.median).rightJustified(12)
        << QString::number(p.E.percentile95).rightJustified(12) << "\n";
    // Printed when the optional holds a value, which includes 0 s.
    if (p.secondsAbove)
        out << "E above the limit: " << *p.secondsAbove << " s ("
            << RecordingBreakdown::durationText(*p.secondsAbove) << ")\n";
}

} // namespace

QString json(const RecordingBreakdown::Result& r, const LimitChoice& limits, const AppState& app) {
    QStringList classes;
    for (const RecordingBreakdown::ClassTime& c : r.classes)
        classes << QStringLiteral(
                       "{\"name\": %1, \"above_nT\": %2, \"seconds\": %3, \"share\": %4}")
                       .arg(JsonText::string(FieldLimits::className(limits, c.cls, app)))
                       .arg(c.floorNT)
                       .arg(c.seconds)
                       .arg(JsonText::numberOrNull(c.share));
    QStringList hours;
    for (const RecordingBreakdown::Hour& h : r.hours) {
        // An hour without samples keeps its entry, with a count of 0 and null figures.
        const bool any = h.samples > 0;
        hours << QStringLiteral("{\"hour\": \"%1\", \"samples\": %2, \"mean\": %3, \"p95\": %4, "
                                "\"max\": %5}")
                     .arg(RecordingBreakdown::hourText(h.hour))
                     .arg(h.samples)
                     .arg(any ? JsonText::number(h.mean) : QStringLiteral("null"),
                          any ? QString::number(h.percentile95) : QStringLiteral("null"),
                          any ? QString::number(h.maximum) : QStringLiteral("null"));
    }
    // arg() with several strings replaces its markers in one pass, so a percent sign and digit
    // inside one piece is not taken for a marker. Empty lists give "[]".
    return QStringLiteral(", \"classes\": [%1], \"hours\": [%2], \"night\": %3, \"day\": %4")
        .arg(classes.join(QStringLiteral(", ")), hours.join(QStringLiteral(", ")),
             partJson(r.night, r.nightSpan, true), partJson(r.day, r.nightSpan, false));
}

void table(const RecordingBreakdown::Result& r, const LimitChoice& limits, const AppState& app,
           QTextStream& out) {
    if (!r.classes.isEmpty()) {
        // Starts at the length of the head "Class" and grows to the longest class name, so the
        // columns to the right line up; qsizetype matches size(), as std::max needs one type.
        qsizetype width = 5;
        for (const RecordingBreakdown::ClassTime& c : r.classes)
            width = std::max(width, FieldLimits::className(limits, c.cls, app).size());
        out << "\n"
            << QStringLiteral("Class").leftJustified(width)
            << QStringLiteral("Above [nT]").rightJustified(12)
            << QStringLiteral("Time").rightJustified(12)
            << QStringLiteral("Share").rightJustified(10) << "\n";
        // The share is a fraction: 0.25 prints as "25.0 %" here while the JSON carries 0.25. A
        // class without a share gets a dash.
        for (const RecordingBreakdown::ClassTime& c : r.classes)
            out << FieldLimits::className(limits, c.cls, app).leftJustified(width)
                << QString::number(c.floorNT).rightJustified(12)
                << RecordingBreakdown::durationText(c.seconds).rightJustified(12)
                << (c.share ? tenth(*c.share * 100.0) + QStringLiteral(" %") : QStringLiteral("-"))
                       .rightJustified(10)
                << "\n";
    }
    if (!r.hours.isEmpty()) {
        out << "\n" << QStringLiteral("Hour").leftJustified(8);
        for (const char* head : {"Samples", "Mean", "P95", "Max"})
            out << QString::fromLatin1(head).rightJustified(12);
        out << "\n";
        for (const RecordingBreakdown::Hour& h : r.hours) {
            const bool any = h.samples > 0;
            const QString none = QStringLiteral("-");
            out << RecordingBreakdown::hourText(h.hour).leftJustified(8)
                << QString::number(h.samples).rightJustified(12)
                << (any ? tenth(h.mean) : none).rightJustified(12)
                << (any ? QString::number(h.percentile95) : none).rightJustified(12)
                << (any ? QString::number(h.maximum) : none).rightJustified(12) << "\n";
        }
    }
    partTable("Night", r.night, r.nightSpan, true, out);
    partTable("Day", r.day, r.nightSpan, false, out);
    out.flush();
}

} // namespace orma::BreakdownOutput
