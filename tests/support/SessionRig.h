#pragma once

#include "SteppingClock.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "model/MeasurementSession.h"
#include "probe/SimulatedDurIra.h"

namespace orma::test {

// A measurement session without any window, for the logic of the measuring cycles: German
// texts (or English), factors 1, a simulated DUR-Ira behind the session's link, a stepping
// clock that moves the link's monotonic clock along.
struct SessionRig {
    // The entries of the port kind box.
    static constexpr int Demo = 0;
    static constexpr int HidComm = 1;

    AppState app;
    SteppingClock clock;
    FixedRandom random{{0.25, 0.75, 0.5, 0.9}};
    SeededRandom unitRandom{3};
    SimulatedDurIra unit{unitRandom};
    qint64 millis = 100000;
    BufferWriter::Mode bufferWriting;
    MeasurementSession session{app,
                               clock,
                               random,
                               unit,
                               [this] { return millis; },
                               MeasurementSession::Acquisition::OnCallersThread,
                               bufferWriting};

    // The buffer files are written before a tick returns unless `writing` says otherwise.
    explicit SessionRig(bool english = false,
                        BufferWriter::Mode writing = BufferWriter::Mode::OnCallersThread)
        : bufferWriting(writing) {
        if (english)
            LoadLanguage(QString(ORMA_DEFAULT_SOURCE_DIR) + "/lang/ORMA.EN", app.TextTable);
        else
            ActivateLanguage(builtinGermanTexts(), app.TextTable);
        app.LanguageIndex = english ? 1 : 0;
        for (float& f : app.Factors.RangeFactor)
            f = 1.0f;
        app.Factors.FilterFactor = 1.0f;
        UpdateFactors(app.Factors);
    }
    // Starts a measurement as "Start Messung" does, with these box indexes.
    QString start(MeasMode measMode, int portKind, int range, int filter = 0, int interval = 0,
                  int duration = 0) {
        session.select(
            MeasurementSettings::fromSelections(app, portKind, range, filter, interval, duration));
        session.start(measMode);
        return session.startProblem().english;
    }
    // The simulated unit answers with these raw counts on x, y and z from now on.
    void setRaw(qint32 x, qint32 y, qint32 z) {
        unit.setFixedRaw(0, x);
        unit.setFixedRaw(1, y);
        unit.setFixedRaw(2, z);
    }
    void step(int seconds = 1) {
        clock.step(seconds);
        millis += 1000LL * seconds;
    }
};

} // namespace orma::test
