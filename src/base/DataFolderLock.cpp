#include "base/DataFolderLock.h"

#include <QDir>
#include <QLockFile>

namespace orma {

const QString DataFolderLock::FileName = QStringLiteral("orma.lock");

DataFolderLock::DataFolderLock(const QString& folder)
    : folder_(folder), file_(std::make_unique<QLockFile>(QDir(folder).filePath(FileName))) {
    // A lock is stale only when its process is gone: a program that has run for hours keeps
    // its folder however old the file is.
    file_->setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() = default;

bool DataFolderLock::take() {
    holder_ = Holder{};
    if (file_->isLocked() || file_->tryLock(0))
        return true;
    if (file_->error() == QLockFile::LockFailedError) {
        QString host;
        QString application;
        file_->getLockInfo(&holder_.pid, &host, &application);
        holder_.host = host;
    }
    return false;
}

bool DataFolderLock::held() const {
    return file_->isLocked();
}

} // namespace orma
