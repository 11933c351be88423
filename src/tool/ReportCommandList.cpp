// The report's entry in orma-tool's list, apart from its work: the list goes into the tool that
// starts without the GUI part of Qt.
#include "tool/ReportCommands.h"

namespace orma {

QList<ToolCommand> ReportCommands::commands() {
    return {{QStringLiteral("report"),
             QStringLiteral("FILE...|SURVEYFOLDER -o OUT.pdf [--limits none|bio|epi|swiss|NT] "
                            "[--factors FILE.KFA] [--language de|en|fr|es|it] [--date-order "
                            "dmy|mdy] [--open]"),
             QStringLiteral("write the client report of recordings and grid files, or of a "
                            "survey's folder (with its survey.json), as one PDF, in the numbers "
                            "and dates of its language; members that are missing or no "
                            "measurement are named and left out; --date-order reads dates such "
                            "as 3/5/2026 day first (dmy) or month first (mdy); --open shows the "
                            "report in the system's PDF viewer"),
             {},
             true}};
}

} // namespace orma
