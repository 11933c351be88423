// Einstellungen.cfg of any content: read, asked for a file's date order, a choice added and
// written back; and the same bytes as a file's date text.
#include "base/UserSettings.h"
#include "common/FileDate.h"
#include "common/KeyValueFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orma;
    const QByteArrayView bytes = fuzz::bytes(data, size);
    fuzz::writeFile(QString::fromLatin1(UserSettings::FileName), bytes);
    UserSettings::Loaded loaded = UserSettings::load(fuzz::folder().path());
    (void)loaded.settings.dateOrderOf(QStringLiteral("/a b.txt"));
    if (!loaded.error) {
        if (!loaded.settings.setDateOrder(QStringLiteral("/a b.txt"), DateOrder::MonthDay))
            std::abort();
        if (loaded.settings.dateOrderOf(QStringLiteral("/a b.txt")) != DateOrder::MonthDay)
            std::abort();
    }
    // Every line is kept: what is written parses to itself.
    const QByteArray written = KeyValueFile::parse(bytes, QStringLiteral("x")).bytes();
    if (KeyValueFile::parse(written, QStringLiteral("x")).bytes() != written)
        std::abort();

    const FileDate::Reading date = FileDate::read(QString::fromUtf8(bytes));
    if (date.dates.size() > 2 || (date.ambiguous() && date.dates[0] == date.dates[1]))
        std::abort();
    for (const QDate& d : date.dates)
        if (!d.isValid() || d.year() < 1970)
            std::abort();
    return 0;
}
