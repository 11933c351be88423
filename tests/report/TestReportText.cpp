// The client report keeps every text it is given: read back from the PDF, each one is there whole,
// in order, inside the page's writing area and clear of the footer, over as many pages as it
// needs, with the pages numbered in turn.
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "report/SurveyReport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace orma;

namespace {

// A4 in points and the report's writing area: 20 mm margins, the footer's 10 mm above the
// bottom margin kept free of text.
constexpr double Mm = 72.0 / 25.4;
constexpr double Left = 20 * Mm, Right = 190 * Mm, Top = 20 * Mm;
constexpr double BodyBottom = 267 * Mm, PageBottom = 277 * Mm;
// Text boxes in the PDF are the font's, a little taller than the line it stands on.
constexpr double Slack = 1.5;

struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};
using Page = QList<Word>;

QString run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString unescaped(QString s) {
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Every word of every page with its box, in points from the page's top left.
QList<Page> words(const QString& pdf) {
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<Page> pages;
    const QString html = run({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            pages.append(Page());
            continue;
        }
        if (pages.isEmpty())
            break;
        pages.last().append({m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble(),
                             unescaped(m.captured(5))});
    }
    return pages;
}

// Without white space and the marks that steer the direction, in the characters' base forms:
// the PDF names an Arabic letter by the form it takes in its word.
QString compact(const QString& text) {
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC))
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            out += c;
    return out;
}

// The text above the footer of all pages, without any white space: what a reader copies out,
// however the lines fall.
QString bodyText(const QString& pdf) {
    const QString text = run({QStringLiteral("-layout"), QStringLiteral("-x"), QStringLiteral("0"),
                              QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
                              QStringLiteral("600"), QStringLiteral("-H"),
                              QString::number(int(BodyBottom + 3 * Mm)), pdf, QStringLiteral("-")});
    return compact(text);
}

// `count` numbered words of varying length.
QString manyWords(int count) {
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QStringLiteral("Wort%1").arg(i) + QString(i % 7, QLatin1Char('x'));
    return w.join(QLatin1Char(' '));
}

// One word of `length` letters in which every stretch of three names its place, so a lost,
// doubled or moved piece shows.
QString oneWord(int length) {
    QString w;
    for (int i = 0; w.size() < length; ++i)
        for (int d : {i / 676, i / 26 % 26, i % 26})
            w += QLatin1Char(char('a' + d));
    return w.left(length);
}

} // namespace

class TestReportText : public QObject {
    Q_OBJECT

    AppState app_;
    QTemporaryDir dir_;

    ReportRecording recording() {
        ReportRecording r;
        r.file = dir_.filePath(QStringLiteral("nacht.txt"));
        RecordingHeader& h = r.read.header;
        h.start = QStringLiteral("05.03.2024 22:00:00");
        h.elapsed = QStringLiteral("00:00:04");
        h.operatorName = QStringLiteral("Jörg");
        h.location = QStringLiteral("Schlafzimmer Nord");
        h.comment = QStringLiteral("Bett an der Außenwand");
        h.range = QStringLiteral("2000 nT");
        h.filter = QStringLiteral("BP 16.7 Hz");
        h.lastIndex = 4;
        r.read.samples = 5;
        r.read.headerRead = true;
        auto samples = std::make_shared<SampleBuffer>();
        const int e[5] = {250, 350, 280, 420, 300};
        for (int i = 0; i < 5; ++i)
            samples->set(i, {e[i], e[i] - 100, 60, -8, 22 * 3600 + i});
        r.samples = samples;
        r.events = {{3, QStringLiteral("Heizung an")}};
        return r;
    }

    ReportGrid grid() {
        ReportGrid g;
        g.file = dir_.filePath(QStringLiteral("raster.txt"));
        g.content.note = {QStringLiteral("05.03.2024 21:00:00"), QStringLiteral("Flur"),
                          QStringLiteral("Jörg"), QStringLiteral("vor der Aufzeichnung")};
        g.content.rangeText = QStringLiteral("2000 nT");
        g.content.filterText = QStringLiteral("BP 16.7 Hz");
        return g;
    }

    // The report with `text` put into `where`, written to a file.
    QString report(const QString& where, const QString& text) {
        ReportInput in;
        ReportRecording r = recording();
        ReportGrid g = grid();
        if (where == QLatin1String("comment"))
            r.read.header.comment = text;
        else if (where == QLatin1String("location"))
            r.read.header.location = text;
        else if (where == QLatin1String("operator"))
            r.read.header.operatorName = text;
        else if (where == QLatin1String("event"))
            r.events << RecordingEvent{4, text};
        else if (where == QLatin1String("file name"))
            r.file = dir_.filePath(text);
        else if (where == QLatin1String("grid location"))
            g.content.note.location = text;
        else
            g.content.note.comment = text;
        // The cover shows the grid's note only when there is no recording.
        if (where != QLatin1String("grid comment"))
            in.recordings << r;
        in.grids << g;
        in.probeSerial = QStringLiteral("4711");
        in.calibrationDate = QStringLiteral("01.02.2024");
        const QString pdf = dir_.filePath(QStringLiteral("bericht.pdf"));
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly) || f.write(SurveyReport::compose(in, app_)) <= 0)
            return {};
        return pdf;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        ActivateLanguage(builtinGermanTexts(), app_.TextTable);
        app_.LanguageIndex = 0;
        QProcess version;
        version.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
        QVERIFY2(version.waitForFinished(60000) && version.exitCode() == 0,
                 "pdftotext (poppler-utils) is needed");
    }

    void everyTextReachesThePdfWhole_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // as the report writes it
        const QString word = oneWord(10000);
        const QString words = manyWords(900);
        QTest::newRow("comment, one word of 10000 characters") << "comment" << word << word;
        QTest::newRow("comment, 900 words") << "comment" << words << words;
        QTest::newRow("location, 900 words") << "location" << words << words;
        QTest::newRow("operator, one long word") << "operator" << word << word;
        QTest::newRow("event, 900 words") << "event" << words << words;
        QTest::newRow("grid location, one long word") << "grid location" << word << word;
        QTest::newRow("grid comment on the cover, 900 words") << "grid comment" << words << words;
        const QString name = oneWord(240) + QStringLiteral(".txt");
        QTest::newRow("file name of 244 characters") << "file name" << name << name;
        const QString lines = QStringLiteral("erste Zeile\nzweite Zeile\r\ndritte");
        QTest::newRow("comment of three lines") << "comment" << lines << lines;
        QTest::newRow("emoji in a comment")
            << "comment" << QStringLiteral("Bett \U0001F680 Wand \U0001F44D\U0001F3FD")
            << QStringLiteral("Bett [U+1F680] Wand [U+1F44D][U+1F3FD]");
        // Right to left, set from the column's right edge; read back in the order written.
        const QString hebrew =
            QStringLiteral("מדידה בחדר השינה ליד הקיר החיצוני ").repeated(150).trimmed();
        QTest::newRow("Hebrew comment over a page") << "comment" << hebrew << hebrew;
        const QString arabic = QStringLiteral("قياس المجال في غرفة النوم");
        QTest::newRow("Arabic location") << "location" << arabic << arabic;
        const QString mixed = QStringLiteral("Raum חדר השינה Nord, ") + oneWord(300);
        QTest::newRow("Hebrew among German") << "event" << mixed << mixed;
        QTest::newRow("character of no built-in font")
            << "location" << QStringLiteral("Raum \u6F22 \U0010FFFD")
            << QStringLiteral("Raum [U+6F22] [U+10FFFD]");
    }
    void everyTextReachesThePdfWhole() {
        QFETCH(QString, where);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const QString pdf = report(where, text);
        QVERIFY(!pdf.isEmpty());
        const QString body = bodyText(pdf);
        QVERIFY2(body.contains(compact(shown)),
                 qPrintable(QStringLiteral("%1 characters read back").arg(body.size())));
        checkPlacesAndPages(pdf);
    }

private:
    // Every word lies inside the writing area, or is the footer of its page ("Baubiologische
    // Messung – Seite n von N", numbered in turn); the report runs over more than one page.
    void checkPlacesAndPages(const QString& pdf) {
        const QList<Page> pages = words(pdf);
        QVERIFY(pages.size() >= 2);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QStringList footer;
            for (const Word& w : pages[p]) {
                const bool inBody = w.xMin >= Left - Slack && w.xMax <= Right + Slack &&
                                    w.yMin >= Top - Slack && w.yMax <= BodyBottom + Slack;
                const bool inFooter = w.xMin >= Left - Slack && w.xMax <= Right + Slack &&
                                      w.yMin >= BodyBottom && w.yMax <= PageBottom + Slack;
                QVERIFY2(inBody || inFooter,
                         qPrintable(QStringLiteral("page %1: \"%2\" at %3, %4 - %5, %6 pt")
                                        .arg(p + 1)
                                        .arg(w.text.left(40))
                                        .arg(w.xMin)
                                        .arg(w.yMin)
                                        .arg(w.xMax)
                                        .arg(w.yMax)));
                if (inFooter && !inBody)
                    footer << w.text;
            }
            QCOMPARE(footer.join(QLatin1Char(' ')), app_.T(417) + QStringLiteral(" \u2013 ") +
                                                        app_.T(400).arg(p + 1).arg(pages.size()));
        }
    }
};

QTEST_MAIN(TestReportText)
#include "TestReportText.moc"
