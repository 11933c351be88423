#include "windows/main/StatusPanel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace orma {

namespace {

// Room either side of the text inside the frame, as a label leaves it.
constexpr int TextPadding = 2;

} // namespace

StatusPanel::StatusPanel(const QString& text, Overflow overflow, QWidget* parent)
    : QFrame(parent), text_(text), overflow_(overflow) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    widestText_ = fontMetrics().horizontalAdvance(text_);
}

void StatusPanel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    if (overflow_ == Overflow::Grow) {
        const int width = fontMetrics().horizontalAdvance(text_);
        if (width > widestText_) {
            widestText_ = width;
            updateGeometry();
        }
    }
    update(contentsRect());
}

void StatusPanel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

int StatusPanel::textRoom() const {
    return contentsRect().width() - 2 * TextPadding;
}

QString StatusPanel::shownText() const {
    return overflow_ == Overflow::Elide
               ? fontMetrics().elidedText(text_, Qt::ElideRight, textRoom())
               : text_;
}

QSize StatusPanel::sizeHint() const {
    const int frame = 2 * frameWidth();
    const int height = fontMetrics().height() + frame;
    if (overflow_ == Overflow::Elide)
        return {minimumWidth(), height};
    return {std::max(minimumWidth(), widestText_ + 2 * TextPadding + frame), height};
}

QSize StatusPanel::minimumSizeHint() const {
    // Elided, any width will do; grown, the widest text keeps its room.
    return overflow_ == Overflow::Elide ? QSize(minimumWidth(), sizeHint().height()) : sizeHint();
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(contentsRect().adjusted(TextPadding, 0, -TextPadding, 0),
               int(alignment_) | Qt::TextSingleLine, shownText());
}

bool StatusPanel::event(QEvent* e) {
    // A shortened text shows in full under the pointer.
    if (e->type() == QEvent::ToolTip && shownText() != text_) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text_, this);
        return true;
    }
    return QFrame::event(e);
}

void StatusPanel::changeEvent(QEvent* e) {
    // Another font (a scale or language change) measures the texts anew.
    if (e->type() == QEvent::FontChange) {
        widestText_ = fontMetrics().horizontalAdvance(text_);
        updateGeometry();
    }
    QFrame::changeEvent(e);
}

} // namespace orma
