// The report's entry in orma-tool's list, apart from its work: the list goes into the tool that
// starts without the GUI part of Qt.
#include "tool/ReportCommands.h"

namespace orma {

QList<ToolCommand> ReportCommands::commands() {
    return {{QStringLiteral("report"),
             QStringLiteral("FILE... -o OUT.pdf [--limits none|bio|epi|swiss|NT] [--factors "
                            "FILE.KFA] [--language de|en|fr|es|it] [--date-order dmy|mdy]"),
             QStringLiteral("write the client report of recordings and grid files as one PDF, "
                            "in the numbers and dates of its language; --date-order reads dates "
                            "such as 3/5/2026 day first (dmy) or month first (mdy)"),
             {},
             true}};
}

} // namespace orma
