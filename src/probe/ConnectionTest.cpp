/*
 * Checks in one pass whether the unit and the probe behind it answer, and picks the message for
 * the user. A run opens the link, sends a range and a filter command, judges the first character
 * of the last good reply, and reads the three axes unless that character shows a missing unit or
 * probe. One buffer carries the reply from step to step, so the order of the exchanges decides
 * what is judged.
 */
#include "probe/ConnectionTest.h"

#include "probe/DurIraLink.h"
#include "probe/DurIraReports.h"

namespace orma {

namespace {

// What a text box shows of a reply: the characters before the first zero character.
QString upToZero(const QString& reply) {
    const qsizetype zero = reply.indexOf(QChar(0));
    return zero < 0 ? reply : reply.left(zero);
}

} // namespace

QString ConnectionTest::valueText(const QString& reply) {
    const qsizetype cr = reply.indexOf(QLatin1Char('\r')); // 0-based; the 1-based p is cr + 1
    // Also catches the -1 for a reply without CR. For "MMX1234" and a CR, cr is 7 and the four
    // characters from index 3 are returned; a CR at index 3 gives an empty text.
    if (cr < 3)
        return reply;
    return reply.mid(3, cr - 3);
}

ConnectionTest::Result ConnectionTest::run(DurIraLink& link, bool demo) {
    Result result;
    if (demo) {
        result.outcome = Outcome::Demo;
        return result;
    }
    result.unitError = link.ensureOpen();

    // A failed exchange leaves the buffer as it was: zeros until the first good reply.
    QString buffer(8, QChar(0));
    // The filter command goes last so that its reply overwrites the range reply and is the one
    // judged when both succeed. Of several errors the first is kept.
    for (const auto& report : {DurIraReports::testRange, DurIraReports::testFilter}) {
        const auto reply = link.exchange(report);
        if (reply.ok())
            buffer = reply.reply;
        else if (result.unitError.isEmpty())
            result.unitError = reply.error;
    }
    result.texts[0] = upToZero(buffer);
    if (result.texts[0].isEmpty()) {
        result.outcome = Outcome::NoUnit;
        return result;
    }
    if (result.texts[0].startsWith(QLatin1Char('D'))) {
        result.outcome = Outcome::NoProbe;
        return result;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const auto reply = link.exchange(DurIraReports::testRead[static_cast<std::size_t>(axis)]);
        if (reply.ok())
            buffer = reply.reply;
        result.texts[static_cast<std::size_t>(axis + 1)] = valueText(upToZero(buffer));
    }
    result.valuesWritten = true;
    // A unit that got this far has answered, so an error kept from opening or from one of the
    // first two exchanges no longer applies.
    result.unitError = {};
    result.outcome =
        result.texts[0].startsWith(QLatin1Char('M')) ? Outcome::Connected : Outcome::Unclear;
    return result;
}

LangText ConnectionTest::message(Outcome outcome) {
    switch (outcome) {
    case Outcome::NoUnit:
        return LangText(346, QStringLiteral("No connection to the DUR-Ira. Please check the cable "
                                            "and connectors and restart ORMA!"));
    case Outcome::NoProbe:
        return LangText(347, QStringLiteral("No connection between PC, DUR-Ira and the "
                                            "magnetic-field sensor. Please check the cable and "
                                            "connectors!"));
    case Outcome::Connected:
        return LangText(348, QStringLiteral("Connected to the magnetic-field sensor! Measurements "
                                            "are possible!"));
    case Outcome::Demo:
    case Outcome::Unclear:
        break;
    }
    return {};
}

} // namespace orma
