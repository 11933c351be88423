#pragma once

#include <QWidget>

namespace orma {

class ChartCanvas;
class SampleBuffer;

// The chart box `picPrint`: shows the chart canvas, so the chart stays drawn however often the
// window is covered, and carries the chart's labels and markers as children.
class ChartBox : public QWidget {
    Q_OBJECT
public:
    ChartBox(const ChartCanvas& canvas, const SampleBuffer& samples, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ChartCanvas& canvas_;
    const SampleBuffer& samples_;
};

} // namespace orma
