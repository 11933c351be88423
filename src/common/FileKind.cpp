/*
 * Tells what a path names and lets only a regular file through to be read. Each kind comes from
 * the system's mode bits or from Qt, and one table turns a kind into the reason for refusing it.
 * Opening for reading checks twice, by path before the open and by descriptor after it, because
 * the path may name something else by then. Paths built into the program skip the system calls and
 * go through Qt alone.
 */
#include "common/FileKind.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orma {

namespace {

FileError fileError(const QString& path, const LangText& reason) {
    return FileError::at(QDir::toNativeSeparators(path), 0, reason);
}

#ifdef Q_OS_UNIX
FileKind::Kind kindOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::Kind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Kind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Kind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Kind::Device;
    if (S_ISSOCK(mode))
        return FileKind::Kind::Socket;
    return FileKind::Kind::Other;
}
#endif

// Missing yields no reason, just as Regular does, so a caller that needs the file to exist must
// test for Missing first, as openForReading does.
std::optional<LangText> refusal(FileKind::Kind kind) {
    switch (kind) {
    case FileKind::Kind::Missing:
    case FileKind::Kind::Regular:
        return std::nullopt;
    case FileKind::Kind::Folder:
        return LangText(262, QStringLiteral("is a folder, not a file"));
    case FileKind::Kind::Pipe:
        return LangText(781, QStringLiteral("is a pipe (FIFO), not a file"));
    case FileKind::Kind::Device:
        return LangText(782, QStringLiteral("is a device, not a file"));
    case FileKind::Kind::Socket:
        return LangText(783, QStringLiteral("is a socket, not a file"));
    case FileKind::Kind::Other:
        break;
    }
    return LangText(784, QStringLiteral("is not a regular file"));
}

// Files built into the program (its language files) are no path on the disk; Qt reads them.
bool isResource(const QString& path) {
    return path.startsWith(QLatin1Char(':')) ||
           path.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

FileKind::Kind kindByQt(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Kind::Missing;
    if (info.isDir())
        return FileKind::Kind::Folder;
    return info.isFile() ? FileKind::Kind::Regular : FileKind::Kind::Other;
}

} // namespace

FileKind::Kind FileKind::of(const QString& path) {
    if (path.isEmpty())
        return Kind::Missing;
    if (isResource(path))
        return kindByQt(path);
#ifdef Q_OS_UNIX
    struct stat info {};
    // ENOTDIR means that an earlier part of the path is no folder, as in "a.txt/b" where a.txt is
    // a file, so nothing can exist there. Other failures, such as a folder that may not be
    // searched, give Other: the path is then refused and not taken for free.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    return kindOfMode(info.st_mode);
#else
    return kindByQt(path);
#endif
}

std::optional<FileError> FileKind::notAFile(const QString& path) {
    if (const auto why = refusal(of(path)))
        return fileError(path, *why);
    return std::nullopt;
}

std::optional<FileError> FileKind::openForReading(const QString& path, QFile& file) {
    const Kind kind = of(path);
    if (kind == Kind::Missing)
        return fileError(path, LangText(252, QStringLiteral("file not found")));
    if (const auto why = refusal(kind))
        return fileError(path, *why);
    const auto cannotOpen = [&path](const QString& why) {
        return fileError(path, LangText(253, QStringLiteral("cannot be opened: %1"), {why}));
    };
    // The system's open() knows no such paths, so QFile opens them by name.
    if (isResource(path)) {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return cannotOpen(file.errorString());
        return std::nullopt;
    }
#ifdef Q_OS_UNIX
    // Without O_NONBLOCK a pipe put in the file's place after the look above would hold the
    // open until a writer came.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return cannotOpen(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    // fstat() asks about the open descriptor, which stays the same file even if the path is
    // replaced meanwhile.
    const Kind opened = ::fstat(fd, &info) == 0 ? kindOfMode(info.st_mode) : Kind::Other;
    if (opened != Kind::Regular) {
        ::close(fd);
        // The dereference needs a reason to be there: `opened` is neither Regular nor Missing
        // here, since kindOfMode never gives Missing and a failed fstat() gives Other.
        return fileError(path, *refusal(opened));
    }
    // Reads of a regular file never wait; the flag would only confuse what follows.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Opening by descriptor sets no name, so it is set first for later users of `file`.
    file.setFileName(path);
    // On success the QFile owns the descriptor and closes it with itself; on failure it is still
    // ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpen(file.errorString());
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(file.errorString());
#endif
    return std::nullopt;
}

bool FileKind::same(const QString& a, const QString& b) {
#ifdef Q_OS_UNIX
    struct stat first {};
    struct stat second {};
    // An inode number is unique only within its device, so both numbers must agree.
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#else
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // A path that does not exist has an empty canonical form; without this test two missing files
    // would count as the same.
    return !canonical.isEmpty() &&
           canonical.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

} // namespace orma
