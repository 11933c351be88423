#pragma once

#include "probe/FaultPlan.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orma {

// What the program was asked to do on its command line. Read before any window system is
// touched, so that --help and --version answer without a display.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    bool simulate = false;
    // The faults the simulated unit plays (--simulate=PLAN); empty: a healthy unit.
    QList<FaultSpan> faultPlan;
    QString dataFolder;
    int languageIndex = -1; // -1: the start window offers the choice
    QString output;         // what to print: the help or version text, or the error
    int exitCode = 0;       // for Help, Version and Error

    // Parses the full argument list (the program name first). Qt's own window-system options
    // are let through unless `strict` (once Qt has taken them out); any other unknown option
    // or argument is a usage error (exit code 2).
    static CommandLine parse(const QStringList& arguments, bool strict);

    // The codes of --language in LanguageIndex order.
    static QStringList languageCodes();
};

} // namespace orma
