// Language files of any content.
#include "base/LanguageTexts.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString path = fuzz::writeFile(QStringLiteral("ORMA.DE"), fuzz::bytes(data, size));
    TextTableData table{};
    const LanguageLoadResult read = LoadLanguage(path, table);
    // A negative entry count, or an error that has no text to show, aborts, so that the fuzzer
    // keeps the input as a crash.
    if (read.entries < 0 || (read.error && read.error->text().isEmpty()))
        std::abort();
    return 0;
}
