#pragma once

#include "probe/HidDeviceSettings.h"
#include "probe/HidTransport.h"

struct hid_device_;

namespace orma {

// The real DUR-Ira through hidapi on its native backend (hidraw on Linux). The only file that
// calls hidapi.
class HidapiTransport final : public HidTransport {
public:
    // Long enough for the probe's slowest answer, short enough that a one-second measuring tick
    // with three readings still fits when the unit stops answering.
    static constexpr int DefaultReadTimeoutMs = 300;

    explicit HidapiTransport(HidDeviceIds ids = {}, int readTimeoutMs = DefaultReadTimeoutMs);
    ~HidapiTransport() override;
    HidapiTransport(const HidapiTransport&) = delete;
    HidapiTransport& operator=(const HidapiTransport&) = delete;

    bool isOpen() const override;
    bool open() override;
    void close() override;
    void shutdown() override;
    bool writeReport(const Report& report) override;
    std::optional<Report> readReport() override;
    LangText lastError() const override;

    const HidDeviceIds& ids() const { return ids_; }
    // "DUR-Ira (USB 16C0:05DF) not found. ..."
    static LangText notFoundText(const HidDeviceIds& ids);

private:
    // `reading` tells which of reading and writing failed.
    void lose(bool reading);

    HidDeviceIds ids_;
    int readTimeoutMs_;
    hid_device_* device_ = nullptr;
    bool shutdownPending_ = false;
    LangText lastError_;
};

} // namespace orma
