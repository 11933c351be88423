#pragma once

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace orma {

// The side menu of the main window: six icon items with their labels and light-blue highlight
// shapes, under the heading button `Command1`. A highlight appears when the pointer moves over
// its icon and all of them disappear when it moves over the free area, so moving from one icon
// straight to another leaves both lit until the free area is crossed.
class SideMenu : public QWidget {
    Q_OBJECT
public:
    explicit SideMenu(QWidget* parent = nullptr);

    QLabel* imgMenu(int item) const { return imgMenu_[static_cast<std::size_t>(item)]; }
    QLabel* lblMenu(int item) const { return lblMenu_[static_cast<std::size_t>(item)]; }
    QFrame* shpMenu(int item) const { return shpMenu_[static_cast<std::size_t>(item)]; }
    QPushButton* Command1() const { return Command1_; }

    void setItemEnabled(int item, bool enabled);
    bool isItemEnabled(int item) const;
    void hideHighlights();

signals:
    void itemClicked(int item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::array<QLabel*, 7> imgMenu_{};
    std::array<QLabel*, 7> lblMenu_{};
    std::array<QFrame*, 7> shpMenu_{};
    QPushButton* Command1_;
};

} // namespace orma
