#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace orma {

// A text of the report laid out in lines for a column: wrapped at word boundaries, a word wider
// than the column broken between its characters, a character no built-in font has written as
// its code. Every character of the text lands on one of the lines, and no line is wider than
// the column. Lines are laid out for `device` (the report's PDF), so they measure as drawn.
class TextFlow {
public:
    TextFlow(const QString& text, const QFont& font, qreal width, QPaintDevice* device);
    ~TextFlow();
    TextFlow(const TextFlow&) = delete;
    TextFlow& operator=(const TextFlow&) = delete;

    // The text as drawn: paragraphs joined by '\n', characters replaced as above.
    const QString& text() const { return text_; }
    qreal width() const { return width_; }

    qsizetype lineCount() const { return static_cast<qsizetype>(lines_.size()); }
    // A line's share of `text()` (the paragraph's end not included).
    QString lineText(qsizetype line) const;
    // Height including the leading, and the width its characters take.
    qreal lineHeight(qsizetype line) const;
    qreal lineWidth(qsizetype line) const;
    QList<qreal> lineHeights() const;
    qreal height() const;

    // Draws a line with the column's top left at `topLeft`, in the painter's pen. A paragraph
    // written right to left runs from the column's right edge.
    void drawLine(QPainter& painter, qsizetype line, const QPointF& topLeft) const;

private:
    struct LineRef {
        std::size_t paragraph;
        int line;
    };

    QString text_;
    qreal width_;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    std::vector<LineRef> lines_;
};

// Where a line goes when lines continue over pages.
struct FlowPlace {
    int page; // 0: the page the flow starts on, 1 the next, ...
    qreal y;  // the line's top
};

// Places lines of the given heights from `y` down, each one on a new page (at `pageTop`) when it
// would reach below `pageBottom`. A line is never split, and never left out: one taller than a
// whole page still gets its own.
QList<FlowPlace> placeLines(const QList<qreal>& heights, qreal y, qreal pageTop, qreal pageBottom);

} // namespace orma
