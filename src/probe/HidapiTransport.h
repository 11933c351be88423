#pragma once

#include "probe/HidApi.h"
#include "probe/HidDeviceSettings.h"
#include "probe/HidTransport.h"

namespace orma {

// The real DUR-Ira through hidapi: finds the unit by its ids and product string, frames the
// 8-byte reports and bounds every read in time.
class HidapiTransport final : public HidTransport {
public:
    // Long enough for the probe's slowest answer, short enough that a one-second measuring tick
    // with three readings still fits when the unit stops answering.
    static constexpr int DefaultReadTimeoutMs = 300;

    explicit HidapiTransport(HidDeviceIds ids = {}, int readTimeoutMs = DefaultReadTimeoutMs,
                             HidApi& api = systemHidApi());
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

    LangText initLibrary();
    void exitLibrary();

    HidApi& api_;
    HidDeviceIds ids_;
    int readTimeoutMs_;
    HidApi::Device device_ = nullptr;
    bool shutdownPending_ = false;
    LangText lastError_;
};

} // namespace orma
