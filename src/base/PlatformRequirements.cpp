#include "base/PlatformRequirements.h"

#include "common/Twips.h"

namespace orma {

namespace {

// The main window's designed size: below it, its working windows do not fit.
constexpr int MainWidthTwips = 15360;
constexpr int MainHeightTwips = 11520;

#if defined(Q_OS_WIN)
constexpr int SystemText = 207, UsbText = 211;
#elif defined(Q_OS_MACOS)
constexpr int SystemText = 208, UsbText = 211;
#else
// Other Unix systems reach the unit through hidapi's hidraw back end as Linux does.
constexpr int SystemText = 206, UsbText = 210;
#endif

} // namespace

PlatformRequirements PlatformRequirements::of(const TextTableData& texts) {
    return {texts[SystemText], texts[209].arg(tw(MainWidthTwips)).arg(tw(MainHeightTwips)),
            texts[UsbText]};
}

} // namespace orma
