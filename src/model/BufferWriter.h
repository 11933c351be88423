#pragma once

#include "base/FilledSpan.h"
#include "base/RecordingSample.h"
#include "common/FileError.h"
#include "recording/BufferFiles.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orma {

class SampleBuffer;

// Writes the buffer files for the recording's cycle, so that a slow or stalled disk never
// holds up the windows: each second is handed over with the header lines of that moment and
// written on a thread of its own, header first, then the sample line synced to the disk, as
// the cycle wrote them itself before. A write that fails is told once by failed(); the writes
// handed over after it are dropped until the next start or rewrite, and the recording goes on
// in memory. Everything that reads or replaces the files (start, save, recovery) drains the
// queue first, and the destructor drains it and ends the thread.
//
// On the caller's thread (the tests of the cycle) every write is done before the call returns
// and a failure is told from within it.
class BufferWriter : public QObject {
    Q_OBJECT
public:
    enum class Mode { OnCallersThread, OnOwnThread };

    explicit BufferWriter(Mode mode = Mode::OnCallersThread, QObject* parent = nullptr);
    ~BufferWriter() override;
    BufferWriter(const BufferWriter&) = delete;
    BufferWriter& operator=(const BufferWriter&) = delete;

    Mode mode() const { return mode_; }

    void setFolder(const QString& folder);
    QString headerPath() const { return files_.headerPath(); }
    QString dataPath() const { return files_.dataPath(); }

    // A new recording: the data file replaced at once by one holding only the column heads.
    // Writes still queued for the last recording are done first.
    std::optional<FileError> startDataFile(const QString& columnHeads);

    // One stored second: the header file replaced by `headerLines`, then the line of sample
    // `index` appended (the whole data file rewritten when it does not hold the samples
    // before it). Returns without waiting for the disk.
    void writeSample(const QStringList& headerLines, int index, const RecordingSample& sample,
                     const QString& columnHeads);
    // The marks of the filled seconds beside the data file replaced by `spans`, after the
    // seconds handed over before; their failure costs only the marks' crash protection and is
    // not told.
    void writeGaps(QList<FilledSpan> spans);
    // Both files rewritten from `samples` (every sample recorded so far), whatever they hold.
    // A failure told before is forgotten: the files start afresh.
    void rewrite(const QStringList& headerLines, std::vector<RecordingSample> samples,
                 const QString& columnHeads);

    // Waits until every write handed over is on the disk or has failed.
    void drain() const;
    // The files as the writes handed over left them; drains first.
    const BufferFiles& files() const;

signals:
    // A write failed; told once until the next start or rewrite.
    void failed(const orma::FileError& error);

private:
    struct Job {
        int generation = 0;
        QStringList headerLines;
        QString columnHeads;
        int first = 0;
        std::vector<RecordingSample> samples; // from index `first` on
        bool rewrite = false;
        std::optional<QList<FilledSpan>> gaps; // a job of the marks alone
    };

    void hand(Job job);
    void run();
    // Writes `jobs` (in order, one generation each) and reports the first failure.
    void write(std::vector<Job>& jobs);
    void report(int generation, const FileError& error);
    void newGeneration();

    const Mode mode_;
    BufferFiles files_;
    // The samples as the files should hold them, for a data file that has to be rewritten.
    std::unique_ptr<SampleBuffer> mirror_;

    // The owner's side: the writes handed over since the last start or rewrite, and whether a
    // failure among them has been told.
    int generation_ = 0;
    bool told_ = false;

    // The writing side's own: writes of this generation are dropped, one of them failed.
    int failedGeneration_ = -1;

    // Shared with the writing thread.
    mutable std::mutex lock_;
    std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace orma
