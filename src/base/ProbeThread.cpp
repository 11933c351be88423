/*
 * Runs posted jobs one after another on a worker thread and hands their results back to the thread
 * that built the object. Each queue is guarded by the one mutex, and each entry gets its own
 * queued call. Without an own thread, jobs and results run directly in the caller.
 */
#include "base/ProbeThread.h"

#include <QMetaObject>

namespace orma {

ProbeThread::ProbeThread(bool ownThread) {
    if (!ownThread)
        return;
    // Lives in the constructing thread, so calls queued to it run there, provided that thread runs
    // an event loop.
    home_ = std::make_unique<QObject>();
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("probe"));
    worker_ = new QObject;
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
}

ProbeThread::~ProbeThread() {
    finish();
}

void ProbeThread::post(std::function<void()> job) {
    if (!thread_) {
        job();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    QMetaObject::invokeMethod(
        worker_, [this] { runNextJob(); }, Qt::QueuedConnection);
}

void ProbeThread::runNextJob() {
    std::function<void()> job;
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.empty())
            return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    // Runs outside the lock, so a job can itself call post() or deliver().
    job();
}

void ProbeThread::deliver(std::function<void()> result) {
    // On the home thread the result runs at once, ahead of any still queued.
    if (!thread_ || QThread::currentThread() == home_->thread()) {
        result();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
    }
    QMetaObject::invokeMethod(
        home_.get(), [this] { runNextResult(); }, Qt::QueuedConnection);
}

void ProbeThread::runNextResult() {
    std::function<void()> result;
    {
        const std::lock_guard lock(mutex_);
        if (results_.empty())
            return;
        result = std::move(results_.front());
        results_.pop_front();
    }
    result();
}

void ProbeThread::finish() {
    if (!thread_)
        return;
    // Quitting from a job of its own lets every job posted earlier run first.
    QThread* thread = thread_.get();
    post([thread] { thread->quit(); });
    // Blocks until the running and queued jobs are done.
    thread_->wait();
    thread_.reset();
    worker_ = nullptr;
    // Results not taken yet are dropped: whoever asked is going away.
    const std::lock_guard lock(mutex_);
    results_.clear();
    jobs_.clear();
}

} // namespace orma
