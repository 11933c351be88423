#pragma once

#include "probe/HidApi.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <optional>
#include <vector>

namespace orma::test {

// hidapi as a test wants it: the devices it lists, the input reports waiting, and a log of every
// call with the bytes and time limits it was handed.
class FakeHidApi final : public HidApi {
public:
    struct Read {
        int timeoutMs = 0;
        std::size_t buffer = 0;
    };

    std::vector<DeviceInfo> devices;
    int initResult = 0;
    // Reports that arrive; an empty optional plays a read error (-1).
    std::deque<std::optional<QByteArray>> input;
    // What write returns; nothing: the length handed over.
    std::optional<int> writeResult;
    QString lastError = QStringLiteral("device error");

    QList<QByteArray> opened;
    QList<QByteArray> written;
    QList<Read> reads;
    int inits = 0;
    int exits = 0;
    int closes = 0;

    int init() override {
        ++inits;
        return initResult;
    }
    void exit() override { ++exits; }
    std::vector<DeviceInfo> enumerate(quint16, quint16) override { return devices; }
    Device openPath(const QByteArray& path) override {
        opened << path;
        return reinterpret_cast<Device>(&token_);
    }
    void close(Device) override { ++closes; }
    int write(Device, const unsigned char* data, std::size_t length) override {
        written << QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
        return writeResult.value_or(static_cast<int>(length));
    }
    int readTimeout(Device, unsigned char* data, std::size_t length, int milliseconds) override {
        reads << Read{milliseconds, length};
        if (input.empty())
            return 0;
        const std::optional<QByteArray> next = input.front();
        input.pop_front();
        if (!next)
            return -1;
        const std::size_t n = std::min(length, static_cast<std::size_t>(next->size()));
        std::copy_n(next->constData(), n, data);
        return static_cast<int>(n);
    }
    QString error(Device) override { return lastError; }

private:
    char token_ = 0;
};

} // namespace orma::test
