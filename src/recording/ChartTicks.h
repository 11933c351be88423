#pragma once

#include <QList>
#include <QString>
#include <array>

namespace orma {

// A mark on the chart's time axis: how many seconds after the first sample shown it stands,
// and the clock time it is labelled with.
struct TimeTick {
    double offset = 0.0;
    QString label;
    friend bool operator==(const TimeTick&, const TimeTick&) = default;
};

// The chart's axes as a reader takes them in: time marks at round clock times, labelled with
// the time, and the value axis's unit.
namespace ChartTicks {

// The steps a time axis may take, in seconds: 1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min,
// 1, 2, 3, 6, 12 h and a day.
inline constexpr std::array<int, 18> Steps{1,   2,   5,    10,   15,   30,    60,    120,   300,
                                           600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};

// The smallest step that puts at most `maxTicks` marks on a span of `spanSeconds`.
int timeStep(double spanSeconds, int maxTicks);

// The marks of a span that starts at `startSecondOfDay` (0 .. 86399) and lasts `spanSeconds`:
// at the clock times that are whole multiples of the step, counted from midnight, so a night
// is marked at 22:00, 00:00, 02:00 whatever second it began at. Labelled "hh:mm", or
// "hh:mm:ss" where the step is shorter than a minute.
QList<TimeTick> timeTicks(int startSecondOfDay, double spanSeconds, int maxTicks);
// The same for a time axis `width` pixels wide whose labels take `minuteLabel` ("hh:mm") or
// `secondLabel` ("hh:mm:ss") pixels: as many marks as their labels leave room for.
QList<TimeTick> timeTicks(int startSecondOfDay, double spanSeconds, double width,
                          double minuteLabel, double secondLabel);
// Room between two labels, pixels.
inline constexpr double LabelGap = 16.0;

// The unit of a measuring range's entry, the word after its figure ("nT" for "  2000 nT");
// "nT" for an entry without one.
QString unitOf(const QString& rangeText);

} // namespace ChartTicks

} // namespace orma
