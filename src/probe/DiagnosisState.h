#pragma once

#include "common/LocaleNumbers.h"

#include <QByteArray>
#include <QString>

namespace orma {

// What the diagnosis window keeps between its buttons: the filter and range codes that make up
// the probe's status number, the range factors copied at load, the last reply value and the
// channel values computed from single readings.
class DiagnosisState {
public:
    enum Axis { AxisX = 0, AxisY = 1, AxisZ = 2 };

    // The x, y and z range factors of the calibration factors.
    explicit DiagnosisState(const float (&rangeFactors)[3]);

    qint32 FilterCode = 12; // 0 "TP 30 Hz", 4 "TP 70 Hz", 8 "HP 1kHz", 12 "Breitband"
    qint32 RangeCode = 0;   // 0 "1000V/m", 1 "100V/m", 3 "10V/m"
    qint32 StatusCode = 0;  // the number last sent with "WS"
    float xkal = 0.0f;
    float ykal = 0.0f;
    float zkal = 0.0f;
    float ReplyValue = 0.0f;
    float values[3] = {0.0f, 0.0f, 0.0f}; // x, y, z in nT
    float resultant = 0.0f;

    // A filter or range button, or "Start Diagnose" (both codes back to their load values):
    // sets the codes and gives the command that writes the new status number to the probe.
    QByteArray setFilter(qint32 filterCode);
    QByteArray setRange(qint32 rangeCode);
    QByteArray startDiagnose();

    // Stores and returns the axis value in nT from the last reply value: factor times
    // ReplyValue, divided by 10 or 100 for the range codes 1 and 3.
    float setChannel(Axis axis);
    // The resultant of the three stored values.
    float computeResultant();

    float factor(Axis axis) const;

    // One decimal with the user's separator, then " nT".
    static QString valueText(float value, DecimalModeValue mode);
    // "xkal=" and the factor's shortest text, for the command line and the y and z boxes.
    static QString factorText(Axis axis, float factor, DecimalModeValue mode);

private:
    QByteArray statusCommand();
};

} // namespace orma
