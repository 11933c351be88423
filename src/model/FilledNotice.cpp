/*
 * Words the filled spans of a recording as one notice, shortened or complete, both built from the
 * same span texts.
 */
#include "model/FilledNotice.h"

#include "base/AppState.h"
#include "model/RecordingData.h"
#include "recording/RecordingGaps.h"

namespace orma::FilledNotice {

namespace {

QStringList spanTexts(const RecordingData& data, const AppState& app) {
    return RecordingGaps::spanTexts(data.gaps, data.samples, data.count, app.T(801));
}

} // namespace

QString shortText(const RecordingData& data, const AppState& app, int shown) {
    const QStringList spans = spanTexts(data, app);
    if (spans.isEmpty())
        return QString();
    QString list = spans.mid(0, shown).join(QStringLiteral(", "));
    // With five spans and `shown` 3, three are listed and T(802) receives 2; with three spans
    // nothing is added.
    if (spans.size() > shown)
        list += QLatin1Char(' ') + app.T(802).arg(spans.size() - shown);
    return app.T(800).arg(list);
}

QString fullText(const RecordingData& data, const AppState& app) {
    const QStringList spans = spanTexts(data, app);
    if (spans.isEmpty())
        return QString();
    return app.T(800).arg(QLatin1Char('\n') + spans.join(QLatin1Char('\n')));
}

} // namespace orma::FilledNotice
