#pragma once

#include "common/LangText.h"

#include <QString>
#include <array>

namespace orma {

class DurIraLink;

// The one-press check of the path PC - DUR-Ira - probe. The outcome is decided on the reply to
// the filter command alone; the x, y, z replies are only shown.
class ConnectionTest {
public:
    enum class Outcome {
        Demo,      // nothing sent; the Demo texts are shown
        NoUnit,    // no reply at all: cable, unit or USB
        NoProbe,   // the unit answers "D": the probe behind it is missing
        Connected, // the unit and the probe answer
        Unclear,   // another first character: the previous message stays
    };

    struct Result {
        Outcome outcome = Outcome::Unclear;
        // Text1(0): the filter reply up to its first zero character; Text1(1..3): x, y, z.
        std::array<QString, 4> texts;
        // Which of texts 1..3 were written; a test that stops early leaves them untouched.
        bool valuesWritten = false;
        LangText unitError; // why the unit could not be reached, when it could not
    };

    // Runs the test's exchanges over the link. In Demo nothing is sent.
    static Result run(DurIraLink& link, bool demo);

    // The value field of a test read reply: the characters from position 4 up to the first CR;
    // the whole reply when there is no CR at position 4 or later.
    static QString valueText(const QString& reply);

    // The user's message for an outcome. Empty for Demo and Unclear.
    static LangText message(Outcome outcome);
};

} // namespace orma
