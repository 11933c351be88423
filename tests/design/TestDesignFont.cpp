// The fonts the program brings: they are the ones used, they have the metrics the layouts were
// designed for, and a character they lack still shows. ./test runs this once more on a machine
// without any font of its own, where only the built-in fonts can pass.
#include "design/DesignFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

using namespace orma;

namespace {

// Advances measured at a large pixel size, where hinting no longer rounds them, and without
// kerning, as the widths are tabled.
constexpr int MeasureSize = 2048;

qreal advance(QFont font, const QString& text) {
    font.setPixelSize(MeasureSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return QFontMetricsF(font).horizontalAdvance(text);
}

QFont only(const QString& family, qreal pointSize) {
    QFont f;
    f.setFamilies({family});
    f.setPointSizeF(pointSize);
    return f;
}

QImage drawn(const QFont& font, const QString& text) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

} // namespace

class TestDesignFont : public QObject {
    Q_OBJECT

private slots:
    void builtInFontsAreRegistered() { QVERIFY(registerDesignFonts()); }

    void facesAreDrawnInTheirBuiltInFamily_data() {
        QTest::addColumn<DesignFace>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("family");
        QTest::newRow("sans") << DesignFace::Sans << false << QStringLiteral("Liberation Sans");
        QTest::newRow("sans bold") << DesignFace::Sans << true << QStringLiteral("Liberation Sans");
        QTest::newRow("mono") << DesignFace::Mono << false << QStringLiteral("Liberation Mono");
    }
    void facesAreDrawnInTheirBuiltInFamily() {
        QFETCH(DesignFace, face);
        QFETCH(bool, bold);
        QFETCH(QString, family);
        const QFont font = designFont(face, 12, bold);
        const QFontInfo used(font);
        QCOMPARE(used.family(), family);
        QCOMPARE(used.bold(), bold);
        QCOMPARE(used.pointSizeF(), 12.0);
    }

    // Arial's and Courier New's widths, in thousandths of the em: the windows' boxes were
    // designed for them. A stand-in of another width (DejaVu Sans, Nimbus Sans) fails here.
    void metricsAreThoseTheLayoutsWereDesignedFor_data() {
        QTest::addColumn<DesignFace>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("emWidth");
        QTest::newRow("sans digits")
            << DesignFace::Sans << false << QStringLiteral("0123456789") << 5.562;
        QTest::newRow("sans word")
            << DesignFace::Sans << false << QStringLiteral("Verbindungstest") << 7.227;
        QTest::newRow("sans bold word")
            << DesignFace::Sans << true << QStringLiteral("Verbindungstest") << 7.890;
        QTest::newRow("mono") << DesignFace::Mono << false << QStringLiteral("iW 0,5") << 3.601;
    }
    void metricsAreThoseTheLayoutsWereDesignedFor() {
        QFETCH(DesignFace, face);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(qreal, emWidth);
        const qreal measured = advance(designFont(face, 12, bold), text) / MeasureSize;
        QVERIFY2(qAbs(measured - emWidth) < 0.01,
                 qPrintable(QStringLiteral("%1 em").arg(measured, 0, 'f', 3)));
    }

    // Text no window sizes itself (menus, lists, message boxes) is the design sans as well.
    void applicationFontIsTheDesignSans() {
        const QFont font = QApplication::font();
        QCOMPARE(QFontInfo(font).family(), designFamily(DesignFace::Sans));
        QCOMPARE(font.pointSizeF(), ApplicationPointSize);
    }

    // A character the design face lacks is drawn from the built-in fallback, not as a box or
    // not at all.
    void missingCharactersComeFromTheFallback_data() {
        QTest::addColumn<uint>("character");
        QTest::newRow("warning sign") << 0x26a0u;
        QTest::newRow("check mark") << 0x2713u;
        QTest::newRow("arabic alef") << 0x0627u;
        QTest::newRow("georgian an") << 0x10d0u;
        QTest::newRow("grinning face") << 0x1f600u;
    }
    void missingCharactersComeFromTheFallback() {
        QFETCH(uint, character);
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
        QVERIFY2(!QRawFont::fromFont(only(designFamily(DesignFace::Sans), 24))
                      .supportsCharacter(character),
                 "the design face has it: not a case of falling back");
        const QFont fallback = only(fallbackFamily(), 24);
        QVERIFY(QRawFont::fromFont(fallback).supportsCharacter(character));
        QCOMPARE(drawn(designFont(24), text), drawn(fallback, text));
    }

    // What no built-in font can draw is written as its code, visibly; what they can draw, and
    // what is never drawn as a glyph of its own (direction marks, joiners, form selectors), is
    // left as it is.
    void textIsMadeDrawable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawable");
        const auto same = [](const char* name, const QString& text) {
            QTest::newRow(name) << text << text;
        };
        same("German", QStringLiteral("Außenwand, Trafo: 2000 nT \u2013 \u00b5T"));
        same("Hebrew", QStringLiteral("\u05d7\u05d3\u05e8 \u05d4\u05e9\u05d9\u05e0\u05d4"));
        same("Arabic", QStringLiteral("\u063a\u0631\u0641\u0629 \u0627\u0644\u0646\u0648\u0645"));
        same("Greek, Cyrillic, warning sign", QStringLiteral("\u03a9 \u0416 \u26a0"));
        same("direction marks and joiners",
             QStringLiteral("a\u200f\u202eb\u202c\u200d\u2066c\u2069"));
        same("line ends", QStringLiteral("a\nb\r\nc\u2028d"));
        same("empty", QString());
        same("emoji the fallback has", QStringLiteral("ok \U0001F600!"));
        QTest::newRow("emoji") << QStringLiteral("ok \U0001F680!")
                               << QStringLiteral("ok [U+1F680]!");
        QTest::newRow("emoji with skin tone and selector")
            << QStringLiteral("\U0001F44D\U0001F3FD\uFE0F")
            << QStringLiteral("[U+1F44D][U+1F3FD]\uFE0F");
        QTest::newRow("joined emoji keep their joiner")
            << QStringLiteral("\U0001F468\u200D\U0001F469")
            << QStringLiteral("[U+1F468]\u200D[U+1F469]");
        QTest::newRow("Chinese") << QStringLiteral("\u6F22\u5B57")
                                 << QStringLiteral("[U+6F22][U+5B57]");
        QTest::newRow("private use")
            << QStringLiteral("\uE000\U0010FFFD") << QStringLiteral("[U+E000][U+10FFFD]");
        QTest::newRow("control characters") << QStringLiteral("a\u0007b\u0000c\u0085")
                                            << QStringLiteral("a[U+0007]b[U+0000]c[U+0085]");
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a b");
        QTest::newRow("space no font has") << QStringLiteral("a\u3000b") << QStringLiteral("a b");
        QTest::newRow("broken surrogate pairs")
            << QString(QChar(0xd83d)) + QStringLiteral("x") + QString(QChar(0xde00))
            << QStringLiteral("\ufffdx\ufffd");
    }
    void textIsMadeDrawable() {
        QFETCH(QString, text);
        QFETCH(QString, drawable);
        QCOMPARE(drawableText(text), drawable);
        // The result needs nothing more: every character shows, or is never drawn.
        QCOMPARE(drawableText(drawable), drawable);
    }

    // The fonts decide, not the machine: what is covered is what the built-in files hold.
    void coverageIsThatOfTheBuiltInFonts_data() {
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("covered");
        QTest::newRow("A") << 0x41u << true;
        QTest::newRow("replacement character") << 0xfffdu << true;
        QTest::newRow("warning sign from the fallback") << 0x26a0u << true;
        QTest::newRow("hebrew alef") << 0x05d0u << true;
        QTest::newRow("grinning face from the fallback") << 0x1f600u << true;
        QTest::newRow("rocket") << 0x1f680u << false;
        QTest::newRow("cjk") << 0x6f22u << false;
    }
    void coverageIsThatOfTheBuiltInFonts() {
        QFETCH(uint, character);
        QFETCH(bool, covered);
        for (const DesignFace face : {DesignFace::Sans, DesignFace::Mono})
            for (const bool bold : {false, true})
                QCOMPARE(designFontsCover(character, face, bold), covered);
    }
};

QTEST_MAIN(TestDesignFont)
#include "TestDesignFont.moc"
