#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orma::test {

// A named pipe at `path`; false when the system cannot make one.
inline bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Watches a pipe while the test's own thread works: a reader that opens the pipe blocks until
// a writer comes, so when the work takes longer than `ms` a writer opens the pipe once, the
// work can end, and the test fails instead of hanging.
class PipeWatchdog {
public:
    PipeWatchdog(const QString& fifo, int ms)
        : path_(QFile::encodeName(fifo)), thread_([this, ms] { watch(ms); }) {}
    ~PipeWatchdog() {
        {
            const std::lock_guard guard(lock_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    bool fired() const {
        const std::lock_guard guard(lock_);
        return fired_;
    }

private:
    void watch(int ms) {
        std::unique_lock guard(lock_);
        if (changed_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return done_; }))
            return;
        fired_ = true;
        // O_RDWR never blocks on a pipe and counts as the writer the reader waits for.
        const int fd = ::open(path_.constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray path_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// True when `work` ended within `ms` without the watchdog's help.
inline bool endsWithoutWaitingOn(const QString& fifo, const std::function<void()>& work,
                                 int ms = 5000) {
    PipeWatchdog dog(fifo, ms);
    work();
    return !dog.fired();
}

} // namespace orma::test
