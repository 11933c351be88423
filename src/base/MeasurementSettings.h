#pragma once

#include <QString>
#include <QtGlobal>

namespace orma {

struct AppState;

// What the setting boxes said when a measurement started, as typed values. A measurement reads
// these, never the boxes, so a box changed later cannot relabel or rescale what was measured.
struct MeasurementSettings {
    int portKindIndex = 0; // 0 Demo, 1 HIDComm
    int rangeIndex = 0;
    int fullScale = 20000; // nT
    QString rangeText;     // the range box's entry, as the files write it
    int filterIndex = 0;
    QString filterText;
    int intervalIndex = 0;
    qint32 durationSeconds = 0;

    bool demo() const { return portKindIndex <= 0; }
    bool operator==(const MeasurementSettings&) const = default;

    // The snapshot of the boxes' list indexes. An index outside its list leaves that value at
    // its default (full scale 0 and empty text for a range that is none).
    static MeasurementSettings fromSelections(const AppState& app, int portKind, int range,
                                              int filter, int interval, int duration);

    // Full scale in nT of a range entry (20000, 2000, 200); 0 outside the list.
    static int fullScaleOf(int rangeIndex);
    // Seconds of a duration entry (2 min ... 12 h); 0 outside the list.
    static qint32 durationSecondsOf(int durationIndex);
};

} // namespace orma
