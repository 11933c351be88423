#pragma once

#include "base/RecordingSample.h"
#include "common/LangText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orma {

class SampleBuffer;

// The sample lines of recording and buffer files, read and written at the byte level: a
// recording holds up to 120001 of them, and a QString per line would cost more than the work.
// A line holds the time in columns 1 to 14 and E, X, Y, Z from columns 15, 29, 43 and 57, 14
// columns each. A value may carry a decimal part after "." or "," (files of either decimal
// mode); it is rounded to a whole number, halves to the even neighbour.
class SampleLines {
public:
    struct Result {
        int count = 0;      // samples stored, into indexes 0 to count - 1
        int badLine = -1;   // line (0 = the first one parsed) that stopped the reading
        LangText problem;   // why it stopped there; empty when all wanted lines were read
        bool torn = false;  // that line is the last of the data and has no line end
        bool ended = false; // the data ended before the wanted lines were read
        qsizetype next = 0; // offset of the first line not read
    };

    // Reads up to `wanted` lines from `data`, starting at `offset`, into samples firstIndex,
    // firstIndex + 1, ... of `into`. Stops at the first line that is not a complete sample line.
    static Result parse(QByteArrayView data, qsizetype offset, int wanted, SampleBuffer& into,
                        int firstIndex = 0);

    // One line without its line end. Empty result: `out` holds the sample.
    static LangText parseLine(QByteArrayView line, RecordingSample& out);

    // Appends the sample's line with CR LF, exactly as RecordingFormat::sampleLine writes it.
    static void append(QByteArray& out, const RecordingSample& sample);
};

} // namespace orma
