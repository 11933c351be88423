#pragma once

#include "common/LangText.h"
#include "probe/HidTransport.h"

#include <QString>
#include <functional>
#include <optional>

namespace orma {

// The probe protocol over the DUR-Ira: one command report out, one reply report back. Nothing
// here throws; every reading yields an integer, falling back to the last usable value of its
// axis, which the caller keeps and hands in. The link remembers no reading.
class DurIraLink {
public:
    using Report = HidTransport::Report;
    // Milliseconds of a clock that never goes back; only differences are used.
    using MonotonicMillis = std::function<qint64()>;

    // A lost unit is looked for again at most this often, so that a measuring tick with an
    // unplugged unit does not spend its second enumerating USB devices.
    static constexpr qint64 DefaultReopenIntervalMs = 1000;

    // A reply is taken as a reading only in its strict form: "M", the letter of the axis asked,
    // one head character, the value (blanks, an optional sign, digits with at most one ".") and
    // CR; what follows the CR is padding. Anything else is not the answer to the request.
    enum class ReadingOutcome {
        Fresh,  // a reply of the strict form for the axis asked
        Failed, // no reply, a reply not starting with "M" (probe missing, zeros), another
                // axis's reply, or a value that is empty or no number; the last usable value
                // is returned
    };

    struct ExchangeResult {
        QString reply;  // exactly 8 characters, byte i as character i, when ok
        LangText error; // the step that failed, empty when ok
        bool ok() const { return error.isEmpty(); }
    };

    struct Reading {
        qint32 value = 0;
        ReadingOutcome outcome = ReadingOutcome::Failed;
        LangText problem; // why there is no fresh value, empty when Fresh
    };

    explicit DurIraLink(HidTransport& transport, MonotonicMillis monotonic = {},
                        qint64 reopenIntervalMs = DefaultReopenIntervalMs);

    // Opens the unit unless it is open; empty when it is open afterwards, else why not.
    LangText ensureOpen();
    bool isOpen() const { return transport_.isOpen(); }
    void close();
    void shutdown();
    HidTransport& transport() { return transport_; }

    // Write one report, read the one reply. A unit lost earlier is reopened first when the
    // reopen interval allows.
    ExchangeResult exchange(const Report& report);

    // One reading of an axis (0, 1, 2 = x, y, z) given its last usable value, which comes back
    // when the reply has no fresh one. The problem names the axis ("y reading: ...").
    Reading ReadProbeX(qint32 lastUsable) { return readProbe(0, lastUsable); }
    Reading ReadProbeY(qint32 lastUsable) { return readProbe(1, lastUsable); }
    Reading ReadProbeZ(qint32 lastUsable) { return readProbe(2, lastUsable); }
    Reading readProbe(int axis, qint32 lastUsable);

    // Range and filter by their list indexes; an index outside its list sends nothing for that
    // step and a failed step does not stop the next. True when every step sent was answered.
    bool SendRangeAndFilter(int rangeIndex, int filterIndex);

    static QString replyText(const Report& report);
    // Parses the reply to a reading of `axis` (0, 1, 2) given the axis's last usable value.
    static Reading parseReading(const QString& reply, int axis, qint32 lastUsable);

private:
    bool reopenIfDue();

    HidTransport& transport_;
    MonotonicMillis monotonic_;
    qint64 reopenIntervalMs_;
    bool wanted_ = false;
    std::optional<qint64> lastOpenAttempt_;
};

} // namespace orma
