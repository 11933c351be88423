#pragma once

#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

namespace orma {

// Where the probe's exchanges run. In the program they run on a thread of their own, so a unit
// that does not answer keeps only that thread waiting; the windows post jobs and receive the
// results as queued calls. Without a thread (the tests' cycles) a job runs at once on the
// caller's thread, and so does its result.
class ProbeThread {
public:
    explicit ProbeThread(bool ownThread);
    ~ProbeThread();
    ProbeThread(const ProbeThread&) = delete;
    ProbeThread& operator=(const ProbeThread&) = delete;

    bool ownThread() const { return thread_ != nullptr; }
    // Runs `job` after every job posted before it.
    void post(std::function<void()> job);
    // From a job: runs `result` on `context`'s thread, unless `context` is gone by then.
    static void deliver(QObject* context, std::function<void()> result);
    // Lets the jobs posted so far finish, then ends the thread. Later jobs run on the caller's
    // thread.
    void finish();

private:
    std::unique_ptr<QThread> thread_;
    QObject* worker_ = nullptr; // lives on thread_, deleted with it
};

} // namespace orma
