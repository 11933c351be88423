#pragma once

#include "tool/ToolCommand.h"

#include <QList>

namespace orma {

// The recording commands of orma-tool: a recording file's header, sample count and the
// minimum, maximum and mean of each quantity, and the recording as CSV. They read the file
// with the recording window's own reader.
class RecordingCommands {
public:
    static QList<ToolCommand> commands();

    // recording-info FILE
    static int info(const QStringList& args, QTextStream& out, QTextStream& err);
    // recording-csv FILE [-o OUT] [--separator ,|;]
    static int csv(const QStringList& args, QTextStream& out, QTextStream& err);
    // recording-stats FILE [--limit NT] [--json]
    static int stats(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace orma
