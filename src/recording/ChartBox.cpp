#include "recording/ChartBox.h"

#include "base/DesignScale.h"

#include "recording/ChartCanvas.h"

#include <QPainter>

namespace orma {

ChartBox::ChartBox(const ChartCanvas& canvas, const SampleBuffer& samples, QWidget* parent)
    : QWidget(parent), canvas_(canvas), samples_(samples) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The chart is drawn in design pixels and shown at the window's factor.
    const qreal factor = DesignScale::of(this);
    p.scale(factor, factor);
    canvas_.paint(p, samples_);
}

} // namespace orma
