#pragma once

#include "model/BufferWriter.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace orma {

// Writes a small file that is replaced as a whole (the marks of filled seconds beside the
// buffer files) off the windows' thread, as the buffer files are: only its newest content
// counts, so a write handed over replaces one that has not begun. On the caller's thread (the
// tests of the cycle) a write is done before the call returns. Its failures cost only crash
// protection, as for the events beside the buffer files, and are not told.
class SidecarWriter {
public:
    explicit SidecarWriter(BufferWriter::Mode mode = BufferWriter::Mode::OnCallersThread);
    ~SidecarWriter();
    SidecarWriter(const SidecarWriter&) = delete;
    SidecarWriter& operator=(const SidecarWriter&) = delete;

    void hand(std::function<void()> write);
    // Waits until the write handed over last is done.
    void drain() const;

private:
    void run();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::optional<std::function<void()>> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace orma
