#pragma once

#include "common/FileError.h"

#include <QStringList>
#include <optional>

namespace orma {

// USB vendor and product id and the product string by which the DUR-Ira is found.
struct HidDeviceIds {
    // Our defaults: the shared vendor/product id pair for V-USB HID devices, which the DUR-Ira
    // firmware uses. A unit with other ids is configured in DurIra.cfg.
    static constexpr quint16 DefaultVendorId = 0x16C0;
    static constexpr quint16 DefaultProductId = 0x05DF;

    // The ids are shared with many hobby boards; the product string tells the unit apart.
    static constexpr const char* DefaultProduct = "DUR-Ira";
    // Longer than any USB string descriptor can be.
    static constexpr qsizetype MaxProductLength = 126;

    quint16 vendorId = DefaultVendorId;
    quint16 productId = DefaultProductId;
    // Compared without regard to case and surrounding blanks; empty: the ids alone decide.
    QString product = QString::fromLatin1(DefaultProduct);

    bool isUnit(const QString& productString) const;

    // "16C0:05DF", the way lsusb and the Windows device manager show them.
    QString text() const;
    friend bool operator==(const HidDeviceIds&, const HidDeviceIds&) = default;
};

struct HidDeviceSettingsResult {
    HidDeviceIds ids;
    std::optional<FileError> error; // the first problem; the ids affected keep their defaults
};

// The small settings file "DurIra.cfg" in the data folder:
//   VendorId=0x16C0
//   ProductId=0x05DF
//   Product=DUR-Ira
// Values are hexadecimal with "0x" or decimal; blank lines and lines starting with ";" or "#"
// are comments.
class HidDeviceSettings {
public:
    static constexpr const char* FileName = "DurIra.cfg";
    // Two lines and a few comments; anything larger is not one of ours.
    static constexpr qint64 MaxFileBytes = 64 * 1024;

    // A missing file is the normal case and gives the defaults without an error.
    static HidDeviceSettingsResult load(const QString& path);
    // `fileName` only names the file in error messages.
    static HidDeviceSettingsResult parse(const QStringList& lines, const QString& fileName);
    static std::optional<FileError> save(const QString& path, const HidDeviceIds& ids);

    // A USB id from "0x16C0", "0X16c0" or "5824"; empty unless it lies in 1..0xFFFF. Zero is
    // refused because hidapi takes it as "any device".
    static std::optional<quint16> parseId(const QString& text);
};

} // namespace orma
