/*
 * Produces one reading for a grid point, together with its display texts, range and filter line
 * and time. capture() drives the work: it takes the field values from a demo random walk or from
 * the probe, stops there if the probe refused, and otherwise hands them to pointTexts(). The raw
 * counts travel through the status panels, which measured() fills and capture() reads back for the
 * overflow rule, so the reading has to come first. The walk lives in the session, so each demo
 * reading continues from the one before.
 */
#include "GridCapture.h"

#include "AppState.h"
#include "DurIraLink.h"
#include "GridSession.h"
#include "MainFrame.h"
#include "RandomSource.h"

#include <QLocale>
#include <cmath>

namespace orma {

namespace {

using Control = MainFrame::Control;

constexpr int FirstAxisPanel = 4; // status panels 4, 5, 6 hold the raw x, y, z readings

} // namespace

GridCapture::GridCapture(MainFrame& main, GridSession& session) : main_(main), session_(session) {}

FieldReading GridCapture::simulated(int fullScale) {
    RandomSource& random = main_.random();
    // A draw of 0.5 leaves the walk where it is, and a draw of 0.7 moves it by 0.02.
    for (float& walk : session_.DemoWalk)
        walk = static_cast<float>(walk + (random.next() - 0.5) * 0.1);
    const CalibrationFactors& f = main_.app().Factors;
    const float c = static_cast<float>(fullScale);
    // Folds a walk that has no bounds into a factor that is never negative: walk 0 gives 0.5, walk
    // -0.5 gives 1 and walk 0.5 gives 0, beyond which the factor rises again.
    const auto share = [](float walk) { return std::fabs(1.0f - std::fabs(walk + 0.5f)); };
    FieldReading r;
    r.x = static_cast<float>(share(session_.DemoWalk[0]) * c * f.FactorX * random.next());
    r.y = static_cast<float>(c * share(session_.DemoWalk[1]) * f.FactorY * 0.8f * random.next());
    r.z = static_cast<float>(c * share(session_.DemoWalk[2]) * f.FactorZ * 0.1f * random.next());
    r.resultant = resultantOf(r.x, r.y, r.z);
    session_.DemoCounter += 1.0f;
    return r;
}

FieldReading GridCapture::measured(int rangeIndex, GridCaptureResult& result) {
    AppState& app = main_.app();
    UpdateFactors(app.Factors);
    DurIraLink& probe = main_.probe();
    qint32 raw[3];
    for (int axis = 0; axis < 3; ++axis) {
        raw[axis] = probe.readProbe(axis);
        // The loop goes on after a refusal, so every panel is still updated, and with several
        // failing axes the last one's message is kept.
        if (probe.lastOutcome() != DurIraLink::ReadingOutcome::Fresh) {
            result.refused = true;
            result.problem = probe.lastFailure();
        }
        main_.setStatusPanel(FirstAxisPanel + axis, QString::number(raw[axis]));
    }
    return convertRaw(raw[0], raw[1], raw[2], rangeIndex, app.Factors.working());
}

std::array<QString, GridTable::RowCount>
GridCapture::pointTexts(const FieldReading& r, int rangeIndex, DecimalModeValue mode,
                        const std::array<QString, 3>& panelTexts) {
    std::array<QString, GridTable::RowCount> texts;
    texts[GridTable::Resultant] = formatRangeValue(r.resultant, rangeIndex, mode);
    const float axes[3] = {r.x, r.y, r.z};
    for (int axis = 0; axis < 3; ++axis) {
        const auto row = static_cast<std::size_t>(GridTable::X + axis);
        texts[row] = formatRangeValue(axes[axis], rangeIndex, mode);
        // One overflowing axis marks the resultant for good; later axes do not restore it.
        if (leadingNumber(panelTexts[static_cast<std::size_t>(axis)]) >= OverflowCounts) {
            texts[row] = GridTable::Overflow;
            texts[GridTable::Resultant] = GridTable::Overflow;
        }
    }
    return texts;
}

GridCaptureResult GridCapture::capture() {
    GridCaptureResult result;
    const AppState& app = main_.app();
    const int rangeIndex = main_.listIndex(Control::cmbMessBereich);
    const QString rangeText = main_.listText(Control::cmbMessBereich);

    const FieldReading r =
        app.DemoMode ? simulated(rangeFullScale(rangeText)) : measured(rangeIndex, result);
    // The converted values of a refused reading are dropped here: sample, texts and time keep
    // their defaults.
    if (result.refused)
        return result;

    result.status = rangeText.trimmed() + QStringLiteral(", ") +
                    main_.listText(Control::cmbMessFilter).trimmed();
    // Date and time come from one clock reading, so they cannot fall on either side of midnight.
    const QDateTime now = main_.clock().now();
    result.when = QLocale().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  now.time().toString(QStringLiteral("HH:mm:ss"));
    result.sample = r;
    // The panels are read in demo mode as well: there they show whatever they last held.
    result.texts =
        pointTexts(r, rangeIndex, app.DecimalMode,
                   {main_.statusPanel(FirstAxisPanel), main_.statusPanel(FirstAxisPanel + 1),
                    main_.statusPanel(FirstAxisPanel + 2)});
    return result;
}

} // namespace orma
