#include "report/TextFlow.h"

#include "design/DesignFont.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

namespace orma {

TextFlow::TextFlow(const QString& text, const QFont& font, qreal width, QPaintDevice* device)
    : width_(width) {
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|[\\r\\n\\x{2028}\\x{2029}]"));
    const QStringList paragraphs = drawableText(text, DesignFace::Sans, font.bold()).split(lineEnd);
    text_ = paragraphs.join(QLatin1Char('\n'));

    QTextOption option;
    // A word wider than the column is broken where it reaches the edge, never cut off.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : paragraphs) {
        // Each paragraph takes its direction from its own first strong character, so Hebrew or
        // Arabic text is set right to left and starts at the column's right edge (the layout
        // aligns only by the absolute side).
        const bool rightToLeft = paragraph.isRightToLeft();
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        auto layout = std::make_unique<QTextLayout>(paragraph, font, device);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        qreal y = 0.0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(0.0, y));
            y += line.height();
        }
        layout->endLayout();
        for (int i = 0; i < layout->lineCount(); ++i)
            lines_.push_back({paragraphs_.size(), i});
        paragraphs_.push_back(std::move(layout));
    }
}

TextFlow::~TextFlow() = default;

QString TextFlow::lineText(qsizetype line) const {
    const LineRef& r = lines_.at(static_cast<std::size_t>(line));
    const QTextLayout& layout = *paragraphs_[r.paragraph];
    const QTextLine l = layout.lineAt(r.line);
    return layout.text().mid(l.textStart(), l.textLength());
}

qreal TextFlow::lineHeight(qsizetype line) const {
    const LineRef& r = lines_.at(static_cast<std::size_t>(line));
    return paragraphs_[r.paragraph]->lineAt(r.line).height();
}

qreal TextFlow::lineWidth(qsizetype line) const {
    const LineRef& r = lines_.at(static_cast<std::size_t>(line));
    return paragraphs_[r.paragraph]->lineAt(r.line).naturalTextWidth();
}

QList<qreal> TextFlow::lineHeights() const {
    QList<qreal> heights;
    heights.reserve(lineCount());
    for (qsizetype i = 0; i < lineCount(); ++i)
        heights << lineHeight(i);
    return heights;
}

qreal TextFlow::height() const {
    qreal h = 0.0;
    for (qsizetype i = 0; i < lineCount(); ++i)
        h += lineHeight(i);
    return h;
}

void TextFlow::drawLine(QPainter& painter, qsizetype line, const QPointF& topLeft) const {
    const LineRef& r = lines_.at(static_cast<std::size_t>(line));
    const QTextLine l = paragraphs_[r.paragraph]->lineAt(r.line);
    // The line was placed below its paragraph's earlier lines; here it goes where it is asked.
    l.draw(&painter, topLeft - QPointF(0.0, l.y()));
}

QList<FlowPlace> placeLines(const QList<qreal>& heights, qreal y, qreal pageTop, qreal pageBottom) {
    QList<FlowPlace> places;
    places.reserve(heights.size());
    int page = 0;
    for (const qreal h : heights) {
        if (y + h > pageBottom && y > pageTop) {
            ++page;
            y = pageTop;
        }
        places.append({page, y});
        y += h;
    }
    return places;
}

} // namespace orma
