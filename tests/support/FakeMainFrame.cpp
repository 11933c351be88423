/*
 * Implements a main window for tests that holds real state but shows nothing itself. The boxes map
 * is the one place selections live: boxSettings() turns its indexes into settings, and session()
 * and begin() pass these to the session first, so a changed box takes effect at the next such
 * call.
 */
#include "FakeMainFrame.h"

#include "base/LanguageTexts.h"

#include <QWidget>

namespace orma::test {

// The lambda reads monotonicMs at each call, so stepSeconds() reaches the link. link refers into
// sessionModel and must stay declared after it.
FakeMainFrame::FakeMainFrame(BufferWriter::Mode bufferWriting)
    : sessionModel(
          state, steppingClock, fixedRandom, unit, [this] { return monotonicMs; },
          MeasurementSession::Acquisition::OnCallersThread, bufferWriting),
      link(sessionModel.link()) {
    // Comes before the boxes, whose entries are taken from state.T() below.
    ActivateLanguage(builtinGermanTexts(), state.TextTable);
    state.LanguageIndex = 0;
    for (float& f : state.Factors.RangeFactor)
        f = 1.0f;
    state.Factors.FilterFactor = 1.0f;
    UpdateFactors(state.Factors);

    // HIDComm: the tests reach the simulated unit unless they choose Demo.
    boxes[Control::cmbMessTyp] = {{QStringLiteral("Demo"), QStringLiteral("HIDComm")}, 1};
    boxes[Control::cmbMessBereich] = {
        {QStringLiteral("20000 nT"), QStringLiteral("  2000 nT"), QStringLiteral("   200 nT")}, 1};
    boxes[Control::cmbMessFilter] = {{QStringLiteral("BP 16.7 Hz"), QStringLiteral("HP 50 Hz"),
                                      QStringLiteral("HP 2 kHz"), state.T(19)},
                                     0};
    boxes[Control::cmbMessDT] = {{state.T(187), state.T(188), state.T(189)}, 0};
    QStringList durations;
    // Both ends count: ten entries, index 0 for text 154 up to index 9 for 163.
    for (int n = 154; n <= 163; ++n)
        durations.append(state.T(n));
    boxes[Control::cmbMessT] = {durations, 0};

    link.ensureOpen();
}

void FakeMainFrame::stepSeconds(int seconds) {
    steppingClock.step(seconds);
    monotonicMs += 1000LL * seconds;
}

int FakeMainFrame::listIndex(Control box) const {
    // value() gives a default SettingBox for a box never filled, so the result is -1 and nothing
    // is inserted.
    return boxes.value(box).index;
}

QString FakeMainFrame::listText(Control box) const {
    const SettingBox b = boxes.value(box);
    return b.index >= 0 && b.index < b.entries.size() ? b.entries[b.index] : QString();
}

QString FakeMainFrame::statusPanel(int panel) const {
    return panel >= 1 && panel <= 7 ? panels[panel] : QString();
}

void FakeMainFrame::setStatusPanel(int panel, const QString& text) {
    if (panel >= 1 && panel <= 7)
        panels[panel] = text;
}

MeasurementSettings FakeMainFrame::boxSettings() const {
    return MeasurementSettings::fromSelections(
        state, listIndex(Control::cmbMessTyp), listIndex(Control::cmbMessBereich),
        listIndex(Control::cmbMessFilter), listIndex(Control::cmbMessDT),
        listIndex(Control::cmbMessT));
}

MeasurementSession& FakeMainFrame::session() {
    sessionModel.select(boxSettings());
    // A running measurement keeps the settings it started with; the boxes then change only the
    // selection.
    if (!sessionModel.measuring())
        sessionModel.adopt(sessionModel.selected());
    return sessionModel;
}

QString FakeMainFrame::begin(MeasMode measMode) {
    sessionModel.select(boxSettings());
    sessionModel.start(measMode);
    return sessionModel.startProblem().english;
}

void FakeMainFrame::unloadWindow(QWidget* window) {
    // A null window is recorded too, but not closed.
    unloaded.append(window);
    if (window)
        window->close();
}

} // namespace orma::test
