#include "tool/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace orma {

namespace {

constexpr int OutputHandle = 1;

// Closing is the last moment a file system can report that written bytes did not arrive.
bool closeHandle() {
#if defined(Q_OS_UNIX)
    return ::close(OutputHandle) == 0 || errno == EBADF;
#elif defined(Q_OS_WIN)
    return ::_close(OutputHandle) == 0 || errno == EBADF;
#else
    return true;
#endif
}

} // namespace

StandardOutput::StandardOutput() {
    // Unbuffered below the stream, so each write the stream makes meets the system at once
    // and its failure is the file's error. A handle that is not open fails the first write.
    file_.open(OutputHandle, QIODevice::WriteOnly | QIODevice::Unbuffered,
               QFileDevice::DontCloseHandle);
    stream_.setDevice(&file_);
}

int StandardOutput::finish(int code, QTextStream& err, const QString& program) {
    stream_.flush();
    QString failure;
    if (stream_.status() != QTextStream::Ok)
        failure = file_.isOpen() ? file_.errorString() : QStringLiteral("not open");
    file_.close();
    // Whatever went through stdio instead (Qt's own notes, say) is flushed and closed too.
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int flushError = errno;
    if (failure.isEmpty() && !flushed)
        failure = QString::fromLocal8Bit(std::strerror(flushError));
    if (!closeHandle() && failure.isEmpty())
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure.isEmpty())
        return code;
    err << program << ": standard output: write failed: " << failure << Qt::endl;
    return code == 0 ? 1 : code;
}

} // namespace orma
