/*
 * Hands writes to one worker thread through a single slot: hand() fills it, run() empties it and
 * writes, and drain() waits until slot and worker are both idle.
 */
#include "model/SidecarWriter.h"

namespace orma {

SidecarWriter::SidecarWriter(BufferWriter::Mode mode) {
    if (mode == BufferWriter::Mode::OnOwnThread)
        thread_ = std::thread([this] { run(); });
}

SidecarWriter::~SidecarWriter() {
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // What was handed over last is written before the thread ends.
    thread_.join();
}

void SidecarWriter::hand(std::function<void()> write) {
    if (!thread_.joinable()) {
        write();
        return;
    }
    {
        const std::lock_guard guard(lock_);
        pending_ = std::move(write);
    }
    wake_.notify_one();
}

void SidecarWriter::drain() const {
    if (!thread_.joinable())
        return;
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return !pending_ && !busy_; });
}

void SidecarWriter::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || pending_; });
        // Awake with an empty slot means stopping; a filled one is written first, even while
        // stopping.
        if (!pending_)
            return;
        std::function<void()> write = std::move(*pending_);
        pending_.reset();
        // The slot is already empty, so only this keeps drain() waiting during the write.
        busy_ = true;
        // Unlocked, so that hand() need not wait for a slow write.
        guard.unlock();
        write();
        guard.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

} // namespace orma
