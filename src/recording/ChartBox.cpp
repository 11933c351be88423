#include "recording/ChartBox.h"

#include "recording/ChartCanvas.h"

#include <QPainter>

namespace orma {

ChartBox::ChartBox(const ChartCanvas& canvas, const SampleBuffer& samples, QWidget* parent)
    : QWidget(parent), canvas_(canvas), samples_(samples) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    canvas_.paint(p, samples_);
}

} // namespace orma
