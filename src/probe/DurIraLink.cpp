#include "probe/DurIraLink.h"

#include "common/Cp1252.h"
#include "common/LocaleNumbers.h"
#include "probe/DurIraReports.h"

#include <QByteArray>
#include <chrono>

namespace orma {

namespace {

qint64 steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The command as a user would read it in a message: "MMX", "MV3".
QString commandName(const HidTransport::Report& report) {
    QString name;
    for (const std::uint8_t b : report) {
        if (b == '\r' || b == ' ' || b == 0)
            break;
        name += QChar(b);
    }
    return name;
}

const char* const AxisNames[3] = {"x", "y", "z"};

} // namespace

DurIraLink::DurIraLink(HidTransport& transport, MonotonicMillis monotonic, qint64 reopenIntervalMs)
    : transport_(transport),
      monotonic_(monotonic ? std::move(monotonic) : MonotonicMillis(steadyMillis)),
      reopenIntervalMs_(reopenIntervalMs) {}

LangText DurIraLink::ensureOpen() {
    wanted_ = true;
    if (transport_.isOpen())
        return {};
    // A user asked for it: always try, but let the exchanges that follow at once not try again.
    lastOpenAttempt_ = monotonic_();
    if (transport_.open())
        return {};
    const LangText error = transport_.lastError();
    return error.isEmpty() ? LangText(330, QStringLiteral("DUR-Ira could not be opened")) : error;
}

void DurIraLink::close() {
    wanted_ = false;
    if (transport_.isOpen())
        transport_.close();
}

void DurIraLink::shutdown() {
    transport_.shutdown();
}

bool DurIraLink::reopenIfDue() {
    if (transport_.isOpen())
        return true;
    if (!wanted_)
        return false;
    const qint64 now = monotonic_();
    if (lastOpenAttempt_ && now - *lastOpenAttempt_ < reopenIntervalMs_)
        return false;
    lastOpenAttempt_ = now;
    return transport_.open();
}

DurIraLink::ExchangeResult DurIraLink::exchange(const Report& report) {
    ExchangeResult result;
    const QString name = commandName(report);
    if (!reopenIfDue()) {
        const LangText why = transport_.lastError();
        result.error =
            why.isEmpty()
                ? LangText(331, QStringLiteral("%1: DUR-Ira not connected"), {name})
                : LangText(332, QStringLiteral("%1: DUR-Ira not connected (%2)"), {name, why});
        return result;
    }
    if (!transport_.writeReport(report)) {
        result.error = LangText(333, QStringLiteral("%1: sending failed (%2)"),
                                {name, transport_.lastError()});
        return result;
    }
    const auto reply = transport_.readReport();
    if (!reply) {
        result.error =
            LangText(334, QStringLiteral("%1: no reply (%2)"), {name, transport_.lastError()});
        return result;
    }
    result.reply = replyText(*reply);
    return result;
}

QString DurIraLink::replyText(const Report& report) {
    return Cp1252::decode(QByteArray(reinterpret_cast<const char*>(report.data()),
                                     static_cast<qsizetype>(report.size())));
}

DurIraLink::Reading DurIraLink::parseReading(const QString& reply, int axis, qint32 lastUsable) {
    Reading r;
    r.value = lastUsable;
    r.outcome = ReadingOutcome::Failed;
    if (!reply.startsWith(QLatin1Char('M'))) {
        if (reply.startsWith(QLatin1Char('D')))
            r.problem = LangText(335, QStringLiteral("the DUR-Ira reports no probe"));
        else
            r.problem = LangText(336, QStringLiteral("the reply carries no reading"));
        return r;
    }
    // The value stands from character 4 up to the first CR; the three before are a head.
    const qsizetype pos = reply.indexOf(QLatin1Char('\r')) + 1;
    if (pos == 0) {
        r.problem = LangText(337, QStringLiteral("the reply has no CR"));
        return r;
    }
    if (pos < 4) {
        r.problem = LangText(338, QStringLiteral("the reply's CR stands before its value"));
        return r;
    }
    // A reply for another axis is a reply to another request that came late or was crossed:
    // its value belongs to that axis, not to this one.
    if (axis < 0 || axis >= DurIraReports::AxisCount ||
        reply[1] != QLatin1Char(static_cast<char>(
                        DurIraReports::read[static_cast<std::size_t>(axis)][2]))) {
        r.problem = LangText(787, QStringLiteral("the reply is not the answer for this axis"));
        return r;
    }
    const QStringView field = QStringView(reply).mid(3, pos - 4);
    if (field.trimmed().isEmpty()) {
        r.problem = LangText(788, QStringLiteral("the reply's value is empty"));
        return r;
    }
    const std::optional<double> number = strictNumber(field);
    if (!number) {
        r.problem = LangText(789, QStringLiteral("the reply's value is not a number"));
        return r;
    }
    const auto value = roundHalfEven32(*number);
    if (!value) {
        r.problem = LangText(339, QStringLiteral("the value does not fit 32 bits"));
        return r;
    }
    r.value = *value;
    r.outcome = ReadingOutcome::Fresh;
    r.problem = {};
    return r;
}

DurIraLink::Reading DurIraLink::readProbe(int axis, qint32 lastUsable) {
    // There is no such axis to ask: nothing is sent and nothing is read.
    if (axis < 0 || axis >= DurIraReports::AxisCount)
        return {};
    const ExchangeResult ex = exchange(DurIraReports::read[static_cast<std::size_t>(axis)]);
    Reading reading;
    if (ex.ok()) {
        reading = parseReading(ex.reply, axis, lastUsable);
    } else {
        // The measuring windows need a number: the last usable one.
        reading.value = lastUsable;
        reading.outcome = ReadingOutcome::Failed;
        reading.problem = ex.error;
    }
    if (reading.outcome != ReadingOutcome::Fresh)
        reading.problem = LangText(340, QStringLiteral("%1 reading: %2"),
                                   {QString(QLatin1String(AxisNames[axis])), reading.problem});
    return reading;
}

bool DurIraLink::SendRangeAndFilter(int rangeIndex, int filterIndex) {
    bool allAnswered = true;
    // Replies are read only to keep the reports paired; their content means nothing here.
    if (const auto report = DurIraReports::rangeAt(rangeIndex))
        allAnswered = exchange(*report).ok() && allAnswered;
    if (const auto report = DurIraReports::filterAt(filterIndex))
        allAnswered = exchange(*report).ok() && allAnswered;
    return allAnswered;
}

} // namespace orma
