/*
 * Stores the bytes of a reply and formats a log line for each; the numbering runs on across chunks
 * because it comes from the total stored so far.
 */
#include "probe/SerialReply.h"

namespace orma {

QStringList SerialReply::addChunk(const QByteArray& chunk) {
    QStringList lines;
    lines.reserve(chunk.size());
    for (const char c : chunk) {
        bytes_.append(c);
        const auto code = static_cast<unsigned char>(c);
        lines.append(logLine(characterCount(), code));
        if (c == '?')
            complete_ = true;
    }
    return lines;
}

// Number 3 with the character "A" gives "3:       65#   A<<".
QString SerialReply::logLine(int number, unsigned char character) {
    const QLatin1String gap = number < 10 ? QLatin1String(":       ") : QLatin1String(":     ");
    return QString::number(number) + gap + QString::number(character) + QLatin1String("#   ") +
           QChar(static_cast<char16_t>(character)) + QLatin1String("<<");
}

QString SerialReply::valueLine(qint32 value) {
    return QLatin1String("<< ") + QString::number(value) + QLatin1String(" >>");
}

} // namespace orma
