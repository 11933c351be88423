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

// Makes the built-in fonts known to Qt, once; false when one of them could not be used. This
// runs by itself when a GUI application starts, which also makes the sans face the application
// font, so no window, picture or test depends on what a machine happens to have installed.
bool registerDesignFonts();

} // namespace orma
