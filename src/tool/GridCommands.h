#pragma once

#include "tool/ToolCommand.h"

#include <QList>

namespace orma {

// The grid commands of orma-tool: the colour map of a grid file as a PNG picture, and the
// file's points, note and settings as text.
class GridCommands {
public:
    static QList<ToolCommand> commands();

    // grid-map FILE [-q G|X|Y|Z] -o OUT.png [--legend]
    static int map(const QStringList& args, QTextStream& out, QTextStream& err);
    // grid-info FILE
    static int info(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace orma
