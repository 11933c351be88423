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
};

QTEST_MAIN(TestDesignFont)
#include "TestDesignFont.moc"
