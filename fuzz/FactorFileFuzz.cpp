// Factor files of any content, read with both decimal modes.
#include "calibration/FactorFile.h"
#include "fuzz/FuzzInput.h"

// Saves the input as a file, reads it through LoadFactors and then ReadFactorFile, and aborts if
// either fails without an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QString path =
        fuzz::writeFile(QStringLiteral("Aktuelle_Faktoren.KFA"), fuzz::bytes(data, size));
    CalibrationFactors factors;
    const FactorFileResult loaded = LoadFactors(path, factors, 0);
    FactorFields fields;
    const FactorFileResult read = ReadFactorFile(path, fields, factors, 1);
    // Rejecting the input is a normal outcome; error is tested before text() because it may be
    // null.
    for (const FactorFileResult* r : {&loaded, &read})
        if (!r->ok() && (!r->error || r->error->text().isEmpty()))
            std::abort();
    return 0;
}
