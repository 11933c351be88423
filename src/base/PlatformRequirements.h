#pragma once

#include "base/LanguageTexts.h"

#include <QStringList>

namespace orma {

// What the program needs on the platform it was built for, for the start window: the operating
// system, the smallest screen the main window fits on, and the USB access to the DUR-Ira.
struct PlatformRequirements {
    QString system;
    QString screen;
    QString usb;

    static PlatformRequirements of(const TextTableData& texts);
};

} // namespace orma
