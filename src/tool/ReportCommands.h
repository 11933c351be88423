#pragma once

#include "tool/ToolCommand.h"

namespace orma {

class FileViewer;

// The client report as a command: recordings and grid files of a survey in one PDF.
class ReportCommands {
public:
    // Listed without its work, which draws and so lies in orma-tool-draw (ReportCommandList.cpp).
    static QList<ToolCommand> commands();
    // report FILE...|SURVEYFOLDER -o OUT.pdf [--limits none|bio|epi|swiss|NT] [--factors KFA]
    //        [--language de|en|fr|es|it] [--date-order dmy|mdy] [--open]
    static int report(const QStringList& args, QTextStream& out, QTextStream& err);
    // The same, `--open` showing the written report in `viewer`.
    static int reportWith(const QStringList& args, QTextStream& out, QTextStream& err,
                          FileViewer& viewer);
};

} // namespace orma
