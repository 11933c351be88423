#pragma once

#include <QLabel>

namespace orma {

// A status-bar panel whose text ends in "…" where it does not fit, with the whole text as its
// tool tip, instead of being cut off mid-word.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as the panel shows it in its present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace orma
