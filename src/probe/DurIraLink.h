#pragma once

#include "common/Clock.h"
#include "probe/AxisPanels.h"
#include "probe/HidTransport.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace orma {

// The probe protocol over the DUR-Ira: one command report out, one reply report back. Nothing
// here throws; every reading yields an integer, falling back to the last usable value of its
// axis, which is kept in the main window's status-bar panel.
class DurIraLink {
public:
    using Report = HidTransport::Report;
    // Milliseconds of a clock that never goes back; only differences are used.
    using MonotonicMillis = std::function<qint64()>;

    // A lost unit is looked for again at most this often, so that a measuring tick with an
    // unplugged unit does not spend its second enumerating USB devices.
    static constexpr qint64 DefaultReopenIntervalMs = 1000;

    enum class ReadingOutcome {
        Fresh,  // an "M" reply with a value; the panel now shows it
        Kept,   // a reply not starting with "M" (probe missing, zeros): the protocol's way of
                // saying there is nothing new; the panel's value is returned
        Failed, // no reply, or an "M" reply that cannot be read; the panel's value is returned
    };

    struct ExchangeResult {
        QString reply;  // exactly 8 characters, byte i as character i, when ok
        LangText error; // the step that failed, empty when ok
        bool ok() const { return error.isEmpty(); }
    };

    struct Reading {
        qint32 value = 0;
        ReadingOutcome outcome = ReadingOutcome::Kept;
        QString panelText; // the panel's new text when Fresh
        LangText problem;  // why there is no fresh value, empty when Fresh
    };

    DurIraLink(HidTransport& transport, AxisPanels& panels, const Clock& clock,
               MonotonicMillis monotonic = {}, qint64 reopenIntervalMs = DefaultReopenIntervalMs);

    // Opens the unit unless it is open; empty when it is open afterwards, else why not.
    LangText ensureOpen();
    bool isOpen() const { return transport_.isOpen(); }
    void close();
    void shutdown();
    HidTransport& transport() { return transport_; }

    // Write one report, read the one reply. A unit lost earlier is reopened first when the
    // reopen interval allows.
    ExchangeResult exchange(const Report& report);

    qint32 ReadProbeX() { return readProbe(0); }
    qint32 ReadProbeY() { return readProbe(1); }
    qint32 ReadProbeZ() { return readProbe(2); }
    qint32 readProbe(int axis);

    // Range and filter by their list indexes; an index outside its list sends nothing for that
    // step and a failed step does not stop the next. True when every step sent was answered.
    bool SendRangeAndFilter(int rangeIndex, int filterIndex);

    // The state of the readings, for a window that wants to say "probe not answering since ...".
    // Every reading without a fresh value counts, Kept as well as Failed: both mean the panel
    // shows an old value. lastFailure() keeps the latest reason after readings recover.
    ReadingOutcome lastOutcome() const { return lastOutcome_; }
    LangText lastFailure() const { return lastFailure_; }
    int failuresInRow() const { return failuresInRow_; }
    // When the first reading of the current run without a fresh value was taken; invalid while
    // readings are fresh.
    QDateTime failingSince() const { return failingSince_; }
    qint64 failureCount() const { return failureCount_; }

    static QString replyText(const Report& report);
    // Parses a reading reply given the panel's text (the last usable value).
    static Reading parseReading(const QString& reply, const QString& panelText);
    // The panel's text for a value: a leading blank when it is not negative.
    static QString panelTextFor(qint32 value);

private:
    bool reopenIfDue();

    HidTransport& transport_;
    AxisPanels& panels_;
    const Clock& clock_;
    MonotonicMillis monotonic_;
    qint64 reopenIntervalMs_;
    bool wanted_ = false;
    std::optional<qint64> lastOpenAttempt_;

    ReadingOutcome lastOutcome_ = ReadingOutcome::Kept;
    LangText lastFailure_;
    int failuresInRow_ = 0;
    QDateTime failingSince_;
    qint64 failureCount_ = 0;
};

} // namespace orma
