#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace orma {

// One program per data folder: two programs writing the same buffer files would save each
// other's recordings. The lock is a file in the folder naming the process and host that hold
// it; a lock left by a process that no longer runs (a crash, a power cut) is taken over.
class DataFolderLock {
public:
    static const QString FileName;

    struct Holder {
        qint64 pid = 0;
        QString host;
    };

    explicit DataFolderLock(const QString& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when this object holds the folder now. False when another live process holds it
    // (holder() names it) or when the lock file cannot be written (holder() is empty).
    bool take();
    bool held() const;
    const Holder& holder() const { return holder_; }
    QString folder() const { return folder_; }

private:
    QString folder_;
    std::unique_ptr<QLockFile> file_;
    Holder holder_;
};

} // namespace orma
