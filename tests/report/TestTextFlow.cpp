// The report's text flow: every character of a text lands on a line no wider than its column,
// lines continue over pages without reaching into the footer, and right-to-left text stays
// right to left.
#include "design/DesignFont.h"
#include "report/TextFlow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace orma;

namespace {

// A column of the report's width (170 mm) at the report's 300 dots per inch.
constexpr qreal ColumnWidth = 170.0 / 25.4 * 300.0;

// Wide enough for a full column: 170 mm at 300 dpi is about 2008 pixels, and the image has 2100.
// The fill is needed because a new QImage holds undefined pixels, which inkSpan could take for
// ink.
QImage page() {
    QImage image(2100, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    return image;
}

// `count` words of varying length, each numbered, so a lost or repeated one shows.
QString words(int count) {
    // Word i is followed by i % 7 letters x, so word 8 is "Wort8x" and word 13 "Wort13xxxxxx"; the
    // changing lengths make the lines break at differing places.
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QStringLiteral("Wort%1").arg(i) + QString(i % 7, QLatin1Char('x'));
    return w.join(QLatin1Char(' '));
}

// The columns of ink in `image`.
std::pair<int, int> inkSpan(const QImage& image) {
    // Both start outside the image, so the first dark pixel replaces them. An image with no dark
    // pixel gives {width, -1}, with left greater than right. Both ends are inclusive, and pale
    // antialiased edges of 128 or lighter don't count.
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace

class TestTextFlow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the test function once per row. QFETCH finds a column by its name, so names and
    // types here must match those fetched below.
    void everyCharacterLandsOnALineWithinTheColumn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        QTest::newRow("one word of 10000 characters")
            << QString(10000, QLatin1Char('W')) << ColumnWidth;
        QTest::newRow("900 words") << words(900) << ColumnWidth;
        QTest::newRow("long word between short ones")
            << QStringLiteral("Trafo ") + QString(3000, QLatin1Char('m')) +
                   QStringLiteral(" Keller")
            << ColumnWidth;
        // At 300 dpi 40 pixels are about 3.4 mm, so words have to be broken inside.
        QTest::newRow("narrow column") << QStringLiteral("Außenwand Schlafzimmer") << 40.0;
        // Covers both kinds of line ending and an empty paragraph between two filled ones.
        QTest::newRow("paragraphs")
            << QStringLiteral("erste Zeile\n\nnach einer leeren\r\nletzte") << ColumnWidth;
        QTest::newRow("Hebrew, many lines")
            << QStringLiteral("שלום עולם מדידה בחדר השינה ").repeated(60) << ColumnWidth;
        QTest::newRow("Arabic, many lines")
            << QStringLiteral("قياس المجال المغناطيسي في غرفة النوم ").repeated(60) << ColumnWidth;
        QTest::newRow("mixed directions")
            << QStringLiteral("Raum 3: חדר השינה 2000 nT, ثم غرفة المعيشة; ").repeated(40)
            << ColumnWidth;
    }
    void everyCharacterLandsOnALineWithinTheColumn() {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QImage image = page();
        const TextFlow flow(text, designFont(10), width, &image);

        // The flow keeps its text with plain \n, so the expected text gets the same line endings
        // before the comparison.
        QString expected = text;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(flow.text(), expected);
        QString joined;
        for (qsizetype i = 0; i < flow.lineCount(); ++i) {
            // Half a pixel of tolerance allows for rounding in the measured width.
            QVERIFY2(
                flow.lineWidth(i) <= width + 0.5,
                qPrintable(QStringLiteral("line %1 is %2 wide").arg(i).arg(flow.lineWidth(i))));
            // Holds for the line of an empty paragraph too; with no height, the next line would be
            // drawn over it.
            QVERIFY(flow.lineHeight(i) > 0.0);
            joined += flow.lineText(i);
        }
        // Lines carry no newline but must keep the spaces they were broken at, otherwise the
        // joined text would be shorter than the original.
        QCOMPARE(joined, QString(expected).remove(QLatin1Char('\n')));
        // A word wider than the column was broken, not left standing out of it.
        if (!text.contains(QLatin1Char(' ')))
            QVERIFY(flow.lineCount() > 1);
    }

    // What is drawn is what was measured: no line's ink leaves its column.
    void drawnLinesStayInTheirColumn() {
        // The column runs from 300 to 1200 in an image 2100 wide, which leaves white on both sides
        // where straying ink would show.
        QImage image = page();
        const qreal left = 300.0, width = 900.0;
        const TextFlow flow(QString(400, QLatin1Char('W')) + QStringLiteral(" שלום ") +
                                QString(400, QLatin1Char('M')),
                            designFont(10), width, &image);
        QVERIFY(flow.lineCount() > 2);
        QPainter p(&image);
        p.setPen(Qt::black);
        qreal y = 0.0;
        // Lines that would start below the image are not drawn, so the ink check covers those
        // starting within its 400 pixels.
        for (qsizetype i = 0; i < flow.lineCount() && y < image.height(); ++i) {
            flow.drawLine(p, i, QPointF(left, y));
            y += flow.lineHeight(i);
        }
        p.end();
        const auto [inkLeft, inkRight] = inkSpan(image);
        QVERIFY2(inkLeft >= left && inkRight <= left + width,
                 qPrintable(QStringLiteral("ink from %1 to %2").arg(inkLeft).arg(inkRight)));
    }

    // A right-to-left paragraph starts at the column's right edge, a left-to-right one at its
    // left edge.
    void paragraphsRunInTheirOwnDirection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("German") << QStringLiteral("Schlafzimmer") << false;
        QTest::newRow("Hebrew") << QStringLiteral("חדר השינה") << true;
        QTest::newRow("Arabic") << QStringLiteral("غرفة النوم") << true;
        QTest::newRow("Hebrew with a number") << QStringLiteral("חדר 3") << true;
    }
    void paragraphsRunInTheirOwnDirection() {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        QImage image = page();
        // Far wider than the short texts, so the side a line is set against can be told from its
        // ink.
        const qreal left = 100.0, width = 1500.0;
        const TextFlow flow(text, designFont(10), width, &image);
        QCOMPARE(flow.lineCount(), 1);
        QPainter p(&image);
        p.setPen(Qt::black);
        flow.drawLine(p, 0, QPointF(left, 10.0));
        p.end();
        const auto [inkLeft, inkRight] = inkSpan(image);
        // With the column from 100 to 1600, right-to-left ink must end beyond 1580 and start after
        // 120; left-to-right ink must start before 120 and end before 1580. Checking both ends
        // rejects a line stretched over the whole column.
        const qreal margin = 20.0;
        if (rightToLeft)
            QVERIFY2(inkRight > left + width - margin && inkLeft > left + margin,
                     qPrintable(QStringLiteral("ink from %1 to %2").arg(inkLeft).arg(inkRight)));
        else
            QVERIFY2(inkLeft < left + margin && inkRight < left + width - margin,
                     qPrintable(QStringLiteral("ink from %1 to %2").arg(inkLeft).arg(inkRight)));
    }

    // A character no built-in font has is written as its code, even in the column's text.
    void missingCharactersAreWrittenAsTheirCode() {
        QImage image = page();
        // Each of these characters takes two UTF-16 units in a QString, yet must come out as one
        // code.
        const TextFlow flow(QStringLiteral("Bett \U0001F6CF\n\U0001F680"), designFont(10),
                            ColumnWidth, &image);
        QCOMPARE(flow.text(), QStringLiteral("Bett [U+1F6CF]\n[U+1F680]"));
    }

    void linesContinueOnTheNextPage_data() {
        QTest::addColumn<QList<qreal>>("heights");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<qreal>>("tops");
        // Pages run from 0 to 10.
        QTest::newRow("all fit") << QList<qreal>{2, 2, 2} << 1.0 << QList<int>{0, 0, 0}
                                 << QList<qreal>{1, 3, 5};
        // 4 + 3 + 3 = 10: a line ending exactly on the bottom still fits.
        QTest::newRow("exactly to the bottom")
            << QList<qreal>{3, 3} << 4.0 << QList<int>{0, 0} << QList<qreal>{4, 7};
        // The third line would run from 8 to 11, so it moves to the top of page 1.
        QTest::newRow("over two pages") << QList<qreal>{3, 3, 3, 3} << 2.0 << QList<int>{0, 0, 1, 1}
                                        << QList<qreal>{2, 5, 0, 3};
        QTest::newRow("over three pages")
            << QList<qreal>{4, 4, 4, 4, 4, 4} << 6.0 << QList<int>{0, 1, 1, 2, 2, 3}
            << QList<qreal>{6, 0, 4, 0, 4, 0};
        // The start is already past the bottom, so page 0 stays without a line.
        QTest::newRow("starting below the bottom")
            << QList<qreal>{2} << 11.0 << QList<int>{1} << QList<qreal>{0};
        // The line of 12 fits on no page; it goes to the top of the next one, and the line after
        // it starts another.
        QTest::newRow("a line taller than a page keeps its own")
            << QList<qreal>{2, 12, 2} << 0.0 << QList<int>{0, 1, 2} << QList<qreal>{0, 0, 0};
        QTest::newRow("nothing") << QList<qreal>{} << 5.0 << QList<int>{} << QList<qreal>{};
    }
    void linesContinueOnTheNextPage() {
        QFETCH(QList<qreal>, heights);
        QFETCH(qreal, y);
        QFETCH(QList<int>, pages);
        QFETCH(QList<qreal>, tops);
        const QList<FlowPlace> places = placeLines(heights, y, 0.0, 10.0);
        // Checked first, as a failed QCOMPARE leaves the function before the loop indexes the
        // expected lists.
        QCOMPARE(places.size(), heights.size());
        for (qsizetype i = 0; i < places.size(); ++i) {
            QCOMPARE(places[i].page, pages[i]);
            QCOMPARE(places[i].y, tops[i]);
        }
    }
};

// The macro's main creates the application object that fonts and text painting need. The moc
// include follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTextFlow)
#include "TestTextFlow.moc"
