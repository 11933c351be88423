/*
 * Exercises the settings file that tells the program which USB ids and product name to accept. The
 * tests write bytes into a temporary directory, load them with HidDeviceSettings::load, and
 * compare the ids and the optional error, which carries a line number and a text. A value that
 * can't be used falls back to its default while the error reports it, so the caller has usable ids
 * in either case. Further tests cover saving, oversized and random files, and whether the packaged
 * udev rule agrees with HidDeviceIds::isUnit.
 */
#include "TestPaths.h"
#include "common/RandomSource.h"
#include "probe/HidDeviceSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fnmatch.h>

using namespace orma;

namespace {

// Opening with WriteOnly truncates, so nothing of an earlier row's content is left over. The file
// is flushed and closed when f goes out of scope, before the caller loads it. A short write counts
// as a failure.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestHidDeviceSettings : public QObject {
    Q_OBJECT

private slots:
    // QTest calls a test once for each row added by the slot of the same name with _data at its
    // end; renaming one without the other breaks the pair.
    void readsFile_data();
    void readsFile();
    void readsTheProductName_data();
    void readsTheProductName();
    void missingFileGivesDefaults();
    void refusesHugeFile();
    void savesWhatItReads();
    void survivesRandomContent();
    void udevRuleMatchesTheUnitsTheProgramTakes_data();
    void udevRuleMatchesTheUnitsTheProgramTakes();

private:
    // Shared by the tests of this object and deleted with it. Data rows reuse one file name and
    // overwrite each other's file.
    QTemporaryDir dir_;
};

void TestHidDeviceSettings::readsFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("errorLine"); // 0: no error
    QTest::addColumn<QString>("errorPart");

    const int dv = HidDeviceIds::DefaultVendorId;
    const int dp = HidDeviceIds::DefaultProductId;
    QTest::newRow("defaults written out")
        << QByteArray("VendorId=0x16C0\r\nProductId=0x05DF\r\n") << dv << dp << 0 << QString();
    QTest::newRow("hex") << QByteArray("VendorId=0x1234\r\nProductId=0XabCD\r\n") << 0x1234
                         << 0xABCD << 0 << QString();
    // 4660 is 0x1234 and 65535 is 0xFFFF, the largest id that fits 16 bits. The last line has no
    // line end and must still be read.
    QTest::newRow("decimal") << QByteArray("VendorId=4660\r\nProductId=65535") << 0x1234 << 0xFFFF
                             << 0 << QString();
    // Comment and empty lines are skipped, names match in lower case too, and an id that isn't
    // mentioned keeps its default.
    QTest::newRow("blanks, case, comments, LF ends")
        << QByteArray("; ids\n\n# more\n  vendorid =  0x0001 \n") << 1 << dp << 0 << QString();
    QTest::newRow("empty file") << QByteArray() << dv << dp << 0 << QString();
    QTest::newRow("only one id") << QByteArray("ProductId=0x0002\r\n") << dv << 2 << 0 << QString();

    // Zero is refused instead of being passed on, since it would match devices of other makers;
    // the default takes its place.
    QTest::newRow("zero means any device")
        << QByteArray("VendorId=0\r\n") << dv << dp << 1 << QStringLiteral("not a USB id");
    QTest::newRow("beyond 16 bits")
        << QByteArray("VendorId=0x1FFFF\r\n") << dv << dp << 1 << QStringLiteral("0x1FFFF");
    QTest::newRow("beyond 64 bits") << QByteArray("\r\nProductId=99999999999999999999999999\r\n")
                                    << dv << dp << 2 << QStringLiteral("not a USB id");
    QTest::newRow("negative") << QByteArray("VendorId=-5\r\n") << dv << dp << 1
                              << QStringLiteral("not a USB id");
    QTest::newRow("signed hex") << QByteArray("VendorId=0x-5\r\n") << dv << dp << 1
                                << QStringLiteral("not a USB id");
    QTest::newRow("plus sign") << QByteArray("VendorId=+5\r\n") << dv << dp << 1
                               << QStringLiteral("not a USB id");
    QTest::newRow("bare 0x") << QByteArray("VendorId=0x\r\n") << dv << dp << 1
                             << QStringLiteral("not a USB id");
    QTest::newRow("empty value") << QByteArray("VendorId=\r\n") << dv << dp << 1
                                 << QStringLiteral("not a USB id");
    QTest::newRow("no equals sign")
        << QByteArray("VendorId 0x1234\r\n") << dv << dp << 1 << QStringLiteral("Name=Value");
    QTest::newRow("unknown name") << QByteArray("Serial=5\r\n") << dv << dp << 1
                                  << QStringLiteral("unknown name \"Serial\"");
    QTest::newRow("good line kept, bad line defaulted")
        << QByteArray("VendorId=0x1234\r\nProductId=x\r\n") << 0x1234 << dp << 2
        << QStringLiteral("default 0x05DF");
    // Both ids fall back to their defaults, but there is room for one error, and the earlier line
    // wins.
    QTest::newRow("first error is reported") << QByteArray("VendorId=q\r\nProductId=r\r\n") << dv
                                             << dp << 1 << QStringLiteral("VendorId");
    // The length of 9 is given because the content starts with a zero byte; without it the
    // constructor would stop there and yield an empty array.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01=\x02\x80\r\n", 9) << dv << dp << 1
                            << QStringLiteral("unknown name");
    // The 10000 digits must not end up in a message shown to the user; readsFile holds the whole
    // text below 300 characters.
    QTest::newRow("long line is cut in the message")
        << QByteArray("VendorId=") + QByteArray(10000, '7') << dv << dp << 1
        << QStringLiteral("...");
}

void TestHidDeviceSettings::readsFile() {
    QFETCH(QByteArray, content);
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(int, errorLine);
    QFETCH(QString, errorPart);

    const QString path = dir_.filePath(QLatin1String(HidDeviceSettings::FileName));
    QVERIFY(writeFile(path, content));
    const auto result = HidDeviceSettings::load(path);
    QCOMPARE(int(result.ids.vendorId), vendor);
    QCOMPARE(int(result.ids.productId), product);
    QCOMPARE(result.error.has_value(), errorLine != 0);
    if (result.error) {
        const QString text = result.error->text();
        QCOMPARE(result.error->line, errorLine);
        QVERIFY2(text.contains(QStringLiteral("DurIra.cfg, line %1: ").arg(errorLine)),
                 qPrintable(text));
        QVERIFY2(text.contains(errorPart), qPrintable(text));
        QVERIFY(text.size() < 300);
    }
}

void TestHidDeviceSettings::readsTheProductName_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("errorPart"); // empty: no error
    const QString dflt = QString::fromLatin1(HidDeviceIds::DefaultProduct);
    QTest::newRow("none given") << QByteArray("VendorId=0x16C0\r\n") << dflt << QString();
    QTest::newRow("own name, blanks and case of the key")
        << QByteArray("  product =  Field Unit 2 \r\n") << "Field Unit 2" << QString();
    // An empty name differs from a missing line: it is accepted as it stands and switches the name
    // check off, whereas a missing line gives the default name.
    QTest::newRow("empty: the ids alone") << QByteArray("Product=\r\n") << QString() << QString();
    QTest::newRow("control characters")
        << QByteArray("Product=DUR\x01Ira\r\n") << dflt << "not a USB product name";
    // A USB string descriptor has a one-byte length, at most 255, with 2 bytes of header and 2 per
    // character: (255 - 2) / 2 gives 126 characters, so 127 is the first length to be refused.
    QTest::newRow("longer than a USB string")
        << QByteArray("Product=") + QByteArray(127, 'x') << dflt << "default DUR-Ira";
}

void TestHidDeviceSettings::readsTheProductName() {
    QFETCH(QByteArray, content);
    QFETCH(QString, product);
    QFETCH(QString, errorPart);
    const QString path = dir_.filePath(QLatin1String(HidDeviceSettings::FileName));
    QVERIFY(writeFile(path, content));
    const auto result = HidDeviceSettings::load(path);
    QCOMPARE(result.ids.product, product);
    QCOMPARE(result.error.has_value(), !errorPart.isEmpty());
    if (result.error)
        QVERIFY2(result.error->text().contains(errorPart), qPrintable(result.error->text()));
}

void TestHidDeviceSettings::missingFileGivesDefaults() {
    // A file that doesn't exist is a normal state and no error, unlike a file that exists but is
    // too large.
    const auto result = HidDeviceSettings::load(dir_.filePath(QStringLiteral("absent.cfg")));
    QVERIFY(!result.error);
    QVERIFY(result.ids == HidDeviceIds{});
    QCOMPARE(result.ids.text(), QStringLiteral("16C0:05DF"));
}

void TestHidDeviceSettings::refusesHugeFile() {
    const QString path = dir_.filePath(QStringLiteral("huge.cfg"));
    // One byte above the limit, the smallest size that must be refused.
    QVERIFY(writeFile(path, QByteArray(HidDeviceSettings::MaxFileBytes + 1, 'x')));
    const auto result = HidDeviceSettings::load(path);
    QVERIFY(result.error);
    QVERIFY(result.error->text().contains(QStringLiteral("huge.cfg")));
    QVERIFY(result.ids == HidDeviceIds{});
}

void TestHidDeviceSettings::savesWhatItReads() {
    const QString path = dir_.filePath(QStringLiteral("saved.cfg"));
    const HidDeviceIds ids{0x0A0B, 0xFFFF, QStringLiteral("Field Unit 2")};
    // save returns its error, so an empty result means success.
    QVERIFY(!HidDeviceSettings::save(path, ids));
    const auto result = HidDeviceSettings::load(path);
    QVERIFY(!result.error);
    QVERIFY(result.ids == ids);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Ids are written as four hex digits with leading zeros and CR LF line ends, whatever form
    // they were read in.
    QVERIFY(text.contains("VendorId=0x0A0B\r\nProductId=0xFFFF\r\n"));
    QVERIFY(text.contains("\r\nProduct=Field Unit 2\r\n"));
}

void TestHidDeviceSettings::survivesRandomContent() {
    // The fixed seed repeats the same 2000 files on every run, so a failure can be reproduced.
    SeededRandom random(77);
    const QByteArray pieces[] = {"VendorId=", "ProductId=", "0x",    "=", "\r\n", "\n",   ";",
                                 " ",         "65535",      "65536", "0", "-",    "FFFF", "\xff"};
    const QString path = dir_.filePath(QStringLiteral("random.cfg"));
    for (int i = 0; i < 2000; ++i) {
        QByteArray content;
        const int parts = static_cast<int>(random.next() * 20);
        for (int p = 0; p < parts; ++p) {
            // Pieces of the real format get past the first checks far more often than plain random
            // bytes would. The index relies on next() staying below 1: with 14 pieces it runs from
            // 0 to 13.
            if (random.next() < 0.7)
                content += pieces[static_cast<int>(random.next() * std::size(pieces))];
            else
                content += static_cast<char>(random.next() * 256);
        }
        QVERIFY(writeFile(path, content));
        const auto result = HidDeviceSettings::load(path);
        // Whatever the content, an id of zero must not come out, and an error must name a line
        // that can exist.
        QVERIFY(result.ids.vendorId != 0 && result.ids.productId != 0);
        if (result.error) {
            QVERIFY(result.error->line >= 1);
            QVERIFY(result.error->text().contains(QStringLiteral("random.cfg, line")));
        }
    }
}

// The packaged udev rule opens hidraw to exactly the units the program accepts: a unit that
// calls itself "DUR-IRA" was accepted by the program and unreadable through the rule.
void TestHidDeviceSettings::udevRuleMatchesTheUnitsTheProgramTakes_data() {
    // The rows hold no expected result, because the rule and the program are compared with each
    // other.
    QTest::addColumn<QString>("product");
    for (const char* name :
         {"DUR-Ira", "DUR-IRA", "dur-ira", "Dur-iRa", "DUR-Irb", "DUR-Ira2", "XDUR-Ira", "DUR Ira"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHidDeviceSettings::udevRuleMatchesTheUnitsTheProgramTakes() {
    QFETCH(QString, product);
    QFile rules(orma::test::sourceDir() + QStringLiteral("/packaging/70-orma-durira.rules"));
    QVERIFY(rules.open(QIODevice::ReadOnly));
    // Takes the pattern from the first product match in the rules file; a rule placed before it
    // with another product would be tested instead.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("ATTRS\\{product\\}==\"([^\"]*)\""))
            .match(QString::fromUtf8(rules.readAll()));
    QVERIFY(match.hasMatch());
    // udev matches with the shell's patterns, as fnmatch does.
    const bool ruleMatches =
        ::fnmatch(match.captured(1).toUtf8().constData(), product.toUtf8().constData(), 0) == 0;
    // Default ids are used, so changing the default product name without changing the rule fails
    // here. fnmatch without flags heeds case, so the pattern itself has to allow for both cases.
    QCOMPARE(ruleMatches, HidDeviceIds{}.isUnit(product));
}

int runHidDeviceSettingsTests(int argc, char** argv) {
    TestHidDeviceSettings t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestHidDeviceSettings.moc"
