/*
 * Holds the grid and carries it through capturing, saving and opening. capture() asks the session
 * for a reading, and storeReading() later fills the point or reports the refusal. Points keep the
 * range and filter they were captured with, and save() writes those. Changes to the saved flag are
 * announced through stateChanged().
 */
#include "model/GridRun.h"

#include "base/ProbeReadout.h"
#include "model/MeasurementSession.h"

namespace orma {

GridRun::GridRun(MeasurementSession& session) : session_(session), capture_(session) {}

GridTable GridRun::table() const {
    GridTable table;
    for (int k = 1; k <= GridData::Points; ++k) {
        const GridPointCapture& p = data_.points[static_cast<std::size_t>(k)];
        table.setPoint(k, p.texts);
    }
    return table;
}

GridRangeFilter GridRun::rangeFilter() const {
    return GridCapture::rangeFilterOf(data_, session_.selected());
}

void GridRun::start() {
    data_.points = {};
    // The note is cleared field by field because the operator's name carries over to the new
    // measurement.
    data_.note.date.clear();
    data_.note.location.clear();
    data_.note.comment.clear();
    if (!session_.operatorName().isEmpty())
        data_.note.operatorName = session_.operatorName();
    data_.file.clear();
    // Set directly, not through setSaved(), so that stateChanged() goes out even when the old grid
    // was already saved.
    data_.saved = true;
    emit cleared();
    emit stateChanged();
}

bool GridRun::capture(int point) {
    if (session_.readingUnderway() || point < 1 || point > GridData::Points)
        return false;
    session_.requestReading(DemoSource::Grid, this,
                            [this, point](const ProbeSample& s) { storeReading(point, s); });
    // True means only that the reading was asked for; the point is filled when the answer arrives.
    return true;
}

void GridRun::storeReading(int point, const ProbeSample& sample) {
    const GridCaptureResult r = capture_.capture(sample);
    // A refusal leaves the point as it was, including a value captured earlier.
    if (r.refused) {
        emit refused(r.problem);
        return;
    }
    GridPointCapture& p = data_.points[static_cast<std::size_t>(point)];
    p.captured = true;
    p.sample = r.sample;
    p.rangeIndex = r.settings.rangeIndex;
    p.rangeText = r.settings.rangeText;
    p.filterIndex = r.settings.filterIndex;
    p.filterText = r.settings.filterText;
    p.when = r.at;
    p.texts = r.texts;
    // The point is complete before the signal goes out, so a receiver can read it from data().
    // stateChanged() follows only if the grid was saved until now.
    emit captured(point, r);
    setSaved(false);
}

void GridRun::setComponent(int component) {
    data_.componentIndex = static_cast<short>(component);
}

void GridRun::setNote(const GridNote& note) {
    // Compared before the assignment, after which both names would be equal.
    const bool newOperator = note.operatorName != data_.note.operatorName;
    data_.note = note;
    if (newOperator)
        session_.setOperatorName(note.operatorName);
}

std::optional<FileError> GridRun::save(const QString& path, const GridNote& note,
                                       GridSettings settings, const GridFile::Texts& T) {
    // The values were captured in their range and filter; the boxes may say others by now.
    const GridRangeFilter captured = rangeFilter();
    GridFileContent content;
    content.note = note;
    // The file's fixed form, not the label's: the label shows the system's.
    content.note.date = noteDate();
    content.rangeText = captured.rangeText;
    content.filterText = captured.filterText;
    content.values = table();
    content.settings = settings;
    // The index can be -1 where no range is set; the file then gets 0.
    content.settings.range = std::max(0, captured.rangeIndex);
    content.settings.filter = std::max(0, captured.filterIndex);
    // A failed write returns before the held note, path and saved flag are touched.
    if (auto error = GridFile::write(path, content, T))
        return error;
    // Takes the written note, not the argument, so the date held matches the file's.
    data_.note = content.note;
    data_.file = path;
    setSaved(true);
    return std::nullopt;
}

GridFileRead GridRun::open(const QString& path, const GridFile::ReadOptions& options,
                           const QStringList& rangeEntries, const QStringList& filterEntries) {
    GridFileRead read = GridFile::read(path, options);
    if (!read.ok())
        return read;
    const GridFileContent& c = read.content;
    // Lines 7 and 8 name the range and filter; line 22 holds them for a file whose lines are
    // in a language not known here.
    const int range = read.rangeFound.value_or(c.settings.range);
    // If the named filter was not found and the settings hold 2, entry 2 is used.
    const int filter = read.filterFound.value_or(c.settings.filter);
    data_.points = {};
    for (int k = 1; k <= GridData::Points; ++k) {
        GridPointCapture& point = data_.points[static_cast<std::size_t>(k)];
        point.captured = c.values.isCaptured(k);
        point.rangeIndex = range;
        // An index outside the list gives an empty text.
        point.rangeText = rangeEntries.value(range).trimmed();
        point.filterIndex = filter;
        point.filterText = filterEntries.value(filter).trimmed();
        for (int row = 0; row < GridTable::RowCount; ++row)
            point.texts[static_cast<std::size_t>(row)] = c.values.text(row, k);
    }
    data_.note = c.note;
    data_.file = path;
    // The position in the string is the component index: G gives 0, X 1, Y 2, Z 3. A letter not
    // found leaves the quantity as it was.
    const qsizetype quantity = QStringLiteral("GXYZ").indexOf(c.settings.letter);
    if (quantity >= 0)
        data_.componentIndex = static_cast<short>(quantity);
    data_.saved = true;
    emit stateChanged();
    return read;
}

void GridRun::discard() {
    // Only the flag changes: the points stay, and the next capture makes the grid unsaved again.
    setSaved(true);
}

void GridRun::setSaved(bool saved) {
    if (data_.saved == saved)
        return;
    data_.saved = saved;
    emit stateChanged();
}

} // namespace orma
