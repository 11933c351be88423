#pragma once

#include <QObject>
#include <QThread>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace orma {

// Where the probe's exchanges run. In the program they run on a thread of their own, so a unit
// that does not answer keeps only that thread waiting; the windows post jobs and receive the
// results as queued calls. Without a thread (the tests' cycles) a job runs at once on the
// caller's thread, and so does its result.
//
// Jobs and results pass through queues of its own under a mutex, in order; Qt's events only
// say that there is something to take.
class ProbeThread {
public:
    explicit ProbeThread(bool ownThread);
    ~ProbeThread();
    ProbeThread(const ProbeThread&) = delete;
    ProbeThread& operator=(const ProbeThread&) = delete;

    bool ownThread() const { return thread_ != nullptr; }
    // Runs `job` after every job posted before it.
    void post(std::function<void()> job);
    // From a job: runs `result` on the thread that made this object, unless this object is
    // gone by then.
    void deliver(std::function<void()> result);
    // Lets the jobs posted so far finish, then ends the thread. Later jobs run on the caller's
    // thread.
    void finish();

private:
    void runNextJob();
    void runNextResult();

    std::unique_ptr<QThread> thread_;
    QObject* worker_ = nullptr;     // lives on thread_, deleted with it
    std::unique_ptr<QObject> home_; // lives on the thread that made this object
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::deque<std::function<void()>> results_;
};

} // namespace orma
