/*
 * Turns each write request into a Job and carries it out at once or on a single worker thread, in
 * the order handed over. hand() queues jobs under lock_, run() takes the whole queue, and write()
 * does the disk work with the lock released. drain() waits for an empty queue and an idle worker,
 * after which the owner may touch files_. generation_ and told_ belong to the owner's thread,
 * mirror_ and failedGeneration_ to the writing side, and failures come back as queued calls.
 */
#include "model/BufferWriter.h"

#include "base/SampleBuffer.h"
#include "recording/RecordingGaps.h"

#include <iterator>

namespace orma {

BufferWriter::BufferWriter(Mode mode, QObject* parent) : QObject(parent), mode_(mode) {
    if (mode_ == Mode::OnOwnThread)
        thread_ = std::thread([this] { run(); });
}

BufferWriter::~BufferWriter() {
    if (!thread_.joinable())
        return;
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The thread writes what is queued before it ends: a closing program loses no second.
    thread_.join();
}

void BufferWriter::setFolder(const QString& folder) {
    drain();
    files_.setFolder(folder);
}

void BufferWriter::newGeneration() {
    // A new number ends the dropping of jobs after a failure and makes reports still under way for
    // the old one void.
    ++generation_;
    told_ = false;
}

std::optional<FileError> BufferWriter::startDataFile(const QString& columnHeads) {
    drain();
    newGeneration();
    return files_.startDataFile(columnHeads);
}

void BufferWriter::writeSample(const QStringList& headerLines, int index,
                               const RecordingSample& sample, const QString& columnHeads) {
    Job job;
    job.generation = generation_;
    job.headerLines = headerLines;
    job.columnHeads = columnHeads;
    job.first = index;
    job.samples.push_back(sample);
    hand(std::move(job));
}

void BufferWriter::writeGaps(QList<FilledSpan> spans) {
    Job job;
    job.generation = generation_;
    job.gaps = std::move(spans);
    hand(std::move(job));
}

void BufferWriter::rewrite(const QStringList& headerLines, std::vector<RecordingSample> samples,
                           const QString& columnHeads) {
    // No drain() is needed: the job queues behind the earlier ones, and its new generation lets it
    // run even if they failed.
    newGeneration();
    Job job;
    job.generation = generation_;
    job.headerLines = headerLines;
    job.columnHeads = columnHeads;
    job.samples = std::move(samples);
    job.rewrite = true;
    hand(std::move(job));
}

void BufferWriter::hand(Job job) {
    if (mode_ == Mode::OnCallersThread) {
        std::vector<Job> jobs;
        jobs.push_back(std::move(job));
        write(jobs);
        return;
    }
    {
        const std::lock_guard guard(lock_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void BufferWriter::drain() const {
    if (mode_ == Mode::OnCallersThread)
        return;
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return queue_.empty() && !busy_; });
}

const BufferFiles& BufferWriter::files() const {
    drain();
    return files_;
}

void BufferWriter::run() {
    std::unique_lock guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;
        // Everything queued at once: after a stall the thread catches up with one header and
        // one synced append instead of one of each per second.
        std::vector<Job> jobs(std::make_move_iterator(queue_.begin()),
                              std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Set before the lock is released; otherwise drain() would see an empty queue and return
        // while these jobs are still being written.
        busy_ = true;
        guard.unlock();
        write(jobs);
        guard.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

void BufferWriter::write(std::vector<Job>& jobs) {
    if (!mirror_)
        mirror_ = std::make_unique<SampleBuffer>();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& job = jobs[i];
        // Skips what is left of a failed generation, in this batch and in later ones, marks
        // included.
        if (job.generation == failedGeneration_)
            continue;
        if (job.gaps) {
            RecordingGaps::write(files_.dataPath(), *job.gaps);
            continue;
        }
        std::optional<FileError> error;
        if (job.rewrite) {
            const int count = static_cast<int>(job.samples.size());
            for (int k = 0; k < count; ++k)
                mirror_->set(k, job.samples[static_cast<std::size_t>(k)]);
            error = files_.writeHeader(job.headerLines);
            if (!error)
                error = files_.rewriteDataFile(*mirror_, count, job.columnHeads);
        } else {
            // The seconds handed over one after another go to the disk together; the header
            // of the last of them says what they all would have said in turn.
            std::size_t last = i;
            mirror_->set(job.first, job.samples.front());
            // Joins only single samples of one generation with consecutive indices. Jobs for
            // samples 10, 11, 12 and 14 give one append of 3 from index 10, and the loop then goes
            // on with 14.
            while (last + 1 < jobs.size() && !jobs[last + 1].rewrite && !jobs[last + 1].gaps &&
                   jobs[last + 1].generation == job.generation &&
                   jobs[last + 1].first == jobs[last].first + 1) {
                ++last;
                mirror_->set(jobs[last].first, jobs[last].samples.front());
            }
            error = files_.writeHeader(jobs[last].headerLines);
            if (!error)
                error = files_.appendSamples(*mirror_, job.first, static_cast<int>(last - i) + 1,
                                             job.columnHeads);
            i = last;
        }
        if (error) {
            failedGeneration_ = job.generation;
            report(job.generation, *error);
        }
    }
}

void BufferWriter::report(int generation, const FileError& error) {
    // Holds copies, as it may run after write() has returned. A start or rewrite in the meantime
    // has changed generation_, and the old failure is then not told.
    const auto tell = [this, generation, error] {
        if (generation != generation_ || told_)
            return;
        told_ = true;
        emit failed(error);
    };
    // The queued call runs in this object's thread, so generation_ and told_ need no lock.
    if (mode_ == Mode::OnCallersThread)
        tell();
    else
        QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
}

} // namespace orma
