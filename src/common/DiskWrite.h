#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace orma {

// The one place where ORMA's files reach the disk. A write is done only when every byte is
// on the disk: each write, the flush and the sync are checked, so a full disk is reported
// with the file's name and never taken for success.
class DiskWrite {
public:
    // Replaces the file by `bytes`: they go to a new file in the same folder, which takes the
    // old one's place only once it is complete and synced. A failure leaves the old file as
    // it was.
    static std::optional<FileError> replace(const QString& path, const QByteArray& bytes);

    // Appends `bytes` and syncs them. A failure cuts the file back to its size before, so it
    // never ends in a part of what was to be appended.
    static std::optional<FileError> append(const QString& path, const QByteArray& bytes);

    // Writes `bytes` over the file's own from `offset` on, when the file still has
    // `expectedSize` bytes, without syncing: for figures that change every second and that a
    // reader can do without after a power cut, in a file synced whenever anything else in it
    // changed. The file keeps its size; a file of another size is left alone and reported.
    static std::optional<FileError> overwrite(const QString& path, qint64 expectedSize,
                                              qint64 offset, const QByteArray& bytes);
};

// For tests: while one lives, the writes above act as on a disk with `freeBytes` free; a
// write beyond it is cut short and fails as the disk would ("No space left on device").
// With a file name given, only files of that name are limited. A replaced file's old bytes
// come free once it is gone, as they do on the disk.
class SimulatedFreeSpace {
public:
    explicit SimulatedFreeSpace(qint64 freeBytes, const QString& fileName = QString());
    ~SimulatedFreeSpace();
    SimulatedFreeSpace(const SimulatedFreeSpace&) = delete;
    SimulatedFreeSpace& operator=(const SimulatedFreeSpace&) = delete;

    qint64 freeBytes() const;
};

// For tests: while one lives, the writes above to files of `fileName` wait before their first
// byte until release(), as on a disk that does not answer; the writer's thread is held, never
// the test's. Destroyed, it releases them.
class HeldDiskWrites {
public:
    explicit HeldDiskWrites(const QString& fileName);
    ~HeldDiskWrites();
    HeldDiskWrites(const HeldDiskWrites&) = delete;
    HeldDiskWrites& operator=(const HeldDiskWrites&) = delete;

    // Waits up to `ms` until a write is held; false when none came.
    bool waitUntilHeld(int ms) const;
    void release();
};

} // namespace orma
