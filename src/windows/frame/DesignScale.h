#pragma once

#include <QHash>
#include <QObject>
#include <QRect>

class QLabel;
class QWidget;

namespace orma {

// Shows a window that is laid out in fixed pixels at one uniform factor: the place and size of
// every child and every font follow it. The window's own code keeps placing children in design
// pixels at any time; a place or font it sets is taken as the new design and scaled at once.
// Children of composite widgets (combo boxes, lists, sliders) are left to their owner, and so is
// any widget placed by a layout.
class DesignScale : public QObject {
    Q_OBJECT
public:
    explicit DesignScale(QWidget* root);

    qreal factor() const { return factor_; }
    // `floorPointSize`: no font is shown smaller (0: the design's own sizes).
    void setFactor(qreal factor, qreal floorPointSize = 0);

    // The smallest font size the system calls readable. Where the platform has no such setting
    // Qt reports its large default font; the general font is then the measure.
    static qreal readablePointSize();

    // The window's size at factor 1 as shown: its design size and the children that hang over
    // its edges.
    QSize extent() const;

    // The factor at which `design` fills `available` without leaving it, in steps of 1/100 so
    // that a little room to spare keeps the design pixels; never below `smallest`.
    static qreal fitFactor(const QSize& available, const QSize& design, qreal smallest);

    // Shows the window at its design size for as long as it lives (for copies and printouts,
    // which are made in design pixels whatever the window is shown at).
    class AtDesign {
    public:
        explicit AtDesign(const QWidget* widget);
        ~AtDesign();
        AtDesign(const AtDesign&) = delete;
        AtDesign& operator=(const AtDesign&) = delete;

    private:
        DesignScale* scale_;
        qreal factor_ = 1.0;
        qreal floor_ = 0;
    };

    // The factor a widget is shown at: that of the scaled window it belongs to, 1 elsewhere.
    static qreal of(const QWidget* widget);
    // A widget's place and size in design pixels (as when no factor applies).
    static QRect designRect(const QWidget* widget);
    static QSize designSize(const QWidget* widget) { return designRect(widget).size(); }
    // The widget's contents rectangle in design pixels.
    static QRect designContentsRect(const QWidget* widget);
    // The size a label asks for with its design font, in design pixels.
    static QSize designSizeHint(const QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Design {
        QRect rect;
        QRect shown;
        qreal pointSize = 0;
        qreal shownPointSize = 0;
        bool placed = false; // the geometry is ours to scale (not a layout's, not the root's)
        bool scaledContents = false; // as the window set it, for a picture label
    };

    static DesignScale* owning(const QWidget* widget);
    void sync(QWidget* widget);
    void syncTree(QWidget* widget);
    bool descends(const QWidget* widget) const;
    QRect scaled(const QRect& r) const;
    static QRect grown(const QWidget* widget, const QRect& box, qreal ratio);

    QWidget* root_;
    qreal factor_ = 1.0;
    qreal floor_ = 0;
    bool atDesign_ = false;
    bool busy_ = false;
    QHash<QWidget*, Design> designs_;
};

} // namespace orma
