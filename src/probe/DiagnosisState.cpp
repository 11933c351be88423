/*
 * Turns the filter and range choices into the probe's status command, and the last reply value
 * into channel values. Each command is built from both stored codes, so changing one sends the
 * other again unchanged. A channel value depends on ReplyValue and RangeCode at the moment of the
 * call, and the resultant on the three values stored by then.
 */
#include "probe/DiagnosisState.h"

#include <charconv>
#include <cmath>

namespace orma {

DiagnosisState::DiagnosisState(const float (&rangeFactors)[3])
    : xkal(rangeFactors[0]), ykal(rangeFactors[1]), zkal(rangeFactors[2]) {}

QByteArray DiagnosisState::statusCommand() {
    // Bit 7 is always set; bits 2 and 3 carry the filter, bits 0 and 1 the range.
    StatusCode = 128 + FilterCode + RangeCode;
    // Filter code 4 with range code 3 gives 128 + 4 + 3 = 135, sent as "WS135". The codes must
    // keep to their own bits, or the sum would carry into a neighbour's.
    return QByteArrayLiteral("WS") + QByteArray::number(StatusCode);
}

QByteArray DiagnosisState::setFilter(qint32 filterCode) {
    FilterCode = filterCode;
    return statusCommand();
}

QByteArray DiagnosisState::setRange(qint32 rangeCode) {
    RangeCode = rangeCode;
    return statusCommand();
}

QByteArray DiagnosisState::startDiagnose() {
    FilterCode = 12;
    RangeCode = 0;
    return statusCommand();
}

float DiagnosisState::factor(Axis axis) const {
    switch (axis) {
    case AxisX:
        return xkal;
    case AxisY:
        return ykal;
    case AxisZ:
        return zkal;
    }
    return 0.0f;
}

float DiagnosisState::setChannel(Axis axis) {
    // With a factor of 2, a ReplyValue of 150 and range code 1 the result is 300 / 10 = 30.
    float value = factor(axis) * ReplyValue;
    // The window's own range code counts, not a range read back from the probe.
    if (RangeCode == 1)
        value /= 10.0f;
    else if (RangeCode == 3)
        value /= 100.0f;
    values[axis] = value;
    return value;
}

float DiagnosisState::computeResultant() {
    const float x = values[AxisX], y = values[AxisY], z = values[AxisZ];
    resultant = std::sqrt(x * x + y * y + z * z);
    return resultant;
}

QString DiagnosisState::valueText(float value, DecimalModeValue mode) {
    return formatFixed(value, 1, decimalSeparator(mode)) + QLatin1String(" nT");
}

QString DiagnosisState::factorText(Axis axis, float factor, DecimalModeValue mode) {
    static const char* const names[3] = {"xkal=", "ykal=", "zkal="};
    char buf[64];
    // to_chars writes a point whatever the locale and no terminating zero, hence the explicit
    // length and the later exchange of the separator.
    const auto end = std::to_chars(buf, buf + sizeof buf, factor).ptr;
    QString text = QString::fromLatin1(buf, end - buf);
    text.replace(QLatin1Char('.'), decimalSeparator(mode));
    return QLatin1String(names[axis]) + text;
}

} // namespace orma
