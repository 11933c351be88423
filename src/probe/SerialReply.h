#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orma {

// One reply of the probe on the serial line as it arrives in chunks: it is complete with the
// first "?", and every character received gets its line in the diagnosis window's log.
class SerialReply {
public:
    // Takes one chunk as read from the port and returns the log lines of its characters. The
    // characters after a "?" in the same chunk belong to the reply and are logged too.
    QStringList addChunk(const QByteArray& chunk);

    bool isComplete() const { return complete_; }
    int characterCount() const { return static_cast<int>(bytes_.size()); }
    const QByteArray& bytes() const { return bytes_; }
    // The reply as text; the probe speaks 8-bit characters.
    QString text() const { return QString::fromLatin1(bytes_); }

    // "n:" followed by 7 blanks for n up to 9 and by 5 blanks from 10 on, then the character's
    // code, "#   ", the character itself and "<<".
    static QString logLine(int number, unsigned char character);
    // The last line of the chunk-length column: "<< value >>".
    static QString valueLine(qint32 value);

private:
    QByteArray bytes_;
    bool complete_ = false;
};

} // namespace orma
