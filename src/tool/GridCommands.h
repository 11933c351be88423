#pragma once

#include "grid/GridFile.h"
#include "tool/ToolCommand.h"

#include <QList>

namespace orma {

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
    // A grid file read with the program's built-in lists.
    static GridFileRead readGrid(const QString& path);
};

} // namespace orma
