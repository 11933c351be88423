/*
 * Reads a text plan of timed faults for the simulated unit and tells which fault applies at a
 * given moment. Parsing turns each comma-separated part into a span in milliseconds, and the
 * lookup walks these spans in plan order. A plan is taken whole or not at all: the first bad part
 * empties the spans and leaves only the error.
 */
#include "probe/FaultPlan.h"

#include <QRegularExpression>

namespace orma::FaultPlan {

namespace {

using Fault = SimulatedDurIra::Fault;

struct Named {
    const char* name;
    Fault fault;
};

// Both the parser and the list of known names in its error message use this table, so a fault
// added here is accepted and listed at once.
constexpr Named Faults[] = {{"unplug", Fault::Unplugged},
                            {"noprobe", Fault::ProbeMissing},
                            {"noreply", Fault::NoReply},
                            {"garbage", Fault::Garbage},
                            {"nocr", Fault::NoCarriageReturn}};

// At most a day: a plan is for trying things out, and the numbers stay far from overflow.
constexpr qint64 MaxSeconds = 86400;

} // namespace

QString faultNames() {
    QStringList names;
    for (const Named& n : Faults)
        names << QLatin1String(n.name);
    return names.join(QStringLiteral(", "));
}

FaultPlanParse parse(const QString& plan) {
    FaultPlanParse result;
    if (plan.trimmed().isEmpty())
        return result;
    // Six digits at most keep the later number conversions from failing. An empty part, as after a
    // trailing comma, does not match and is an error.
    static const QRegularExpression part(QStringLiteral("^([a-z]+)@(\\d{1,6})s\\+(\\d{1,6})s$"));
    for (const QString& raw : plan.split(QLatin1Char(','))) {
        const QString text = raw.trimmed();
        const QRegularExpressionMatch m = part.match(text);
        if (!m.hasMatch()) {
            result.error = QStringLiteral("\"%1\" is not FAULT@STARTs+LENGTHs").arg(text);
            result.spans.clear();
            return result;
        }
        std::optional<Fault> fault;
        for (const Named& n : Faults)
            if (m.captured(1) == QLatin1String(n.name))
                fault = n.fault;
        const qint64 start = m.captured(2).toLongLong();
        const qint64 length = m.captured(3).toLongLong();
        if (!fault) {
            result.error =
                QStringLiteral("unknown fault \"%1\" (known: %2)").arg(m.captured(1), faultNames());
        } else if (start > MaxSeconds || length > MaxSeconds || length == 0) {
            result.error = QStringLiteral("\"%1\": start up to %2 s, length 1 to %2 s")
                               .arg(text)
                               .arg(MaxSeconds);
        }
        // Past this point the fault is known to hold a value, which the dereference below needs.
        if (!result.error.isEmpty()) {
            result.spans.clear();
            return result;
        }
        // "unplug@20s+5s" becomes start 20000 and length 5000.
        result.spans.append({*fault, start * 1000, length * 1000});
    }
    return result;
}

Fault at(const QList<FaultSpan>& spans, qint64 msSinceStart) {
    // The end is exclusive: a span from 20000 with length 5000 covers 20000 to 24999. Where spans
    // overlap, the one named earlier in the plan wins.
    for (const FaultSpan& s : spans)
        if (msSinceStart >= s.startMs && msSinceStart < s.startMs + s.lengthMs)
            return s.fault;
    return Fault::None;
}

} // namespace orma::FaultPlan
