#pragma once

#include "common/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <optional>

namespace orma {

// A file read piece by piece, holding only what is not used yet: a whole 9 MB recording in
// fresh memory costs more in page faults than reading and parsing it.
class PieceReader {
public:
    static constexpr qint64 DefaultPieceBytes = 64 * 1024;

    // The checks of ByteFile::open; empty when the file is open.
    std::optional<FileError> open(const QString& path, qint64 maxBytes,
                                  qint64 pieceBytes = DefaultPieceBytes);
    // Appends the next piece to the held bytes. False at the end of the file or on an error
    // (error() says which).
    bool readMore();
    bool atEnd() const { return atEnd_; }
    const std::optional<FileError>& error() const { return error_; }

    QByteArrayView held() const { return QByteArrayView(held_.constData(), held_.size()); }
    // The held bytes up to and with the last line feed; all of them at the end of the file.
    qsizetype completeLines();
    // Whether `n` line feeds have been read. Counted on demand in the held bytes, each byte
    // once and only up to the n-th feed, so it is asked before anything is consumed: the count
    // serves the header alone, and counting every piece cost a third of reading a recording.
    bool holdsLineEnds(int n);
    // Drops the first `n` held bytes, which have been used.
    void consume(qsizetype n);

private:
    QString path_;
    QFile file_;
    qint64 maxBytes_ = 0;
    qint64 pieceBytes_ = DefaultPieceBytes;
    qint64 total_ = 0;
    bool atEnd_ = false;
    QByteArray held_;
    qsizetype searched_ = 0; // held bytes searched for a line feed
    qsizetype complete_ = 0; // held bytes up to and with the last line feed found
    qsizetype counted_ = 0;  // held bytes counted for line feeds
    int lineEnds_ = 0;
    std::optional<FileError> error_;
};

} // namespace orma
