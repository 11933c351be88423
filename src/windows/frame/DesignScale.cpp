/*
 * Keeps, for each widget of a window, the geometry and font it was designed with beside those last
 * shown, and turns the first into the second through one factor. setFactor walks the tree with
 * syncTree, while the event filter reacts to single changes; both end in sync, which first takes
 * over what the window's code has changed and then applies the scale. The static queries find the
 * scaler by walking up from a widget. Everything shares the designs_ table, and busy_ keeps the
 * changes made by sync from being read as new design.
 */
#include "windows/frame/DesignScale.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>
#include <cmath>

namespace orma {

namespace {

// The root carries its scaler under this dynamic property, which is how owning finds it from a
// descendant.
constexpr const char* ScaleProperty = "ormaDesignScale";

int rounded(qreal v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

DesignScale::DesignScale(QWidget* root) : QObject(root), root_(root) {
    root_->setProperty(ScaleProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    root_->installEventFilter(this);
}

// The property is looked at before the window test, so a root that is itself a window is still
// found. The walk ends there: a dialog opened from a scaled window is not part of it.
DesignScale* DesignScale::owning(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* s = qobject_cast<DesignScale*>(w->property(ScaleProperty).value<QObject*>()))
            return s;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

qreal DesignScale::of(const QWidget* widget) {
    const DesignScale* s = owning(widget);
    return s ? s->factor_ : 1.0;
}

// The result is relative to the parent, like geometry(). For a widget in a layout it is computed
// back: at factor 1.5, x 30 and width 150 give 20 and 100.
QRect DesignScale::designRect(const QWidget* widget) {
    DesignScale* s = owning(widget);
    if (!s)
        return widget->geometry();
    auto* w = const_cast<QWidget*>(widget);
    // A place set while the widget was hidden has not been seen yet.
    if (s->designs_.contains(w) || w == s->root_)
        s->sync(w);
    // Looked up only after sync, which may have just entered the root into the table.
    const auto it = s->designs_.constFind(w);
    // Not scaled yet: where the window's code put it.
    if (it == s->designs_.constEnd())
        return widget->geometry();
    if (it->placed || w == s->root_)
        return it->rect;
    // Placed by a layout at the shown size.
    const qreal f = s->factor_;
    return QRect(rounded(widget->x() / f), rounded(widget->y() / f), rounded(widget->width() / f),
                 rounded(widget->height() / f));
}

QRect DesignScale::designContentsRect(const QWidget* widget) {
    const QMargins m = widget->contentsMargins();
    return QRect(QPoint(0, 0), designSize(widget)).marginsRemoved(m);
}

// Falls back to the label's own hint when no point size was recorded (a font set in pixels reports
// -1) or when the design font is the one shown.
QSize DesignScale::designSizeHint(const QLabel* label) {
    const DesignScale* s = owning(label);
    if (!s)
        return label->sizeHint();
    const auto it = s->designs_.constFind(const_cast<QLabel*>(label));
    if (it == s->designs_.constEnd() || it->pointSize <= 0 ||
        label->font().pointSizeF() == it->pointSize)
        return label->sizeHint();
    // The same label with the design font, never shown.
    QLabel probe;
    // The probe has no parent, so it belongs to no scaled window and its font stays at the design
    // size.
    QFont f = label->font();
    f.setPointSizeF(it->pointSize);
    probe.setFont(f);
    probe.setFrameStyle(label->frameStyle());
    probe.setContentsMargins(label->contentsMargins());
    probe.setMargin(label->margin());
    probe.setIndent(label->indent());
    probe.setAlignment(label->alignment());
    probe.setWordWrap(label->wordWrap());
    probe.setTextFormat(label->textFormat());
    probe.setText(label->text());
    return probe.sizeHint();
}

// The tighter direction decides: a design of 800 x 600 in 1000 x 700 gives 1.25 and 1.1667, hence
// 1.16. `smallest` wins even where the design then no longer fits.
qreal DesignScale::fitFactor(const QSize& available, const QSize& design, qreal smallest) {
    if (design.isEmpty() || available.isEmpty())
        return qMax(smallest, 1.0);
    const qreal fit = qMin(qreal(available.width()) / design.width(),
                           qreal(available.height()) / design.height());
    // The tiny addition keeps exact hundredths from falling a step: 920 / 800 is 1.15, but times
    // 100 it comes out just below 115 and would be floored to 114.
    const qreal stepped = std::floor(fit * 100.0 + 1e-9) / 100.0;
    return qMax(smallest, stepped);
}

DesignScale::AtDesign::AtDesign(const QWidget* widget) : scale_(owning(widget)) {
    if (scale_) {
        factor_ = scale_->factor_;
        floor_ = scale_->floor_;
        // Set before setFactor, because the sync of the root reads it to choose the plain design
        // size over extent(). The font floor goes to 0 as well, hence the saved copy.
        scale_->atDesign_ = true;
        scale_->setFactor(1.0);
    }
}

DesignScale::AtDesign::~AtDesign() {
    if (scale_) {
        // Cleared before the factor returns, so that the root's size again includes the children
        // hanging over its edges.
        scale_->atDesign_ = false;
        scale_->setFactor(factor_, floor_);
    }
}

qreal DesignScale::readablePointSize() {
    return qMin(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
}

// Works on design rectangles, whatever the current factor. In a window 300 high, a child at y 290
// with height 20 has its bottom at 309 and makes the extent 310 high.
QSize DesignScale::extent() const {
    const auto own = designs_.constFind(root_);
    if (own == designs_.constEnd())
        return root_->size();
    QRect area(QPoint(0, 0), own->rect.size());
    for (auto it = designs_.constBegin(); it != designs_.constEnd(); ++it)
        // The title bar is designed to run on past the right edge.
        if (it->placed && it.key()->parentWidget() == root_ && it->rect.width() < area.width()) {
            area.setBottom(qMax(area.bottom(), it->rect.bottom()));
            area.setRight(qMax(area.right(), it->rect.right()));
        }
    return area.size();
}

// A factor of zero or less is ignored together with its floor, since sizes are later divided by
// the factor.
void DesignScale::setFactor(qreal factor, qreal floorPointSize) {
    if (factor <= 0)
        return;
    floor_ = floorPointSize;
    // Parents are synced before their children, so without this pass a child that inherits its
    // font would be recorded with the size already scaled on its parent.
    if (designs_.isEmpty())
        syncTree(root_); // the design as built, at the factor it was built for
    factor_ = factor;
    syncTree(root_);
}

// At factor 1.25 a box at 2 with width 2 runs from 3 (2.5 rounded) to 5, where its neighbour at 4
// begins. A width scaled by itself would be 3 and overlap it by a pixel.
QRect DesignScale::scaled(const QRect& r) const {
    // Edges are scaled, not sizes, so that neighbours keep touching.
    const int left = rounded(r.left() * factor_);
    const int top = rounded(r.top() * factor_);
    // Left plus width is the true edge; QRect::right() lies one pixel before it.
    const int right = rounded((r.left() + r.width()) * factor_);
    const int bottom = rounded((r.top() + r.height()) * factor_);
    return QRect(left, top, right - left, bottom - top);
}

// `ratio` is the shown font size over the purely scaled one, and exceeds 1 when the floor holds
// the font up: 8 pt at factor 0.75 would be 6 pt, a floor of 9 makes the ratio 1.5.
QRect DesignScale::grown(const QWidget* widget, const QRect& box, qreal ratio) {
    if (ratio <= 1.0 + 1e-6)
        return box;
    // Only a box that shows text grows, and only as far as its text needs.
    const QFontMetricsF fm(widget->font());
    Qt::Alignment align = Qt::AlignCenter;
    QSizeF need;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return box;
        align = label->alignment();
        const QMargins m = label->contentsMargins();
        const qreal extraW = m.left() + m.right() + 2 * label->margin();
        const qreal extraH = m.top() + m.bottom() + 2 * label->margin();
        const int flags = int(align) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // Wrapped text is measured at the box's present inner width and so asks for more height;
        // other text gets practically unlimited width.
        const QRectF text =
            fm.boundingRect(QRectF(0, 0, label->wordWrap() ? box.width() - extraW : 1e6, 1e6),
                            flags, label->text().trimmed());
        need = QSizeF(text.width() + extraW, text.height() + extraH);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            return box;
        qreal widest = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            widest = qMax(widest, fm.horizontalAdvance(line));
        need = QSizeF(widest + 8, fm.height() * lines.size() + 4);
    } else {
        return box;
    }
    // The box never shrinks and grows at most by the ratio: 60 wide at ratio 1.5 becomes 75 for a
    // text needing 75, but 90 for one needing 120.
    const int width =
        qMax(box.width(), qMin(int(std::ceil(need.width())), rounded(box.width() * ratio)));
    const int height =
        qMax(box.height(), qMin(int(std::ceil(need.height())), rounded(box.height() * ratio)));
    // The edge the text is aligned to stays put and the growth goes the other way; a centred box
    // spreads to both sides.
    QRect r(box.topLeft(), QSize(width, height));
    if (align & Qt::AlignRight)
        r.moveRight(box.right());
    else if (align & Qt::AlignHCenter)
        r.moveLeft(box.left() - (width - box.width()) / 2);
    if (align & Qt::AlignBottom)
        r.moveBottom(box.bottom());
    else if (align & Qt::AlignVCenter)
        r.moveTop(box.top() - (height - box.height()) / 2);
    return r;
}

bool DesignScale::descends(const QWidget* widget) const {
    // Composite widgets place their own parts.
    return !(
        qobject_cast<const QAbstractScrollArea*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
        qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QTabWidget*>(widget));
}

void DesignScale::syncTree(QWidget* widget) {
    sync(widget);
    if (!descends(widget))
        return;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow())
            syncTree(w);
    }
    // The window's size depends on where its children are.
    if (widget == root_)
        sync(root_);
}

void DesignScale::sync(QWidget* widget) {
    // The setFont and setGeometry calls below send events that come back through eventFilter.
    // Returning here also keeps a nested call from inserting into designs_ while `d` refers to an
    // entry.
    if (busy_)
        return;
    busy_ = true;
    const bool known = designs_.contains(widget);
    Design& d = designs_[widget];
    if (!known) {
        widget->installEventFilter(this);
        // Entries are keyed by address, so a dead widget must leave the table: extent() follows
        // the keys, and a new widget could get the same address.
        connect(widget, &QObject::destroyed, this,
                [this](QObject* o) { designs_.remove(static_cast<QWidget*>(o)); });
        // Decided once, when the widget is first seen: a layout given to its parent later does not
        // change it.
        d.placed = widget != root_ && !(widget->parentWidget() && widget->parentWidget()->layout());
        d.rect = widget->geometry();
        d.shown = widget->geometry();
        d.pointSize = widget->font().pointSizeF();
        d.shownPointSize = d.pointSize;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            d.scaledContents = label->hasScaledContents();
    }
    if (d.placed && widget->geometry() != d.shown) {
        // Placed anew by the window's code, in design pixels: a move keeps the design size, a
        // resize the design place.
        const QRect now = widget->geometry();
        // At factor 1.5 a design of 100 x 20 at (20, 10) is shown as 150 x 30 at (30, 15). Moved
        // by code to (40, 10), it keeps 100 x 20 and is then shown at (60, 15).
        if (now.topLeft() != d.shown.topLeft())
            d.rect.moveTopLeft(now.topLeft());
        if (now.size() != d.shown.size())
            d.rect.setSize(now.size());
    }
    // Other widgets inherit their font and follow the parent's scaled one; setting it on them
    // would cut them off from later changes there.
    const bool ownFont = widget == root_ || widget->testAttribute(Qt::WA_SetFont);
    if (ownFont && d.pointSize > 0 && widget->font().pointSizeF() != d.shownPointSize)
        d.pointSize = widget->font().pointSizeF(); // a new design font
    if (ownFont && d.pointSize > 0) {
        d.shownPointSize = qMax(d.pointSize * factor_, floor_);
        if (widget->font().pointSizeF() != d.shownPointSize) {
            QFont f = widget->font();
            f.setPointSizeF(d.shownPointSize);
            widget->setFont(f);
            // Read back from the widget, because the next sync compares with what the widget
            // reports and would take a difference for a new design font.
            d.shownPointSize = widget->font().pointSizeF();
        }
    }
    if (d.placed) {
        d.shown = scaled(d.rect);
        // A text held at the readable size takes its box along, so that it is not cut off.
        if (d.pointSize > 0)
            d.shown = grown(widget, d.shown, widget->font().pointSizeF() / (d.pointSize * factor_));
        // Qt clamps setGeometry to the minimum and maximum size, so a limit in the way is moved
        // first.
        if (widget->geometry() != d.shown) {
            // A size the window fixed is fixed at its design; shown, it follows the factor.
            if (widget->minimumSize() == widget->maximumSize())
                widget->setFixedSize(d.shown.size());
            else if (widget->minimumWidth() > d.shown.width() ||
                     widget->minimumHeight() > d.shown.height())
                widget->setMinimumSize(widget->minimumSize().boundedTo(d.shown.size()));
            else if (widget->maximumWidth() < d.shown.width() ||
                     widget->maximumHeight() < d.shown.height())
                widget->setMaximumSize(widget->maximumSize().expandedTo(d.shown.size()));
            widget->setGeometry(d.shown);
        }
        // A picture as large as its box grows and shrinks with it.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !d.scaledContents) {
            // A 64 x 64 picture in a 64 x 64 design box is stretched along; a 32 x 32 one in the
            // same box keeps its size. At factor 1 the pixels are drawn unscaled.
            const QPixmap picture = label->pixmap();
            const bool fills =
                !picture.isNull() && picture.deviceIndependentSize().toSize() == d.rect.size();
            label->setScaledContents(fills && factor_ != 1.0);
        }
    } else if (widget == root_) {
        // The window itself keeps its place; its fixed size follows the factor. Shown, it also
        // holds the children its design lets hang over its edges; copies keep the design.
        const QSize size = scaled(QRect(QPoint(0, 0), atDesign_ ? d.rect.size() : extent())).size();
        if (widget->size() != size || widget->minimumSize() != size)
            widget->setFixedSize(size);
        d.shown = widget->geometry();
    }
    busy_ = false;
}

// Only observes: it returns false throughout, so the widgets still get their events.
bool DesignScale::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || busy_)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::Show:
        // Moving or resizing the root is no change of design, but a new font on it is, as the
        // children inherit it.
        if (w != root_ || event->type() == QEvent::FontChange)
            sync(w);
        break;
    // By the time a child is polished it is fully constructed, so its type can be told; widgets
    // added later join the scale here with their whole subtree.
    case QEvent::ChildPolished:
        if (descends(w))
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                if (!child->isWindow())
                    syncTree(child);
        break;
    default:
        break;
    }
    return false;
}

} // namespace orma
