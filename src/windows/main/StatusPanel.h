#pragma once

#include <QFrame>
#include <QString>

namespace orma {

// A sunken panel of the status bar. Its texts change every second while a measurement runs, so
// a new text repaints the panel alone: the bar is laid out again only when a text needs more
// room than the panel has had (a label would ask for a new layout of the whole bar, and with
// it a repaint of the window's bottom edge, at every change).
class StatusPanel : public QFrame {
    Q_OBJECT
public:
    // Grow: the panel widens to the widest text it has shown. Elide: the panel takes the room
    // the bar gives it, and a longer text ends in "…" with the whole text as its tool tip.
    enum class Overflow { Grow, Elide };

    StatusPanel(const QString& text, Overflow overflow, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The text as the panel shows it in its present width.
    QString shownText() const;
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int textRoom() const;

    QString text_;
    Overflow overflow_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    int widestText_ = 0;
};

} // namespace orma
