/*
 * Reads and writes the small Name=Value file that says which USB device is the unit, and decides
 * whether a device's product string fits. Loading hands the file's lines to the parser, which
 * starts from default ids and replaces just those fields whose lines are valid. A bad line
 * therefore never stops the reading; the first problem is returned beside the ids, so a caller has
 * to look at both. Saving writes the same form that the parser reads back.
 */
#include "probe/HidDeviceSettings.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace orma {

namespace {

// Pads to four digits, so 10 becomes "000A". Callers add the "0x" themselves, which keeps its x
// out of the upper-casing.
QString hex4(quint16 id) {
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
}

// Keeps error messages short even when a line is megabytes of binary.
QString excerpt(const QString& text) {
    constexpr qsizetype Max = 40;
    // Cutting comes before the replacement loop, so a huge line costs no more than 40 characters
    // of work.
    QString shown = text.left(Max);
    for (QChar& c : shown) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    if (text.size() > Max)
        shown += QStringLiteral("...");
    return shown;
}

} // namespace

bool HidDeviceIds::isUnit(const QString& productString) const {
    // An empty product setting accepts any product string. Otherwise the whole name must match
    // apart from case and surrounding blanks; a mere prefix is not enough.
    return product.isEmpty() || productString.trimmed().compare(product, Qt::CaseInsensitive) == 0;
}

QString HidDeviceIds::text() const {
    return hex4(vendorId) + QLatin1Char(':') + hex4(productId);
}

// Accepts "0x16C0" and "5824" as the same id. Without the prefix the text is decimal even with
// leading zeros, so "010" is 10, and hex letters are refused.
std::optional<quint16> HidDeviceSettings::parseId(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    uint value = 0;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QStringView digits = QStringView(t).mid(2);
        // toUInt would also take a sign or "0x" again; only plain hex digits are an id.
        for (const QChar c : digits) {
            const char16_t u = c.unicode();
            if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
                return std::nullopt;
        }
        value = digits.toUInt(&ok, 16);
    } else {
        for (const QChar c : t) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        value = t.toUInt(&ok, 10);
    }
    // Empty text and a bare "0x" pass the digit loops, which have nothing to check, and are caught
    // here because toUInt reports failure. A number too large for 32 bits fails the same way,
    // while 65536 converts and is stopped by the range test.
    if (!ok || value == 0 || value > 0xFFFF)
        return std::nullopt;
    return static_cast<quint16>(value);
}

HidDeviceSettingsResult HidDeviceSettings::parse(const QStringList& lines,
                                                 const QString& fileName) {
    HidDeviceSettingsResult result;
    // Keeps the first error only, since later ones must not hide the line the user should look at
    // first. It does not end the parsing; each caller moves on to the next line itself.
    auto fail = [&](int lineNo, const LangText& reason) {
        if (!result.error)
            result.error = FileError::at(fileName, lineNo, reason);
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        const QString line = lines[i].trimmed();
        // Comments are recognised only as whole lines. Text after an id, as in "VendorId=0x16C0 ;
        // note", is part of the value and makes the id invalid.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first equals sign, so a product name may itself contain one. A line
        // starting with the sign has an empty name and is reported as unknown.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            fail(lineNo, LangText(319, QStringLiteral("\"%1\" is not of the form Name=Value"),
                                  {excerpt(line)}));
            continue;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        // The product is free text and skips the id check below. An empty value is valid and
        // replaces the default, which makes isUnit accept any name.
        if (key.compare(QLatin1String("Product"), Qt::CaseInsensitive) == 0) {
            const QString product = value.trimmed();
            const bool printable =
                std::all_of(product.begin(), product.end(), [](QChar c) { return c.isPrint(); });
            if (product.size() > HidDeviceIds::MaxProductLength || !printable)
                fail(lineNo, LangText(690,
                                      QStringLiteral("Product \"%1\" is not a USB product name; "
                                                     "the default %2 is used"),
                                      {excerpt(product),
                                       QString::fromLatin1(HidDeviceIds::DefaultProduct)}));
            else
                result.ids.product = product;
            continue;
        }
        // Points at the field the line names. The field is written only after its id has parsed,
        // so a bad value leaves it as it was, and a repeated name ends with its last valid value.
        quint16* target = nullptr;
        if (key.compare(QLatin1String("VendorId"), Qt::CaseInsensitive) == 0)
            target = &result.ids.vendorId;
        else if (key.compare(QLatin1String("ProductId"), Qt::CaseInsensitive) == 0)
            target = &result.ids.productId;
        if (!target) {
            fail(lineNo,
                 LangText(320,
                          QStringLiteral("unknown name \"%1\" (expected VendorId, ProductId or "
                                         "Product)"),
                          {excerpt(key)}));
            continue;
        }
        const auto id = parseId(value);
        if (!id) {
            fail(lineNo,
                 LangText(321,
                          QStringLiteral("%1 \"%2\" is not a USB id (1 to 65535, as 0x16C0 or "
                                         "5824); the default %3 is used"),
                          {key, excerpt(value.trimmed()),
                           QStringLiteral("0x") + hex4(target == &result.ids.vendorId
                                                           ? HidDeviceIds::DefaultVendorId
                                                           : HidDeviceIds::DefaultProductId)}));
            // The message above compares target with the vendor field to name the matching
            // default, so a further id name would need its own case there.
            continue;
        }
        *target = *id;
    }
    return result;
}

HidDeviceSettingsResult HidDeviceSettings::load(const QString& path) {
    // A missing file is no error: the ids keep their initial values. A file that exists but cannot
    // be read gives those same ids together with the error.
    if (!QFile::exists(path))
        return {};
    const TextLines text = TextFile::read(path, MaxFileBytes);
    if (!text.ok()) {
        HidDeviceSettingsResult result;
        result.error = text.error;
        return result;
    }
    return parse(text.lines, QDir::toNativeSeparators(path));
}

// The ids are written with "0x" because parseId would take bare hex digits as decimal or refuse
// them. The explanatory lines start with a semicolon so that the parser skips them.
std::optional<FileError> HidDeviceSettings::save(const QString& path, const HidDeviceIds& ids) {
    return TextFile::write(
        path, {QStringLiteral("; USB ids of the DUR-Ira: hexadecimal with 0x, or decimal"),
               QStringLiteral("VendorId=0x") + hex4(ids.vendorId),
               QStringLiteral("ProductId=0x") + hex4(ids.productId),
               QStringLiteral("; the USB product name; empty: any device with these ids"),
               QStringLiteral("Product=") + ids.product});
}

} // namespace orma
