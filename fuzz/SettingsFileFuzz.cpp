// ORMA.cfg of any content, read and applied to the setting boxes.
#include "base/SettingsFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString path = fuzz::writeFile(QStringLiteral("ORMA.cfg"), fuzz::bytes(data, size));
    const SettingsReadResult read = SettingsFile::read(path);
    const BoxSizes sizes;
    const BoxSelections s = SettingsFile::apply(read, BoxSelections{}, sizes);
    // Every box ends on an entry of its list, whatever the file held.
    if (s.MessTyp < 0 || s.MessTyp >= sizes.MessTyp || s.MessBereich < 0 ||
        s.MessBereich >= sizes.MessBereich || s.MessFilter < 0 ||
        s.MessFilter >= sizes.MessFilter || s.MessDT < 0 || s.MessDT >= sizes.MessDT ||
        s.MessT < 0 || s.MessT >= sizes.MessT)
        std::abort();
    return 0;
}
