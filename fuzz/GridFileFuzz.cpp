// Grid files of any content, read from disk as the grid window opens them.
#include "fuzz/FuzzInput.h"
#include "grid/GridFile.h"

#include <cmath>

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
        if (!read.ok())
            continue;
        // Every point of a file read is empty, "OVERFL" or a finite number within ten times
        // the largest range, so the map has a value for each.
        for (int row = 0; row < GridTable::RowCount; ++row) {
            for (int k = 1; k <= GridGeometry::PointCount; ++k) {
                const QString text = read.content.values.text(row, k);
                const std::optional<float> value = GridTable::valueOf(text, mode, 20000);
                if (!value || !std::isfinite(*value) || std::fabs(*value) > 200000.0f)
                    std::abort();
            }
        }
    }
    return 0;
}
