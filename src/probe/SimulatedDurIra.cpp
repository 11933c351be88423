/*
 * Plays the HID unit in memory. writeReport works out the answer at once and parks it in pending_,
 * from where readReport hands it over a single time. open, writeReport and readReport first ask
 * the fault source, so a scheduled fault already applies to the call that finds it. Range and
 * filter commands change state that scales the later readings. An unplugged unit is noticed in one
 * of these calls, and a write or read then closes it and drops the parked answer.
 */
#include "probe/SimulatedDurIra.h"

#include <QThread>

#include "probe/DurIraReports.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace orma {

namespace {

constexpr char AxisLetters[3] = {'X', 'Y', 'Z'};
// Typical field of a room with mains wiring, in nT per axis.
constexpr double FieldNanoTesla[3] = {12.0, 7.5, 18.0};
// How much of that field each filter lets through: 16.7 Hz band, 50 Hz, above 2 kHz, broadband.
constexpr double FilterShare[4] = {0.6, 1.0, 0.15, 1.25};
// Raw counts per nT for V1, V2, V3; the most sensitive range still stays below the 3000 counts
// at which windows call an axis overflowing.
constexpr double CountsPerNanoTesla[3] = {1.0, 10.0, 100.0};
// With these bounds the number takes at most four characters, so the longest reading, such as "MX
// -999" plus CR, fills the 8 bytes of a report exactly.
constexpr qint32 MinReplyValue = -999;
constexpr qint32 MaxReplyValue = 9999;

HidTransport::Report replyOf(const QByteArray& text) {
    HidTransport::Report r{};
    // Longer text is cut at 8 bytes; after shorter text the zeros of the initialised array remain.
    std::copy_n(text.constData(),
                std::min<std::size_t>(static_cast<std::size_t>(text.size()), r.size()), r.begin());
    return r;
}

// The command without its CR and blanks, so "MV3\r    " and "MV3     " mean the same.
QByteArray commandText(const HidTransport::Report& report) {
    QByteArray text;
    for (const std::uint8_t b : report) {
        if (b == '\r' || b == 0)
            break;
        text += static_cast<char>(b);
    }
    return text.trimmed();
}

} // namespace

SimulatedDurIra::SimulatedDurIra(RandomSource& random) : random_(random) {}

void SimulatedDurIra::followFaultSource() {
    if (!faultSource_)
        return;
    fault_ = faultSource_();
}

bool SimulatedDurIra::open() {
    followFaultSource();
    callLog_ += QLatin1Char('O');
    ++openAttempts_;
    shutDown_ = false;
    if (fault_ == Fault::Unplugged) {
        lastError_ = LangText(341, QStringLiteral("DUR-Ira (simulated) not found: unplugged"));
        // Without power the unit forgets its settings, as the real one does.
        range_ = 0;
        // Index 3 is the broadband filter, which a new object starts with as well.
        filter_ = 3;
        return false;
    }
    open_ = true;
    lastError_ = {};
    return true;
}

void SimulatedDurIra::close() {
    callLog_ += QLatin1Char('C');
    open_ = false;
    pending_.reset();
}

void SimulatedDurIra::shutdown() {
    // Just a mark for the caller to query: an open unit stays open and a parked answer stays
    // readable.
    shutDown_ = true;
}

void SimulatedDurIra::setFixedRaw(int axis, std::optional<qint32> raw) {
    if (axis >= 0 && axis < 3)
        fixedRaw_[axis] = raw;
}

void SimulatedDurIra::clearLog() {
    // Clears the records alone; range, filter, fault and a parked answer are kept.
    written_.clear();
    callLog_.clear();
    openAttempts_ = 0;
}

bool SimulatedDurIra::writeReport(const Report& report) {
    followFaultSource();
    callLog_ += QLatin1Char('W');
    if (!open_) {
        lastError_ = LangText(342, QStringLiteral("DUR-Ira (simulated) is not open"));
        return false;
    }
    if (fault_ == Fault::Unplugged) {
        open_ = false;
        pending_.reset();
        lastError_ =
            LangText(343, QStringLiteral("DUR-Ira (simulated): writing failed, unplugged"));
        return false;
    }
    // Recorded before it is answered, so commands the unit ignores are listed too. The new answer,
    // even an empty one, replaces one not yet read.
    written_.push_back(report);
    pending_ = answer(report);
    return true;
}

std::optional<HidTransport::Report> SimulatedDurIra::readReport() {
    followFaultSource();
    callLog_ += QLatin1Char('R');
    if (!open_) {
        lastError_ = LangText(342, QStringLiteral("DUR-Ira (simulated) is not open"));
        return std::nullopt;
    }
    if (fault_ == Fault::Unplugged) {
        open_ = false;
        pending_.reset();
        lastError_ =
            LangText(344, QStringLiteral("DUR-Ira (simulated): reading failed, unplugged"));
        return std::nullopt;
    }
    std::optional<Report> reply;
    // The swap leaves pending_ empty, so a second read without another write gets no reply.
    std::swap(reply, pending_);
    if (!reply) {
        // Blocks the calling thread for the whole time.
        if (replyTimeoutMs_ > 0)
            QThread::msleep(static_cast<unsigned long>(replyTimeoutMs_));
        lastError_ = LangText(345, QStringLiteral("DUR-Ira (simulated): no reply"));
    }
    return reply;
}

std::optional<HidTransport::Report> SimulatedDurIra::answer(const Report& command) {
    // The faults handled here answer without looking at the command, so range and filter keep
    // their values meanwhile.
    switch (fault_) {
    case Fault::NoReply:
        return std::nullopt;
    case Fault::ProbeMissing:
        return replyOf(QByteArrayLiteral("D\r"));
    case Fault::Garbage: {
        Report r{};
        // A random value of 0.5 gives 128; the clamp keeps a product of 256 from overflowing the
        // byte.
        for (auto& b : r)
            b = static_cast<std::uint8_t>(std::clamp(random_.next() * 256.0, 0.0, 255.0));
        return r;
    }
    default:
        break;
    }
    const QByteArray cmd = commandText(command);
    const QByteArray end =
        fault_ == Fault::NoCarriageReturn ? QByteArray() : QByteArrayLiteral("\r");
    for (int axis = 0; axis < 3; ++axis) {
        if (cmd == QByteArray("MM") + AxisLetters[axis]) {
            Report r = readingReply(axis);
            // readingReply ends its text with a CR, so the CR is turned into a zero byte
            // afterwards; the digits stay as they are.
            if (fault_ == Fault::NoCarriageReturn)
                std::replace(r.begin(), r.end(), std::uint8_t{'\r'}, std::uint8_t{0});
            return r;
        }
    }
    for (int i = 0; i < DurIraReports::RangeCount; ++i) {
        // Both sides pass through commandText, so padding in the table or the report does not
        // affect the match. The reply echoes the bare command.
        if (cmd == commandText(DurIraReports::range[static_cast<std::size_t>(i)])) {
            range_ = i;
            return replyOf(cmd + end);
        }
    }
    for (int i = 0; i < DurIraReports::FilterCount; ++i) {
        if (cmd == commandText(DurIraReports::filter[static_cast<std::size_t>(i)])) {
            filter_ = i;
            return replyOf(cmd + end);
        }
    }
    // The unit ignores what it does not know; the read then times out.
    return std::nullopt;
}

HidTransport::Report SimulatedDurIra::readingReply(int axis) {
    qint32 raw = 0;
    if (fixedRaw_[axis]) {
        // A fixed count bypasses range, filter and noise, but not the clamp below.
        raw = *fixedRaw_[axis];
    } else {
        // Random values from 0 to 1 give a factor from 0.96 to 1.04. Axis X with filter 3 and
        // range 0 has 12.0 * 1.25 * 1.0 = 15 counts before noise.
        const double noise = 1.0 + 0.08 * (random_.next() - 0.5);
        raw = static_cast<qint32>(std::lround(FieldNanoTesla[axis] * FilterShare[filter_] *
                                              CountsPerNanoTesla[range_] * noise));
    }
    raw = std::clamp(raw, MinReplyValue, MaxReplyValue);
    QByteArray text = QByteArrayLiteral("M");
    text += AxisLetters[axis];
    text += ' ';
    text += QByteArray::number(raw);
    text += '\r';
    return replyOf(text);
}

} // namespace orma
