/*
 * Answers grid-info and supplies what both grid commands share: the built-in state, the reader of
 * a grid file and the quantity letters with their names. info() checks its one argument, reads the
 * file through readGrid() and prints the note, a table of the points and the settings. The state
 * is built on the first call and then reused, so the lists used for reading and those used for
 * printing come from the same texts. Output goes to out, usage and read errors to err.
 */
#include "tool/GridCommands.h"

#include "base/AppHelpers.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/MeasurementSettings.h"
#include "base/UserTexts.h"
#include "grid/GridFile.h"

#include <QCommandLineParser>
#include <QDir>

namespace orma {

const AppState& GridCommands::builtinState() {
    // The texts activated are the German ones, while the error messages in info() use the English
    // ones.
    static const AppState state = [] {
        AppState s;
        ActivateLanguage(builtinGermanTexts(), s.TextTable);
        return s;
    }();
    return state;
}

GridFileRead GridCommands::readGrid(const QString& path) {
    const AppState& app = builtinState();
    // Point texts are shown with a decimal point; the map reads them the same in either mode.
    const GridFile::ReadOptions options{1, app.T(19), GridFile::mainWindowLists(app)};
    return GridFile::read(path, options);
}

const QString& GridCommands::quantities() {
    // The position of a letter is also its row in the file's table and its index in
    // quantityName(): G is 0, X 1, Y 2, Z 3. Changing the order here breaks both.
    static const QString letters = QStringLiteral("GXYZ");
    return letters;
}

QLatin1String GridCommands::quantityName(qsizetype index) {
    static const char* const names[4] = {"resultant", "x", "y", "z"};
    // indexOf() gives -1 for a letter that is not among the four, and that prints as "none".
    return index >= 0 && index < 4 ? QLatin1String(names[index]) : QLatin1String("none");
}

QString GridCommands::entry(const QStringList& list, int index) {
    // QStringList::value() returns an empty string for an index outside the list, so such a
    // setting in a file prints as "()" rather than stopping the command.
    return list.value(index).trimmed();
}

QList<ToolCommand> GridCommands::commands() {
    return {
        {QStringLiteral("grid-map"),
         QStringLiteral("FILE [-q G|X|Y|Z] -o OUT.png [--legend]"),
         QStringLiteral("draw the colour map of a grid file as the grid window shows it"),
         {},
         true},
        {QStringLiteral("grid-info"), QStringLiteral("FILE"),
         QStringLiteral("print the nine points, the note and the settings of a grid file"), &info},
    };
}

int GridCommands::info(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << "usage: orma-tool grid-info FILE" << Qt::endl;
        return Usage;
    }
    const GridFileRead read = readGrid(args[0]);
    if (!read.ok()) {
        err << "grid-info: " << describe(*read.error, builtinEnglishTexts()) << Qt::endl;
        return Failed;
    }
    const GridFileContent& c = read.content;
    const AppState& app = builtinState();
    const GridSettings& s = c.settings;

    out << "File:      " << QDir::toNativeSeparators(args[0]) << "\n";
    out << "Date:      " << c.note.date.trimmed() << "\n";
    out << "Location:  " << c.note.location << "\n";
    out << "Operator:  " << c.note.operatorName << "\n";
    out << "Comment:   " << c.note.comment << "\n";
    out << "Range:     " << c.rangeText.trimmed() << "\n";
    out << "Filter:    " << c.filterText.trimmed() << "\n\n";

    // A missing value shows as a dash; rightJustified() pads but does not cut, so a longer text
    // widens its row.
    const auto cell = [](const QString& text, int width) {
        return (text.isEmpty() ? QStringLiteral("-") : text).rightJustified(width);
    };
    out << "Point" << cell(QStringLiteral("Resultant"), 12) << cell(QStringLiteral("X"), 12)
        << cell(QStringLiteral("Y"), 12) << cell(QStringLiteral("Z"), 12) << "\n";
    for (int k = 1; k <= GridGeometry::PointCount; ++k) {
        out << QString::number(k).rightJustified(5);
        for (int row = 0; row < GridTable::RowCount; ++row)
            out << cell(c.values.text(row, k), 12);
        out << "\n";
    }
    // The text of missingList() carries a two-character tail that chopped(2) takes off; chopped()
    // needs at least that many characters, so an empty list is kept out.
    const QList<int> missing = c.values.missingPoints();
    if (!missing.isEmpty())
        out << "Not captured: " << GridTable::missingList(missing).chopped(2) << "\n";

    const qsizetype quantity = quantities().indexOf(s.letter);
    out << "\nSettings:\n";
    out << "  port kind " << s.portKind << " (" << entry(PortKindEntries(), s.portKind) << ")\n";
    out << "  range     " << s.range << " (" << entry(RangeEntries(), s.range) << ")\n";
    out << "  filter    " << s.filter << " (" << entry(FilterEntries(app), s.filter) << ")\n";
    out << "  interval  " << s.interval << " (" << entry(IntervalEntries(app), s.interval) << ")\n";
    out << "  duration  " << s.duration << " (" << entry(DurationEntries(app), s.duration) << ")\n";
    out << "  quantity  " << s.letter << " (" << quantityName(quantity) << ")" << Qt::endl;
    return Done;
}

} // namespace orma
