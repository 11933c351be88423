#pragma once

#include "grid/GridFile.h"
#include "tool/ToolCommand.h"

#include <QList>

namespace orma {

struct AppState;

// The grid commands of orma-tool: the colour map of a grid file as a PNG picture, and the
// file's points, note and settings as text.
class GridCommands {
public:
    // grid-map is listed without its work, which draws and so lies in orma-tool-draw.
    static QList<ToolCommand> commands();

    // grid-map FILE [-q G|X|Y|Z] -o OUT.png [--legend] (GridMapCommand.cpp)
    static int map(const QStringList& args, QTextStream& out, QTextStream& err);
    // grid-info FILE
    static int info(const QStringList& args, QTextStream& out, QTextStream& err);
    // The lists as the program fills them, with its built-in texts.
    static const AppState& builtinState();
    // A grid file read with the program's built-in lists.
    static GridFileRead readGrid(const QString& path);

    // Shared by both commands: the quantity letters G, X, Y, Z and their names, and a list entry
    // as the tool prints it.
    static const QString& quantities();
    static QLatin1String quantityName(qsizetype index);
    static QString entry(const QStringList& list, int index);

    // Exit codes: done, the work failed, wrong usage.
    static constexpr int Done = 0;
    static constexpr int Failed = 1;
    static constexpr int Usage = 2;
};

} // namespace orma
