#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPdfWriter;

namespace orma {

class TextFlow;

// Lays the report out in millimetres on A4 portrait pages, from a cursor that runs down the
// page; the painter works in device units. Every page ends in the footer "<title> – Seite x
// von y", so the report is laid out twice: once to count its pages (`dry`, drawing nothing that
// costs time and only the text that decides where pages break), then for real.
class ReportPages {
public:
    ReportPages(QPdfWriter& writer, QPainter& painter, const QString& footerTitle,
                const QString& pageOf, int totalPages);

    // The counting run: pictures and curves are left out.
    bool dry() const { return total_ <= 0; }
    int pageCount() const { return page_; }

    double width() const { return width_; }
    double bodyHeight() const;
    double y() const { return y_; }
    double px(double mm) const { return mm * unit_; }
    QRectF rect(double x, double y, double w, double h) const {
        return {px(x), px(y), px(w), px(h)};
    }
    QPainter& painter() { return painter_; }
    QPdfWriter& writer() { return writer_; }

    // A new page unless `mm` still fit on this one.
    void need(double mm);
    void newPage();
    void finish();
    void space(double mm) { y_ += mm; }
    void moveTo(double y) { y_ = y; }

    void font(double pt, bool bold = false);
    // Text wrapped to the width at x, continued on as many pages as it needs; the cursor moves
    // below it.
    void paragraph(const QString& text, double pt, bool bold = false, double x = 0.0,
                   const QColor& colour = Qt::black);
    // "Label: value" rows with the values aligned; a long value continues below its label and
    // over pages.
    void field(const QString& label, const QString& value, double x = 0.0,
               double labelWidth = 55.0);

    // A table's row: the first column wrapped to its width (a name of any length), the others
    // on one line: the columns from `rightFrom` up to `leftFrom` right-aligned (figures), the
    // others left-aligned. A header row is bold and underlined. A colour per cell may be given.
    struct Row {
        QStringList cells;
        bool header = false;
        QList<QColor> colours; // empty: black
    };
    void table(const QList<Row>& rows, const QList<double>& widths, int rightFrom = 1,
               int leftFrom = 1000, double x = 0.0);
    // A filled square in a class's colour at the cursor line, `size` mm.
    void swatch(double x, double y, double size, const QColor& colour);

private:
    struct Column {
        const TextFlow* flow;
        double x; // mm from the left edge
    };
    // Lays columns of text side by side, line by line, from the cursor down; a line that would
    // reach into the footer goes to the top of a new page, and the columns continue there.
    void flowColumns(const QList<Column>& columns, const QColor& colour = Qt::black);
    void footer();

    static constexpr double FooterSpace = 10.0;

    QPdfWriter& writer_;
    QPainter& painter_;
    QString title_;
    QString pageOf_;
    int total_ = 0;
    double width_ = 0.0;
    double height_ = 0.0;
    double unit_ = 1.0;
    double y_ = 0.0;
    int page_ = 0;
};

} // namespace orma
