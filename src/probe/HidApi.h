#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

struct hid_device_;

namespace orma {

// The handful of hidapi calls the DUR-Ira needs, behind one interface: the real library in the
// program, a recording fake in tests, so the bytes and time limits handed to hidapi are checked
// without a device.
class HidApi {
public:
    using Device = hid_device_*;

    struct DeviceInfo {
        QByteArray path;
        QString product; // the USB product string, empty when the device gives none
    };

    virtual ~HidApi() = default;

    virtual int init() = 0; // 0 when the library is ready
    virtual void exit() = 0;
    virtual std::vector<DeviceInfo> enumerate(quint16 vendorId, quint16 productId) = 0;
    virtual Device openPath(const QByteArray& path) = 0;
    virtual void close(Device device) = 0;
    virtual int write(Device device, const unsigned char* data, std::size_t length) = 0;
    // Blocks up to `milliseconds` (0: returns at once); bytes read, 0 on time-out, -1 on error.
    virtual int readTimeout(Device device, unsigned char* data, std::size_t length,
                            int milliseconds) = 0;
    // The library's last error for `device` (nullptr: for the library itself).
    virtual QString error(Device device) = 0;

    // hidapi keeps global state: initialised once for all transports and released after the
    // last device is closed.
    bool libraryReady = false;
    int openDevices = 0;
};

// The real hidapi on its native backend (hidraw on Linux).
HidApi& systemHidApi();

} // namespace orma
