// Grid files of any content, read from disk as the grid window opens them.
#include "fuzz/FuzzInput.h"
#include "grid/GridFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString path = fuzz::writeFile(QStringLiteral("fuzz.txt"), fuzz::bytes(data, size));
    GridFile::ReadOptions options;
    options.fourthFilterName = QStringLiteral("Breitband");
    for (const DecimalModeValue mode : {DecimalModeValue(0), DecimalModeValue(1)}) {
        options.decimalMode = mode;
        const GridFileRead read = GridFile::read(path, options);
        if (read.error && read.error->text().isEmpty())
            std::abort();
    }
    return 0;
}
