#include "common/DiskWrite.h"

#include "common/FileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace orma {

namespace {

FileError fileError(const QString& path, const LangText& reason) {
    return FileError::at(QDir::toNativeSeparators(path), 0, reason);
}

// The simulated disk of SimulatedFreeSpace; inactive when `active` is false.
struct Simulation {
    std::mutex lock;
    bool active = false;
    qint64 freeBytes = 0;
    QString fileName;

    bool limits(const QString& path) const {
        return active && (fileName.isEmpty() || QFileInfo(path).fileName() == fileName);
    }
};

Simulation& simulation() {
    static Simulation s;
    return s;
}

// How many of `wanted` bytes for `path` the simulated disk takes; all when it is inactive.
qint64 takeRoom(const QString& path, qint64 wanted) {
    Simulation& s = simulation();
    const std::lock_guard guard(s.lock);
    if (!s.limits(path))
        return wanted;
    const qint64 granted = std::clamp<qint64>(s.freeBytes, 0, wanted);
    s.freeBytes -= granted;
    return granted;
}

void giveBackRoom(const QString& path, qint64 bytes) {
    Simulation& s = simulation();
    const std::lock_guard guard(s.lock);
    if (s.limits(path))
        s.freeBytes += std::max<qint64>(bytes, 0);
}

// The held disk of HeldDiskWrites.
struct Hold {
    std::mutex lock;
    std::condition_variable changed;
    bool active = false;
    QString fileName;
    int waiting = 0;
};

Hold& hold() {
    static Hold h;
    return h;
}

void waitWhileHeld(const QString& path) {
    Hold& h = hold();
    std::unique_lock guard(h.lock);
    if (!h.active || QFileInfo(path).fileName() != h.fileName)
        return;
    ++h.waiting;
    h.changed.notify_all();
    h.changed.wait(guard, [&h] { return !h.active; });
    --h.waiting;
}

struct Written {
    qint64 bytes = 0;
    LangText failure; // empty when every byte was written
};

// Writes all of `data`. The device is unbuffered, so what write() answers is what the system
// took; after a short write the rest is tried again, which brings the system's reason.
Written writeAll(QFileDevice& file, const QString& path, const QByteArray& data) {
    Written w;
    const qint64 wanted = data.size();
    QString why;
    while (w.bytes < wanted) {
        const qint64 granted = takeRoom(path, wanted - w.bytes);
        if (granted == 0) {
            why = QString::fromLocal8Bit(std::strerror(ENOSPC));
            break;
        }
        const qint64 got = file.write(data.constData() + w.bytes, granted);
        giveBackRoom(path, granted - std::max<qint64>(got, 0));
        if (got <= 0) {
            why = file.errorString();
            break;
        }
        w.bytes += got;
    }
    if (w.bytes < wanted)
        w.failure = LangText(256, QStringLiteral("write failed: %1 (%2 of %3 bytes written)"),
                             {why, QString::number(w.bytes), QString::number(wanted)});
    return w;
}

bool syncToDisk(QFileDevice& file) {
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

LangText syncFailure(QFileDevice& file) {
    const int error = errno;
    const QString why = file.error() != QFileDevice::NoError
                            ? file.errorString()
                            : QString::fromLocal8Bit(std::strerror(error));
    return LangText(257, QStringLiteral("cannot be flushed to the disk: %1"), {why});
}

} // namespace

std::optional<FileError> DiskWrite::replace(const QString& path, const QByteArray& bytes) {
    waitWhileHeld(path);
    // The new file would take the place of a device or a pipe (as root even in /dev), and
    // a folder cannot be replaced at all.
    if (auto refused = FileKind::notAFile(path))
        return refused;
    const QFileInfo old(path);
    const qint64 oldBytes = old.isFile() ? old.size() : 0;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileError(
            path, LangText(258, QStringLiteral("cannot be written: %1"), {file.errorString()}));
    const Written w = writeAll(file, path, bytes);
    LangText failure = w.failure;
    if (failure.isEmpty() && !syncToDisk(file))
        failure = syncFailure(file);
    // The size on the disk, not the count of bytes handed over, decides.
    if (failure.isEmpty() && file.size() != bytes.size())
        failure = LangText(259, QStringLiteral("write failed: %1 of %2 bytes reached the disk"),
                           {QString::number(file.size()), QString::number(bytes.size())});
    if (!failure.isEmpty()) {
        file.cancelWriting();
        giveBackRoom(path, w.bytes);
        return fileError(path, failure);
    }
    if (!file.commit()) {
        giveBackRoom(path, w.bytes);
        return fileError(
            path, LangText(260, QStringLiteral("cannot be saved: %1"), {file.errorString()}));
    }
    giveBackRoom(path, oldBytes);
    return std::nullopt;
}

std::optional<FileError> DiskWrite::append(const QString& path, const QByteArray& bytes) {
    waitWhileHeld(path);
    // Opening a pipe for writing waits for a reader; a device would take the bytes and lose them.
    if (auto refused = FileKind::notAFile(path))
        return refused;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fileError(
            path, LangText(253, QStringLiteral("cannot be opened: %1"), {file.errorString()}));
    const qint64 before = file.size();
    const Written w = writeAll(file, path, bytes);
    LangText failure = w.failure;
    if (failure.isEmpty() && !syncToDisk(file))
        failure = syncFailure(file);
    if (failure.isEmpty() && file.size() != before + bytes.size())
        failure = LangText(259, QStringLiteral("write failed: %1 of %2 bytes reached the disk"),
                           {QString::number(file.size() - before), QString::number(bytes.size())});
    if (failure.isEmpty())
        return std::nullopt;
    // A part of a line would be read as a damaged sample; the file keeps what it held.
    if (file.resize(before))
        giveBackRoom(path, w.bytes);
    else
        failure = LangText(261, QStringLiteral("%1; the file could not be cut back to %2 bytes"),
                           {failure, QString::number(before)});
    return fileError(path, failure);
}

std::optional<FileError> DiskWrite::overwrite(const QString& path, qint64 expectedSize,
                                              qint64 offset, const QByteArray& bytes) {
    waitWhileHeld(path);
    if (auto refused = FileKind::notAFile(path))
        return refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fileError(
            path, LangText(253, QStringLiteral("cannot be opened: %1"), {file.errorString()}));
    const qint64 size = file.size();
    if (size != expectedSize || offset < 0 || offset + bytes.size() > size)
        return fileError(path, LangText(259,
                                        QStringLiteral("write failed: %1 of %2 bytes "
                                                       "reached the disk"),
                                        {QString::number(size), QString::number(expectedSize)}));
    // In place the disk needs no more room: nothing is taken from a simulated one.
    qint64 done = 0;
    while (done < bytes.size()) {
        if (!file.seek(offset + done))
            break;
        const qint64 got = file.write(bytes.constData() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += got;
    }
    if (done < bytes.size())
        return fileError(path, LangText(256,
                                        QStringLiteral("write failed: %1 (%2 of %3 bytes "
                                                       "written)"),
                                        {file.errorString(), QString::number(done),
                                         QString::number(bytes.size())}));
    return std::nullopt;
}

SimulatedFreeSpace::SimulatedFreeSpace(qint64 freeBytes, const QString& fileName) {
    Simulation& s = simulation();
    const std::lock_guard guard(s.lock);
    s.active = true;
    s.freeBytes = freeBytes;
    s.fileName = fileName;
}

SimulatedFreeSpace::~SimulatedFreeSpace() {
    Simulation& s = simulation();
    const std::lock_guard guard(s.lock);
    s.active = false;
}

qint64 SimulatedFreeSpace::freeBytes() const {
    Simulation& s = simulation();
    const std::lock_guard guard(s.lock);
    return s.freeBytes;
}

HeldDiskWrites::HeldDiskWrites(const QString& fileName) {
    Hold& h = hold();
    const std::lock_guard guard(h.lock);
    h.active = true;
    h.fileName = fileName;
}

HeldDiskWrites::~HeldDiskWrites() {
    release();
}

bool HeldDiskWrites::waitUntilHeld(int ms) const {
    Hold& h = hold();
    std::unique_lock guard(h.lock);
    return h.changed.wait_for(guard, std::chrono::milliseconds(ms), [&h] { return h.waiting > 0; });
}

void HeldDiskWrites::release() {
    Hold& h = hold();
    {
        const std::lock_guard guard(h.lock);
        h.active = false;
    }
    h.changed.notify_all();
}

} // namespace orma
