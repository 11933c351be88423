/*
 * Places the marks on the chart's time axis and reads the unit from a range's text. timeStep picks
 * a step from the fixed ascending list, ticksEvery walks the clock in that step, and the two
 * timeTicks overloads differ in whether the room is given as a number of marks or as pixels.
 * Nothing is kept between calls.
 */
#include "recording/ChartTicks.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace orma::ChartTicks {

namespace {

constexpr qint64 Day = 86400;

QString clock(qint64 seconds, bool withSeconds) {
    seconds %= Day;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString text = two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60);
    if (withSeconds)
        text += QLatin1Char(':') + two(seconds % 60);
    return text;
}

} // namespace

// A span can hold one mark more than the steps that fit in it, hence the + 1: 3600 s with at most
// 5 marks rejects 600 (7 marks) and takes 900 (5). A span too long for every step gets a day.
int timeStep(double spanSeconds, int maxTicks) {
    const double span = std::max(0.0, spanSeconds);
    for (int step : Steps)
        if (std::floor(span / step) + 1.0 <= std::max(maxTicks, 1))
            return step;
    return Steps.back();
}

namespace {

QList<TimeTick> ticksEvery(qint64 step, int startSecondOfDay, double spanSeconds) {
    QList<TimeTick> ticks;
    const qint64 start = ((startSecondOfDay % Day) + Day) % Day;
    // The first round time at or after the start; the span's end may lie in the next day.
    qint64 t = (start + step - 1) / step * step;
    // `t` runs on past midnight and only the label wraps: from 80000 in steps of 7200 the first
    // mark is 86400, at offset 6400, labelled 00:00.
    for (; t <= start + static_cast<qint64>(std::floor(spanSeconds)); t += step)
        ticks.append(TimeTick{double(t - start), clock(t, step < 60)});
    return ticks;
}

int labelsIn(double width, double label) {
    return label > 0.0 ? static_cast<int>(std::floor(width / (label + LabelGap))) : 1;
}

} // namespace

QList<TimeTick> timeTicks(int startSecondOfDay, double spanSeconds, int maxTicks) {
    if (!(spanSeconds >= 0.0) || maxTicks < 1)
        return {};
    return ticksEvery(timeStep(spanSeconds, maxTicks), startSecondOfDay, spanSeconds);
}

QList<TimeTick> timeTicks(int startSecondOfDay, double spanSeconds, double width,
                          double minuteLabel, double secondLabel) {
    // Written as a negation so that NaN is turned away too.
    if (!(spanSeconds >= 0.0))
        return {};
    int step = timeStep(spanSeconds, labelsIn(width, minuteLabel));
    // Steps of seconds carry the longer labels.
    if (step < 60)
        step = timeStep(spanSeconds, labelsIn(width, secondLabel));
    // The second choice may have moved the step to a minute or more, so the room is checked
    // against the label finally used; timeStep itself takes no room as room for one.
    if (labelsIn(width, step < 60 ? secondLabel : minuteLabel) < 1)
        return {};
    return ticksEvery(step, startSecondOfDay, spanSeconds);
}

QString unitOf(const QString& rangeText) {
    static const QRegularExpression unit(QStringLiteral("^\\s*[0-9.,]+\\s*(\\S+)"));
    const QRegularExpressionMatch m = unit.match(rangeText);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("nT");
}

} // namespace orma::ChartTicks
