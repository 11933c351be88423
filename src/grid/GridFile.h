#pragma once

#include "base/GridNote.h"
#include "common/FileError.h"
#include "common/LocaleNumbers.h"
#include "grid/GridTable.h"

#include <QChar>
#include <QStringList>
#include <functional>
#include <optional>

namespace orma {

struct AppState;

// The note of a grid measurement (lines 2 to 5 of its file).
// Line 22: the main window's list indexes and the quantity of the map.
struct GridSettings {
    int portKind = 0;
    int range = 0;
    int unused = 0; // written as 0, ignored when read
    int filter = 0;
    int interval = 0;
    int duration = 0;
    QChar letter = QLatin1Char('K'); // G, X, Y, Z: the map's quantity; K: none chosen
    bool operator==(const GridSettings&) const = default;
};

struct GridFileContent {
    GridNote note;
    // Writing: the trimmed texts of the selected range and filter. Reading: lines 7 and 8 after
    // their first TAB.
    QString rangeText;
    QString filterText;
    GridTable values;
    GridSettings settings;
};

struct GridFileRead {
    GridFileContent content;
    // The range and filter entries that lines 7 and 8 name, when they name one.
    std::optional<int> rangeFound;
    std::optional<int> filterFound;
    std::optional<FileError> error;
    bool ok() const { return !error.has_value(); }
};

// The grid file: 22 lines of Windows-1252 text with CR LF. Labels are written in the active
// language and skipped by position when read, so a file reads in any language.
class GridFile {
public:
    static constexpr int LineCount = 22;
    // Longer lines are not a grid file's; point texts are short numbers or "OVERFL".
    static constexpr int MaxLineLength = 65536;
    static constexpr int MaxValueLength = 64;

    using Texts = std::function<QString(int)>; // T(n) of the active language

    // How many entries each of the main window's lists has, to check line 22.
    struct ListSizes {
        int portKinds = 2;
        int ranges = 3;
        int filters = 4;
        int intervals = 3;
        int durations = 10;
    };
    // The sizes of the lists the main window fills.
    static ListSizes mainWindowLists(const AppState& app);

    struct ReadOptions {
        DecimalModeValue decimalMode = 1; // point texts get this mode's separator
        QString fourthFilterName;         // T(19)
        ListSizes lists;
    };

    static QStringList compose(const GridFileContent& content, const Texts& T);
    static GridFileRead parse(const QStringList& lines, const QString& path,
                              const ReadOptions& options);

    // Never leaves a half-written file in place of an earlier one.
    static std::optional<FileError> write(const QString& path, const GridFileContent& content,
                                          const Texts& T);
    static GridFileRead read(const QString& path, const ReadOptions& options);

    // The picture file beside a grid file, in the same folder: the file name less its
    // extension, then "_3x3_", the letter and ".bmp".
    static QString pictureName(const QString& gridPath, QChar letter);

    // Range index 0, 1, 2 found in a line ("20000 nT", "2000 nT", "200 nT"; the last find wins).
    static std::optional<int> rangeIndexIn(const QString& line);
    static std::optional<int> filterIndexIn(const QString& line, const QString& fourthFilterName);

    // Line 22 ("  1  0  0  2  0  0 X").
    static QString settingsLine(const GridSettings& settings);
    // Empty message when the line holds seven valid items.
    static LangText parseSettingsLine(const QString& line, const ListSizes& lists,
                                      GridSettings& settings);
};

} // namespace orma
