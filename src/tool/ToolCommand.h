#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace orma {

// One subcommand of orma-tool. Each subsystem offers its commands as a list of these; main()
// only dispatches.
struct ToolCommand {
    // Exit codes: 0 done, 1 the work failed (a damaged file, nothing to draw), 2 wrong usage.
    using Run = std::function<int(const QStringList& args, QTextStream& out, QTextStream& err)>;

    QString name;
    QString usage; // arguments after the name
    QString summary;
    Run run;
    // Draws pictures or a PDF (fonts, images): runs on a GUI application without a screen.
    // Every other command runs on a core application, which starts several times faster.
    bool draws = false;
};

} // namespace orma
