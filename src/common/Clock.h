#pragma once

#include <QDateTime>
#include <chrono>

namespace orma {

// The current date and time, injected so that tests can step through hours in milliseconds.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary origin that never jump: what a recording keeps its seconds
    // by, whatever happens to the time of day. A test clock's own time serves.
    virtual qint64 elapsedMs() const { return now().toMSecsSinceEpoch(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 elapsedMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace orma
