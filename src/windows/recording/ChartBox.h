#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace orma {

class ChartCanvas;
class SampleBuffer;

// The chart box `picPrint`: shows the chart canvas, so the chart stays drawn however often the
// window is covered, and carries the chart's labels and markers as children. It tells what the
// mouse and the keys do over the chart, at places in the chart's design pixels; the window
// decides what follows.
class ChartBox : public QWidget {
    Q_OBJECT
public:
    ChartBox(const ChartCanvas& canvas, const SampleBuffer& samples, QWidget* parent = nullptr);

    // The key that shows the whole recording while the chart has the focus.
    static constexpr Qt::Key FitKey = Qt::Key_Home;

    // Repaints the plotting area alone, where the curves, the cursor, the limit lines and the
    // event marks lie: a new sample changes nothing else of the chart, and a repaint of the
    // whole box would repaint every label it carries too.
    void updatePlot();

signals:
    // The wheel turned by `angleDelta` eighths of a degree (positive: away from the user).
    void wheelTurned(QPointF at, int angleDelta);
    // The left button went down, moved with the button held, came up.
    void dragStarted(QPointF at);
    void draggedTo(QPointF at);
    void dragEnded();
    // The pointer moved over the box, or left it.
    void pointerMoved(QPointF at);
    void pointerLeft();
    // The fit key; the plus and minus keys (as one wheel notch, about the chart's middle); the
    // arrow keys (-1: earlier, 1: later).
    void fitPressed();
    void zoomPressed(int angleDelta);
    void panPressed(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF design(QPointF shown) const;

    const ChartCanvas& canvas_;
    const SampleBuffer& samples_;
    bool dragging_ = false;
    // The chart as last composed, at the size and pixel ratio it is shown at. The painter
    // rasterises a thick line a little differently where a clip cuts it, so the chart is
    // always composed whole and a part repainted is copied from here: it looks as the whole.
    QImage frame_;
};

} // namespace orma
