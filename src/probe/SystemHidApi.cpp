// The only file that calls hidapi.
#include "probe/HidApi.h"

#include <hidapi.h>

namespace orma {

namespace {

// hidapi may return a null pointer for a string it could not get; that becomes a null QString
// instead of a read through null.
QString hidText(const wchar_t* text) {
    return text ? QString::fromWCharArray(text) : QString();
}

class SystemHidApi final : public HidApi {
public:
    int init() override { return hid_init(); }
    void exit() override { hid_exit(); }
    // Path and product text belong to hidapi's list, so they are copied before the list is freed.
    // An id of 0 matches any vendor or product.
    std::vector<DeviceInfo> enumerate(quint16 vendorId, quint16 productId) override {
        std::vector<DeviceInfo> devices;
        hid_device_info* found = hid_enumerate(vendorId, productId);
        for (const hid_device_info* d = found; d; d = d->next)
            devices.push_back({QByteArray(d->path ? d->path : ""), hidText(d->product_string)});
        hid_free_enumeration(found);
        return devices;
    }
    Device openPath(const QByteArray& path) override { return hid_open_path(path.constData()); }
    void close(Device device) override { hid_close(device); }
    int write(Device device, const unsigned char* data, std::size_t length) override {
        return hid_write(device, data, length);
    }
    // Passes on hidapi's result: the bytes read, 0 when the time runs out without a report, -1 on
    // an error.
    int readTimeout(Device device, unsigned char* data, std::size_t length,
                    int milliseconds) override {
        return hid_read_timeout(device, data, length, milliseconds);
    }
    QString error(Device device) override { return hidText(hid_error(device)); }
};

} // namespace

HidApi& systemHidApi() {
    static SystemHidApi api;
    return api;
}

} // namespace orma
