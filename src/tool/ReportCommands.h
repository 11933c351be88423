#pragma once

#include "tool/ToolCommand.h"

namespace orma {

// The client report as a command: recordings and grid files of a survey in one PDF.
class ReportCommands {
public:
    // Listed without its work, which draws and so lies in orma-tool-draw (ReportCommandList.cpp).
    static QList<ToolCommand> commands();
    // report FILE... -o OUT.pdf [--limits none|bio|epi|swiss|NT] [--factors KFA]
    //        [--language de|en|fr|es|it]
    static int report(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace orma
