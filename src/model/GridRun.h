#pragma once

#include "common/FileError.h"
#include "grid/GridFile.h"
#include "grid/GridTable.h"
#include "model/GridCapture.h"
#include "model/GridData.h"

#include <QObject>
#include <optional>

namespace orma {

class MeasurementSession;
struct ProbeSample;

// The grid's measurement and the grid it holds: points captured one click at a time while it
// runs, the quantity of its map, its note, saving and opening. The grid window draws what it
// reports and asks it for these operations; it keeps no point of its own.
class GridRun : public QObject {
    Q_OBJECT
public:
    explicit GridRun(MeasurementSession& session);

    const GridData& data() const { return data_; }
    // The 4 x 9 value texts of the points held, as the table and the file show them.
    GridTable table() const;
    // The range and filter of the values held: the points keep the range they were captured
    // in; without any, the range box decides, as it will for the next measurement.
    GridRangeFilter rangeFilter() const;
    // The date and time the file's note keeps.
    QString noteDate() const { return GridCapture::noteDate(data_); }

    // A new measurement: nothing captured yet, and the note's place and comment belong to the
    // last one.
    void start();
    // Asks the probe for point `point`; false while another reading is still underway (one
    // point at a time). captured() or refused() follows.
    bool capture(int point);
    // The reading for `point` as it comes back from the probe.
    void storeReading(int point, const ProbeSample& sample);

    void setComponent(int component);
    void setNote(const GridNote& note);

    // Writes the grid file: the points held with their range and filter, the note as typed
    // (its date the last capture's), the quantity letter and the other settings of `settings`.
    // On success the grid is saved.
    std::optional<FileError> save(const QString& path, const GridNote& note, GridSettings settings,
                                  const GridFile::Texts& T);
    // Reads a grid file in place of the grid held; a damaged file changes nothing. The range
    // and filter entries are those the file names (`rangeFound`, `filterFound`) or its line 22.
    GridFileRead open(const QString& path, const GridFile::ReadOptions& options,
                      const QStringList& rangeEntries, const QStringList& filterEntries);
    // "Verwerfen": the grid is left unsaved on purpose.
    void discard();

signals:
    void captured(int point, const orma::GridCaptureResult& result);
    void refused(const orma::LangText& problem);
    void cleared();
    void stateChanged();

private:
    void setSaved(bool saved);

    MeasurementSession& session_;
    GridCapture capture_;
    GridData data_;
};

} // namespace orma
