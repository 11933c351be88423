// DurIra.cfg of any content.
#include "fuzz/FuzzInput.h"
#include "probe/HidDeviceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString path =
        fuzz::writeFile(QString::fromLatin1(HidDeviceSettings::FileName), fuzz::bytes(data, size));
    const HidDeviceSettingsResult read = HidDeviceSettings::load(path);
    // Zero would make hidapi open any device.
    if (read.ids.vendorId == 0 || read.ids.productId == 0)
        std::abort();
    return 0;
}
