#include "windows/frame/WindowCapture.h"

#include "windows/frame/DesignScale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

namespace orma {

namespace {

// The box's lowest 4 pixels are left off, as every copy of ORMA has done; the outline shown
// while copying ends there.
constexpr int BoxBottomLeftOff = 4;

QImage toClipboard(const QPixmap& pixmap) {
    QImage image = pixmap.toImage();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
    return image;
}

QPixmap grabBox(QWidget* box) {
    const DesignScale::AtDesign atDesign(box);
    const QRect area(0, 0, box->width(), qMax(0, box->height() - BoxBottomLeftOff));
    return box->grab(area);
}

} // namespace

QImage CopyBoxToClipboard(QWidget* box) {
    if (!box)
        return {};
    return toClipboard(grabBox(box));
}

QImage CaptureBox(QWidget* box) {
    if (!box)
        return {};
    return grabBox(box).toImage();
}

QImage CopyFormToClipboard(QWidget* window) {
    if (!window)
        return {};
    const DesignScale::AtDesign atDesign(window);
    return toClipboard(window->grab(window->rect()));
}

} // namespace orma
