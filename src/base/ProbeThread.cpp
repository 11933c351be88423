#include "base/ProbeThread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace orma {

ProbeThread::ProbeThread(bool ownThread) {
    if (!ownThread)
        return;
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
    QMetaObject::invokeMethod(worker_, std::move(job), Qt::QueuedConnection);
}

void ProbeThread::deliver(QObject* context, std::function<void()> result) {
    if (!context)
        return;
    if (context->thread() == QThread::currentThread()) {
        result();
        return;
    }
    QMetaObject::invokeMethod(context, std::move(result), Qt::QueuedConnection);
}

void ProbeThread::finish() {
    if (!thread_)
        return;
    // Quitting from a job of its own lets every job posted earlier run first.
    QThread* thread = thread_.get();
    QMetaObject::invokeMethod(
        worker_, [thread] { thread->quit(); }, Qt::QueuedConnection);
    thread_->wait();
    thread_.reset();
    worker_ = nullptr;
}

} // namespace orma
