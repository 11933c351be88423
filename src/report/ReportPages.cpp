/*
 * Places text, tables and footers on the PDF pages while y_ runs down the page in millimetres;
 * px() converts to device units just before drawing. Wrapped text goes through flowColumns(),
 * which breaks pages between lines. Each page is closed by footer(), called from newPage() or, for
 * the last page, from finish(). The footer changes the painter's font and pen, so drawing code
 * sets its own again after a possible page break.
 */
#include "report/ReportPages.h"

#include "design/DesignFont.h"
#include "report/TextFlow.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace orma {

ReportPages::ReportPages(QPdfWriter& writer, QPainter& painter, const QString& footerTitle,
                         const QString& pageOf, int totalPages)
    : writer_(writer), painter_(painter), title_(footerTitle), pageOf_(pageOf), total_(totalPages) {
    const QRectF area = writer.pageLayout().paintRect(QPageLayout::Millimeter);
    width_ = area.width();
    height_ = area.height();
    // Device units per millimetre, from dots per inch: 300 dpi would give about 11.8.
    unit_ = writer.resolution() / 25.4;
}

double ReportPages::bodyHeight() const {
    return height_ - FooterSpace;
}

// An exact fit stays on the page. A request above bodyHeight() would start a new page even from
// the top of an empty one, which is why table() caps its own.
void ReportPages::need(double mm) {
    if (y_ + mm > height_ - FooterSpace)
        newPage();
}

void ReportPages::newPage() {
    // The footer has to come first, since nothing more can be drawn on a page once the writer has
    // moved on.
    footer();
    writer_.newPage();
    y_ = 0.0;
}

// To be called once, after the last content; only then does pageCount() include the last page.
void ReportPages::finish() {
    footer();
}

void ReportPages::font(double pt, bool bold) {
    painter_.setFont(designFont(pt, bold));
}

void ReportPages::paragraph(const QString& text, double pt, bool bold, double x,
                            const QColor& colour) {
    const TextFlow flow(text, designFont(pt, bold), px(width_ - x), &writer_);
    flowColumns({{&flow, x}}, colour);
    y_ += 1.0;
}

void ReportPages::field(const QString& label, const QString& value, double x, double labelWidth) {
    const TextFlow labelFlow(label, designFont(10, true), px(labelWidth - 1.0), &writer_);
    const TextFlow valueFlow(value.isEmpty() ? QStringLiteral("-") : value, designFont(10),
                             px(width_ - x - labelWidth), &writer_);
    const double top = y_;
    const int page = page_;
    flowColumns({{&labelFlow, x}, {&valueFlow, x + labelWidth}});
    // Only while label and value stayed on one page can `top` be compared with the cursor; after a
    // break it belongs to an earlier page. The row then takes at least 5 mm.
    if (page == page_)
        y_ = std::max(y_, top + 5.0);
    y_ += 1.0;
}

void ReportPages::table(const QList<Row>& rows, const QList<double>& widths, int rightFrom,
                        int leftFrom, double x) {
    const double rowHeight = 5.5;
    double right = x;
    for (double w : widths)
        right += w;
    for (const Row& row : rows) {
        const double pt = row.header ? 8.5 : 9.0;
        const TextFlow first(row.cells.value(0), designFont(pt, row.header),
                             px(widths.value(0) - 2.0), &writer_);
        // A short row stays whole on its page; a first cell longer than a page continues on
        // the next ones, beside nothing.
        need(std::min(bodyHeight(), std::max(rowHeight, first.height() / unit_ + 1.5)));
        const double top = y_;
        const int page = page_;
        // Set after need(), because a page break there leaves the footer's font in the painter.
        font(pt, row.header);
        // The single-line cells are drawn before the first column, whose text may run on to
        // another page and take the painter with it.
        double cx = x + widths.value(0);
        for (qsizetype c = 1; c < row.cells.size() && c < widths.size(); ++c) {
            painter_.setPen(row.colours.value(c, Qt::black));
            const Qt::Alignment align =
                (c >= rightFrom && c < leftFrom ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
            painter_.drawText(rect(cx + 1, top + 1.0, widths[c] - 2, rowHeight), align,
                              row.cells[c]);
            cx += widths[c];
        }
        y_ = top + 1.0;
        flowColumns({{&first, x + 1.0}}, row.colours.value(0, Qt::black));
        // On one page the row is at least rowHeight high. After a break only the end of the flowed
        // text counts, as `top` was measured on the page before.
        y_ = page == page_ ? std::max(y_ + 0.5, top + rowHeight) : y_ + 0.5;
        if (row.header) {
            painter_.setPen(QPen(Qt::black, px(0.2)));
            painter_.drawLine(QPointF(px(x), px(y_)), QPointF(px(right), px(y_)));
        }
    }
    y_ += 2.0;
}

void ReportPages::swatch(double x, double y, double size, const QColor& colour) {
    painter_.fillRect(rect(x, y, size, size), colour);
}

void ReportPages::flowColumns(const QList<Column>& columns, const QColor& colour) {
    qsizetype rows = 0;
    for (const Column& c : columns)
        rows = std::max(rows, c.flow->lineCount());
    QList<qreal> heights(rows, 0.0);
    // Each line takes the height of its tallest column, so lines of the same index start level
    // across the columns.
    for (const Column& c : columns)
        for (qsizetype i = 0; i < c.flow->lineCount(); ++i)
            heights[i] = std::max(heights[i], c.flow->lineHeight(i) / unit_);
    const QList<FlowPlace> places = placeLines(heights, y_, 0.0, height_ - FooterSpace);
    painter_.setPen(colour);
    int page = 0;
    for (qsizetype i = 0; i < rows; ++i) {
        // Places count pages from 0, the one the cursor is on. The loop catches up with the line's
        // page, and the pen is set again because the footer turned it grey.
        for (; page < places[i].page; ++page) {
            newPage();
            painter_.setPen(colour);
        }
        for (const Column& c : columns)
            if (i < c.flow->lineCount())
                c.flow->drawLine(painter_, i, QPointF(px(c.x), px(places[i].y)));
        y_ = places[i].y + heights[i];
    }
}

void ReportPages::footer() {
    // page_ counts the pages closed so far, so during drawing it is one less than the current
    // page's number.
    ++page_;
    font(8);
    painter_.setPen(Qt::darkGray);
    // The counting run doesn't know the total yet and puts the current page number in its place.
    const int total = total_ > 0 ? total_ : page_;
    const QString number = QStringLiteral(" \u2013 ") + pageOf_.arg(page_).arg(total);
    // A long title is shortened here; the cover has it whole.
    const QFontMetricsF metrics(painter_.font(), &writer_);
    // The page number's width is taken off first, so shortening hits only the title.
    const QString title =
        metrics.elidedText(title_, Qt::ElideRight, px(width_) - metrics.horizontalAdvance(number));
    painter_.drawText(rect(0, height_ - 6, width_, 6), Qt::AlignRight | Qt::AlignBottom,
                      title + number);
}

} // namespace orma
