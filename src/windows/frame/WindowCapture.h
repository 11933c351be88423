#pragma once

#include <QImage>

class QWidget;

namespace orma {

// A bitmap of the content box as the user sees it, 4 pixels less high than the box, put on the
// clipboard in place of whatever it held. The widget renders itself, so the capture works when
// the window is covered or no screen is attached.
QImage CopyBoxToClipboard(QWidget* box);
// The same bitmap, the clipboard left as it is.
QImage CaptureBox(QWidget* box);

// The same for a whole window, nothing left off.
QImage CopyFormToClipboard(QWidget* window);

} // namespace orma
