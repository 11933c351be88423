/*
 * Puts a measurement's figures against a set of limits and words the result as one sentence.
 * judge() chooses the deciding figure and reads its class; sentence() calls it, takes the sample
 * counts of the same span and fills a language entry with a share or a number of points, a bound
 * and a name. Nothing is kept between calls.
 */
#include "report/VerdictProposal.h"

#include "base/AppState.h"
#include "report/ReportConventions.h"

namespace orma::VerdictProposal {

namespace {

enum Text : int {
    NightAbove = 385,
    Above = 386,
    NightUpTo = 387,
    UpTo = 388,
    PointsAbove = 389,
    AllPointsUpTo = 390,
    ByNightP95 = 381,
    ByP95 = 382,
    ByHighestPoint = 383,
    NoLimits = 589,
};

// Class 0 gives the sum over all classes, a class past the end gives 0.
qint64 inClassOrAbove(const SpanFigures& span, int cls) {
    qint64 n = 0;
    for (qsizetype k = cls; k < span.perClass.size(); ++k)
        n += span.perClass[k];
    return n;
}

} // namespace

// The grid is tested first, so it is judged by its maximum even if night figures are set.
Judgement judge(const MeasurementFigures& figures, const LimitChoice& limits) {
    if (figures.kind == MeasurementFigures::Kind::Grid)
        return {FieldLimits::classOf(limits, figures.whole.maximum), Basis::HighestPoint};
    if (figures.night)
        return {FieldLimits::classOf(limits, figures.night->percentile95),
                Basis::NightPercentile95};
    return {FieldLimits::classOf(limits, figures.whole.percentile95), Basis::Percentile95};
}

int basisText(Basis basis) {
    switch (basis) {
    case Basis::NightPercentile95:
        return ByNightP95;
    case Basis::Percentile95:
        return ByP95;
    case Basis::HighestPoint:
        return ByHighestPoint;
    }
    return ByP95;
}

QString sentence(const MeasurementFigures& figures, const LimitChoice& limits, const AppState& app,
                 const ReportConventions& conv) {
    const QList<LimitMark> marks = FieldLimits::marks(limits);
    if (marks.isEmpty())
        return app.T(NoLimits);
    const Judgement j = judge(figures, limits);
    // judge() returns the night basis only after finding `figures.night` set, so it can be
    // dereferenced here.
    const SpanFigures& span = j.basis == Basis::NightPercentile95 ? *figures.night : figures.whole;
    // Three marks bound four classes, so perClass needs one entry more than marks. The test also
    // keeps a zero out of the division below.
    if (span.samples <= 0 || span.perClass.size() != marks.size() + 1)
        return QStringLiteral("-");
    // The building-biology classes have names of their own; for a set of plain limits the
    // bound already says the class, and the set's name says whose limit it is.
    const QString name = limits.set == LimitSet::BuildingBiology
                             ? FieldLimits::className(limits, j.cls, app)
                             : app.T(FieldLimits::shortNameText(limits.set));
    // A class above the lowest is told by its floor, the lowest by the first mark.
    const int bound = j.cls > 0 ? marks[j.cls - 1].nT : marks.first().nT;
    // With perClass {50, 30, 15, 5} and class 2 this is 15 + 5 = 20 of 100 samples, told against
    // marks[1].
    const qint64 count = j.cls > 0 ? inClassOrAbove(span, j.cls) : span.perClass.first();
    if (j.basis == Basis::HighestPoint) {
        if (j.cls > 0)
            return app.T(PointsAbove)
                .arg(conv.integer(count), conv.integer(span.samples), conv.integer(bound), name);
        return app.T(AllPointsUpTo).arg(conv.integer(span.samples), conv.integer(bound), name);
    }
    const QString share = conv.number(100.0 * double(count) / double(span.samples), 0);
    const bool night = j.basis == Basis::NightPercentile95;
    const int text = j.cls > 0 ? (night ? NightAbove : Above) : (night ? NightUpTo : UpTo);
    return app.T(text).arg(share, conv.integer(bound), name);
}

} // namespace orma::VerdictProposal
