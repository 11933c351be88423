/*
 * Builds recording files from literal text for tests of the readers. Header lines and sample lines
 * are made as string lists, joined by crlf into Cp1252 bytes and then put on disk with writeFile.
 * The helpers share no state, so a test can alter or cut the lines at any step in between.
 */
#pragma once

#include "FakeMainFrame.h"
#include "common/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTime>
#include <cstdlib>

namespace orma::test {

// Recording files written out literally, as ORMA writes them in German, so that the readers
// are checked against the format itself and not against the program's own writer.
inline QString zone(const QString& text) {
    // leftJustified pads but does not cut, so a text longer than 14 characters would push the
    // following columns to the right.
    return text.leftJustified(14, QLatin1Char(' '));
}

// The sign always has its own place: 5 becomes " 5 " and -5 becomes "-5 ".
inline QString numberField(int v) {
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(v)) +
           QLatin1Char(' ');
}

inline QString sampleText(const QTime& t, int e, int x, int y, int z) {
    // The last column stays unpadded, so a line ends with the single blank of numberField.
    return zone(t.toString(QStringLiteral("HH:mm:ss"))) + zone(numberField(e)) +
           zone(numberField(x)) + zone(numberField(y)) + numberField(z);
}

// The defaults fit together: a duration of 00:02:00 is 120 seconds, the last index. A test changes
// only the fields it cares about.
struct HeaderText {
    QString start = QStringLiteral("05.03.2024 10:11:13");
    QString elapsed = QStringLiteral("00:02:00");
    QString operatorName = QStringLiteral("Jörg");
    QString location = QStringLiteral("Halle 3");
    QString comment = QStringLiteral("Trafo Süd");
    QString range = QStringLiteral("2000 nT");
    QString filter = QStringLiteral("BP 16.7 Hz");
    // The blanks belong to the value, because headerText puts none after the colon of these two
    // lines.
    QString last = QStringLiteral(" 120 ");
    QString capacity = QStringLiteral(" 60 ");
};

inline const QString& columnHeads() {
    static const QString heads =
        QStringLiteral("Uhrzeit       Ersatz [nT]   X [nT]        Y [nT]        Z [nT]");
    return heads;
}

// Gives 15 lines in a fixed order, the column heads last, so samples can be appended directly.
inline QStringList headerText(const HeaderText& h = {}) {
    const QString blanks(18, QLatin1Char(' '));
    return {QStringLiteral("Titel       :\tMagnetische Flussdichte B in nT"),
            QStringLiteral("Beginn      :\t") + h.start,
            QStringLiteral("Dauer       :\t") + h.elapsed,
            QStringLiteral("Bearbeiter  :\t") + h.operatorName,
            QStringLiteral("Ort         :\t") + h.location,
            QStringLiteral("Kommentar   :\t") + h.comment,
            QStringLiteral("-------------"),
            QStringLiteral("Messbereich\t") + h.range,
            QStringLiteral("Messfilter\t") + h.filter,
            QStringLiteral("-------------"),
            blanks,
            QStringLiteral("Letzter Index  :") + h.last,
            QStringLiteral("Diagrammbreite :") + h.capacity,
            blanks,
            columnHeads()};
}

// Samples 0 to count - 1, one second apart from 10:11:13, with values that differ per sample.
inline QStringList sampleTexts(int count, const QTime& from = QTime(10, 11, 13)) {
    // Sample 8, for example, is at 10:11:21 with 1008, -476, 16 and -1.
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << sampleText(from.addSecs(i), 1000 + i, -500 + 3 * i, 2 * i, -(i % 7));
    return lines;
}

// The last line gets its CR LF too.
inline QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += Cp1252::encode(l) + "\r\n";
    return out;
}

// Returns the path on success and an empty string when opening or writing fails.
inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A file that cannot be opened and an empty file both give an empty result.
inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace orma::test
