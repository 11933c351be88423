#include "recording/PieceReader.h"

#include "recording/ByteFile.h"

#include <cstring>

namespace orma {

std::optional<FileError> PieceReader::open(const QString& path, qint64 maxBytes,
                                           qint64 pieceBytes) {
    path_ = path;
    maxBytes_ = maxBytes;
    pieceBytes_ = std::max<qint64>(pieceBytes, 1);
    total_ = 0;
    atEnd_ = false;
    held_.clear();
    searched_ = 0;
    complete_ = 0;
    counted_ = 0;
    lineEnds_ = 0;
    held_.reserve(pieceBytes_ * 2);
    error_ = ByteFile::open(path, maxBytes, file_);
    if (error_)
        atEnd_ = true;
    return error_;
}

bool PieceReader::readMore() {
    if (atEnd_)
        return false;
    const qsizetype old = held_.size();
    // Doubled when a long line needs more, so that growing stays linear.
    if (held_.capacity() < old + pieceBytes_)
        held_.reserve(std::max<qsizetype>(2 * held_.capacity(), old + pieceBytes_));
    held_.resize(old + pieceBytes_);
    const qint64 got = file_.read(held_.data() + old, pieceBytes_);
    held_.resize(old + std::max<qint64>(got, 0));
    if (got < 0 || file_.error() != QFileDevice::NoError) {
        error_ = ByteFile::readFailed(path_, file_);
        atEnd_ = true;
        return false;
    }
    total_ += got;
    if (total_ > maxBytes_) {
        error_ = ByteFile::tooLarge(path_, maxBytes_);
        atEnd_ = true;
        return false;
    }
    if (got == 0) {
        atEnd_ = true;
        return false;
    }
    return true;
}

qsizetype PieceReader::completeLines() {
    if (atEnd_)
        return held_.size();
    // Only the bytes not searched before: a line of megabytes must not be searched again for
    // every piece it spans.
    const qsizetype lastFeed = QByteArrayView(held_).sliced(searched_).lastIndexOf('\n');
    if (lastFeed >= 0)
        complete_ = searched_ + lastFeed + 1;
    searched_ = held_.size();
    return complete_;
}

bool PieceReader::holdsLineEnds(int n) {
    const char* const data = held_.constData();
    const char* const end = data + held_.size();
    const char* p = data + counted_;
    while (lineEnds_ < n && p < end) {
        const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!feed) {
            p = end;
            break;
        }
        ++lineEnds_;
        p = static_cast<const char*>(feed) + 1;
    }
    counted_ = p - data;
    return lineEnds_ >= n;
}

void PieceReader::consume(qsizetype n) {
    n = std::clamp<qsizetype>(n, 0, held_.size());
    // What is left is less than a line: moving it to the front costs nothing, and the memory
    // stays, so every piece lands in pages touched before.
    char* data = held_.data();
    std::memmove(data, data + n, static_cast<std::size_t>(held_.size() - n));
    held_.resize(held_.size() - n);
    searched_ = std::max<qsizetype>(searched_ - n, 0);
    counted_ = std::max<qsizetype>(counted_ - n, 0);
    complete_ = std::max<qsizetype>(complete_ - n, 0);
}

} // namespace orma
