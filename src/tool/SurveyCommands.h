#pragma once

#include "tool/ToolCommand.h"

#include <QList>

namespace orma {

// The survey commands of orma-tool: a new survey folder with its index, and what a survey holds.
class SurveyCommands {
public:
    static QList<ToolCommand> commands();

    // survey-new DIR --client C --address A --surveyor S --company K [--date YYYY-MM-DD]
    static int create(const QStringList& args, QTextStream& out, QTextStream& err);
    // survey-info DIR
    static int info(const QStringList& args, QTextStream& out, QTextStream& err);
};

} // namespace orma
