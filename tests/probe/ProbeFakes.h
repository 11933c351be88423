#pragma once

#include "SteppingClock.h"
#include "common/Clock.h"
#include "probe/HidTransport.h"

#include <QByteArray>
#include <deque>
#include <vector>

namespace orma::test {

// Milliseconds of a monotonic clock that moves only when a test says so.
struct ManualMillis {
    qint64 ms = 100000;
    auto source() {
        return [this] { return ms; };
    }
};

inline HidTransport::Report reportOf(const QByteArray& bytes) {
    HidTransport::Report r{};
    for (qsizetype i = 0; i < bytes.size() && i < 8; ++i)
        r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return r;
}

// Hands out prepared replies in order; an empty entry plays a read time-out.
class ScriptedTransport final : public HidTransport {
public:
    bool isOpen() const override { return open_; }
    bool open() override { return open_ = true; }
    void close() override { open_ = false; }
    void shutdown() override {}
    bool writeReport(const Report& report) override {
        written.push_back(report);
        return open_;
    }
    std::optional<Report> readReport() override {
        if (replies.empty())
            return std::nullopt;
        auto r = replies.front();
        replies.pop_front();
        return r;
    }
    LangText lastError() const override { return QStringLiteral("scripted"); }

    std::deque<std::optional<Report>> replies;
    std::vector<Report> written;

private:
    bool open_ = true;
};

} // namespace orma::test
