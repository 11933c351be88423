#pragma once

#include <QWidget>

namespace orma {

// A point marker `lblMessPunkt`(k) of the drawing area: reports the pointer moving over it and
// clicks on it.
class GridMarker : public QWidget {
    Q_OBJECT
public:
    GridMarker(int point, QWidget* parent = nullptr);
    int point() const { return point_; }

signals:
    void hovered(int point);
    void clicked(int point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int point_;
    bool pressed_ = false;
};

} // namespace orma
