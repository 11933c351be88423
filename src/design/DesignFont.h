#pragma once

#include <QFont>
#include <QString>

namespace orma {

// The typefaces ORMA is designed in, built into the program: Sans stands for Arial and MS Sans
// Serif (Liberation Sans has their widths), Mono for Courier New (Liberation Mono). A character
// they lack is drawn from the built-in DejaVu Sans. Every window, printout, picture and report
// takes its fonts here and nowhere else.
enum class DesignFace { Sans, Mono };

QFont designFont(qreal pointSize, bool bold = false);
QFont designFont(DesignFace face, qreal pointSize, bool bold = false);

// The family a face is drawn in, and the one behind it for characters it lacks.
QString designFamily(DesignFace face);
QString fallbackFamily();

// The size of text that no window sizes itself: menus, buttons, lists, message boxes.
constexpr qreal ApplicationPointSize = 9.0;

// Whether a built-in font draws `character` in `face`: the face itself or the fallback behind it.
// Decided on the fonts the program brings, so the answer is the same on every machine.
bool designFontsCover(char32_t character, DesignFace face = DesignFace::Sans, bool bold = false);

// `text` as the built-in fonts can draw it: a character none of them has is written as its code
// ("[U+1F600]") instead of showing as an empty box or not at all; a broken UTF-16 half becomes
// U+FFFD, a tab a blank. Line ends, marks that steer the writing direction and other characters
// that are never drawn stay as they are.
QString drawableText(const QString& text, DesignFace face = DesignFace::Sans, bool bold = false);

// Makes the built-in fonts known to Qt, once; false when one of them could not be used. This
// runs by itself when a GUI application starts, which also makes the sans face the application
// font, so no window, picture or test depends on what a machine happens to have installed.
bool registerDesignFonts();

} // namespace orma
