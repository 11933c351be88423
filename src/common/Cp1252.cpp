#include "common/Cp1252.h"

#include <array>

namespace orma::Cp1252 {

namespace {

// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined (kept as C1 controls).
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString decode(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && HighTable[b - 0x80] != 0)
            c = HighTable[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

QByteArray encode(const QString& text) {
    QByteArray out;
    out.resize(text.size());
    char* dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        unsigned char b = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            b = static_cast<unsigned char>(c);
        } else if (c >= 0x80 && c <= 0x9F) {
            // An undefined C1 byte read from a file goes back out unchanged.
            if (HighTable[c - 0x80] == 0)
                b = static_cast<unsigned char>(c);
        } else {
            for (std::size_t k = 0; k < HighTable.size(); ++k) {
                if (HighTable[k] == c && c != 0) {
                    b = static_cast<unsigned char>(0x80 + k);
                    break;
                }
            }
        }
        dst[i] = static_cast<char>(b);
    }
    return out;
}

QStringList unstorable(const QString& text) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text[i]);
        // A character beyond the first plane is two code units and shown as one.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character += text[++i];
        const bool storable =
            character.size() == 1 && (character[0] == QLatin1Char('?') || encode(character) != "?");
        if (!storable && !found.contains(character))
            found << character;
    }
    return found;
}

} // namespace orma::Cp1252
