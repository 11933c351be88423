#pragma once

#include <QImage>
#include <QWidget>
#include <array>

namespace orma {

// The drawing area `picRF`: white with the grid lines, and the colour map once drawn. A kept
// map ("fixiert") is the area's stored picture and survives everything until it is discarded;
// a map drawn directly is lost when the area is next hidden.
class GridDrawingArea : public QWidget {
    Q_OBJECT
public:
    explicit GridDrawingArea(QWidget* parent = nullptr);

    void setMap(const QImage& map, bool kept);
    void clearMap();
    bool hasMap() const { return !map_.isNull(); }
    bool mapKept() const { return kept_; }
    const QImage& map() const { return map_; }
    // The value shown beside each point (index 0 for point 1), and a line of help.
    void setPointValues(const std::array<QString, 9>& texts);
    const std::array<QString, 9>& pointValues() const { return values_; }
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QImage map_;
    bool kept_ = false;
    std::array<QString, 9> values_;
    QString hint_;
};

} // namespace orma
