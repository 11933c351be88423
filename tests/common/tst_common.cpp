#include "ScriptedDialogs.h"
#include "SystemTexts.h"
#include "common/Cp1252.h"
#include "common/DiskWrite.h"
#include "common/LocaleNumbers.h"
#include "common/NumberText.h"
#include "common/ReadingConversion.h"
#include "common/SaveName.h"
#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <random>

using namespace orma;

class TestCommon : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void numberTexts_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << " 0 ";
        QTest::newRow("positive") << qint64(1234) << " 1234 ";
        QTest::newRow("negative") << qint64(-56) << "-56 ";
        QTest::newRow("int32 min") << qint64(std::numeric_limits<qint32>::min()) << "-2147483648 ";
    }
    void numberTexts() {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
    }

    void zonedLines_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // The sample line of a recording: time, E, X, Y, Z.
        QTest::newRow("sample") << QStringList{"10:11:12", " 1234 ", "-56 ", " 789 ", " 0 "}
                                << QString("10:11:12      ") + " 1234 " + QString(8, ' ') + "-56 " +
                                       QString(10, ' ') + " 789 " + QString(9, ' ') + " 0 ";
        QTest::newRow("one field") << QStringList{"abc"} << "abc";
        QTest::newRow("field fills its zone")
            << QStringList{QString(14, 'x'), "y"} << QString(14, 'x') + "y";
        QTest::newRow("field spills into next zone")
            << QStringList{QString(15, 'x'), "y"} << QString(15, 'x') + QString(13, ' ') + "y";
        QTest::newRow("empty first field") << QStringList{"", "y"} << QString(14, ' ') + "y";
    }
    void zonedLines() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        QCOMPARE(zonedLine(fields), line);
    }

    void cp1252RoundTripsEveryByte() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = Cp1252::decode(all);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0xE4], QChar(0x00E4));
        QCOMPARE(Cp1252::encode(text), all);
        QCOMPARE(Cp1252::encode(QStringLiteral("ä€\u4e2d")), QByteArray("\xe4\x80?"));
    }

    void unstorableCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "Wohnzimmer, 2. OG" << QStringList{};
        QTest::newRow("german and euro") << "Müller € Straße" << QStringList{};
        QTest::newRow("question mark itself") << "wo?" << QStringList{};
        QTest::newRow("polish") << "Łódź" << QStringList{"Ł", "ź"};
        QTest::newRow("each once") << "ŁŁ ł Ł" << QStringList{"Ł", "ł"};
        QTest::newRow("chinese") << "a\u4e2db" << QStringList{"\u4e2d"};
        QTest::newRow("beyond the first plane") << "x\U0001F600" << QStringList{"\U0001F600"};
    }

    void unstorableCharacters() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(Cp1252::unstorable(text), expected);
    }

    void saveNameExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none typed") << "/d/wohnzimmer"
                                    << "txt"
                                    << "/d/wohnzimmer.txt";
        QTest::newRow("dotted folder") << "/d/a.b/c"
                                       << "txt"
                                       << "/d/a.b/c.txt";
        QTest::newRow("windows dotted folder") << "C:\\a.b\\c"
                                               << "csv"
                                               << "C:\\a.b\\c.csv";
        QTest::newRow("upper case kept") << "/d/x.TXT"
                                         << "txt"
                                         << "/d/x.TXT";
        QTest::newRow("own extension kept") << "/d/x.dat"
                                            << "txt"
                                            << "/d/x.dat";
        QTest::newRow("trailing dot") << "/d/x."
                                      << "txt"
                                      << "/d/x.txt";
        QTest::newRow("trailing dots") << "/d/x.."
                                       << "pdf"
                                       << "/d/x.pdf";
        QTest::newRow("factor case") << "/d/Faktoren"
                                     << "KFA"
                                     << "/d/Faktoren.KFA";
        QTest::newRow("leading dot only") << "/d/.notiz"
                                          << "txt"
                                          << "/d/.notiz.txt";
        QTest::newRow("bare name") << "raum"
                                   << "csv"
                                   << "raum.csv";
        QTest::newRow("folder") << "/d/"
                                << "txt"
                                << "/d/";
        QTest::newRow("empty") << ""
                               << "txt"
                               << "";
    }

    void saveNameExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(SaveName::withExtension(typed, extension), expected);
    }

    void saveNameAsksAboutTheFinalName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("new name, no question")
            << "neu" << false << int(Dialogs::Answer::No) << true;
        QTest::newRow("extended name exists, yes")
            << "alt" << true << int(Dialogs::Answer::Yes) << true;
        QTest::newRow("extended name exists, no")
            << "alt" << true << int(Dialogs::Answer::No) << false;
        QTest::newRow("typed in full, no")
            << "alt.txt" << true << int(Dialogs::Answer::No) << false;
    }

    void saveNameAsksAboutTheFinalName() {
        QFETCH(QString, typed);
        QFETCH(bool, existing);
        QFETCH(int, answer);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        QFile old(dir.filePath("alt.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        test::ScriptedDialogs dialogs;
        dialogs.files << dir.filePath(typed);
        dialogs.answers << Dialogs::Answer(answer);
        const QString path =
            SaveName::ask(dialogs, "Speichern", dir.path(), "*.txt", "txt", "Ersetzen: %1?");
        QCOMPARE(dialogs.count("ask"), existing ? 1 : 0);
        if (existing)
            QCOMPARE(dialogs.shown.last().text,
                     "Ersetzen: " + QDir::toNativeSeparators(dir.filePath("alt.txt")) + "?");
        const QString final = typed.endsWith(".txt") ? typed : typed + ".txt";
        QCOMPARE(path, chosen ? dir.filePath(final) : QString());
    }

    void lineSplitting_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("no final end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lf only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx") << QStringList{"", "", "x"};
        QTest::newRow("nothing") << QByteArray() << QStringList{};
        QTest::newRow("nul kept") << QByteArray("a\0b", 3)
                                  << QStringList{QString("a") + QChar(0) + "b"};
    }
    void lineSplitting() {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(data), lines);
    }

    void textFileWriteReadAppend() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        QVERIFY(!TextFile::write(path, {"Größe", "x"}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Gr\xf6\xdf"
                                         "e\r\nx\r\n"));
        f.close();
        QVERIFY(!TextFile::append(path, {"y"}));
        const TextLines back = TextFile::read(path);
        QVERIFY(back.ok());
        QCOMPARE(back.lines, (QStringList{"Größe", "x", "y"}));
    }

    void textFileErrorsNameTheFile() {
        QTemporaryDir dir;
        const TextLines missing = TextFile::read(dir.filePath("none.txt"));
        QVERIFY(!missing.ok());
        QVERIFY(missing.error->text().contains("none.txt"));

        const QString big = dir.filePath("big.txt");
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
        f.close();
        QVERIFY(!TextFile::read(big, 1024).ok());
        QVERIFY(TextFile::read(big, 4096).ok());

        // A folder that does not exist: the write fails and says where.
        const auto err = TextFile::write(dir.filePath("no/such/dir/x.txt"), {"a"});
        QVERIFY(err.has_value());
        QVERIFY(err->text().contains("x.txt"));
        QVERIFY(TextFile::append(dir.filePath("no/such/dir/x.txt"), {"a"}).has_value());
    }

    // A full disk, simulated through the free-space hook or, where the system lets the test
    // mount one (ctest's test_common_full_disk), a real tmpfs of 8 KiB: 3000 bytes in the old
    // file leave one page of 4096 bytes free for 7000 new ones.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("append");
        for (const char* disk : {"simulated", "tmpfs"}) {
            QTest::addRow("%s, write", disk) << QString::fromLatin1(disk) << false;
            QTest::addRow("%s, append", disk) << QString::fromLatin1(disk) << true;
        }
    }

    void fullDiskLeavesTheOldFile() {
        QFETCH(QString, disk);
        QFETCH(bool, append);
        QTemporaryDir scratch;
        QString folder = scratch.path();
        if (disk == "tmpfs") {
            folder = qEnvironmentVariable("ORMA_FULL_DISK_DIR");
            if (folder.isEmpty())
                QSKIP("no full tmpfs mounted for this run");
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                QVERIFY(QFile::remove(QDir(folder).filePath(name)));
        }
        const QString path = QDir(folder).filePath("ORMA.cfg");
        const QString oldLine(2998, 'o');
        QVERIFY(!TextFile::write(path, {oldLine}));
        const QByteArray before = TextFile::encodeLines({oldLine});

        std::optional<SimulatedFreeSpace> space;
        if (disk == "simulated")
            space.emplace(4096);
        const QStringList newLines{QString(6998, 'n')};
        const auto error =
            append ? TextFile::append(path, newLines) : TextFile::write(path, newLines);

        QVERIFY(error.has_value());
        qInfo().noquote() << (append ? "append" : "write")
                          << "of 7000 bytes with 4096 free:" << error->text();
        QCOMPARE(error->file, QDir::toNativeSeparators(path));
        QVERIFY2(error->text().contains(test::noSpaceLeft()), qPrintable(error->text()));
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), before);
        // Nothing half written is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"ORMA.cfg"});
        if (space)
            QCOMPARE(space->freeBytes(), 4096);
    }

    // The writes that fit still go through while the disk is nearly full.
    void nearlyFullDiskStillTakesWhatFits() {
        QTemporaryDir dir;
        const QString path = dir.filePath("~A0000.TMP");
        QVERIFY(!TextFile::write(path, {"head"}));
        const SimulatedFreeSpace space(20, "~A0000.TMP");
        QVERIFY(!TextFile::append(path, {"0123456789"}));
        QVERIFY(TextFile::append(path, {"0123456789"}).has_value());
        // Other files are not limited.
        QVERIFY(!TextFile::write(dir.filePath("other.txt"), {QString(100, 'x')}));
        QCOMPARE(TextFile::read(path).lines, (QStringList{"head", "0123456789"}));
    }

    void leadingNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << " 123" << 123.0;
        QTest::newRow("negative") << "-12" << -12.0;
        QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("stops at other") << "12x5" << 12.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("comma ends") << "1,5" << 1.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        QTest::newRow("plus") << "+7" << 7.0;
    }
    void leadingNumbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumber(text), value);
    }

    void hugeLeadingNumberIsInfiniteNotGarbage() {
        QVERIFY(std::isinf(leadingNumber("9" + QString(400, '9'))));
        QVERIFY(!roundHalfEven32(leadingNumber("99999999999")).has_value());
    }

    void halfEvenRounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("12.5") << 12.5 << 12;
        QTest::newRow("13.5") << 13.5 << 14;
        QTest::newRow("-12.5") << -12.5 << -12;
        QTest::newRow("-13.5") << -13.5 << -14;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("12.51") << 12.51 << 13;
        QTest::newRow("max") << 2147483647.0 << 2147483647;
        QTest::newRow("min") << -2147483648.0 << int(-2147483647 - 1);
    }
    void halfEvenRounding() {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven32(value).value(), rounded);
    }

    void halfEvenRejectsOutOfRange() {
        QVERIFY(!roundHalfEven32(2147483648.0).has_value());
        QVERIFY(!roundHalfEven32(std::numeric_limits<double>::quiet_NaN()).has_value());
    }

    void fixedFormats_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("comma");
        QTest::newRow("0 dp half up") << 2.5f << 0 << "3"
                                      << "3";
        QTest::newRow("0 dp half away negative") << -2.5f << 0 << "-3"
                                                 << "-3";
        QTest::newRow("1 dp") << 123.4f << 1 << "123.4"
                              << "123,4";
        QTest::newRow("1 dp decimal half") << 123.45f << 1 << "123.5"
                                           << "123,5";
        QTest::newRow("2 dp") << 0.125f << 2 << "0.13"
                              << "0,13";
        QTest::newRow("2 dp pads") << 7.0f << 2 << "7.00"
                                   << "7,00";
        QTest::newRow("carry") << 9.999f << 2 << "10.00"
                               << "10,00";
        QTest::newRow("negative zero") << -0.001f << 2 << "0.00"
                                       << "0,00";
    }
    void fixedFormats() {
        QFETCH(float, value);
        QFETCH(int, decimals);
        QFETCH(QString, point);
        QFETCH(QString, comma);
        QCOMPARE(formatFixed(value, decimals, QLatin1Char('.')), point);
        QCOMPARE(formatFixed(value, decimals, QLatin1Char(',')), comma);
    }

    void decimalModeFollowsTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(decimalModeFromLocale(1), DecimalModeValue(0));
        QCOMPARE(parseLocaleNumber(" 1,025 ").value(), 1.025);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(decimalModeFromLocale(0), DecimalModeValue(1));
        QCOMPARE(parseLocaleNumber("1.025").value(), 1.025);
        QVERIFY(!parseLocaleNumber("abc").has_value());
    }

    void conversion_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("rx");
        QTest::addColumn<int>("ry");
        QTest::addColumn<int>("rz");
        QTest::addColumn<float>("factor");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("resultant");
        QTest::newRow("2000 nT, one axis") << 1 << 1234 << 0 << 0 << 1.0f << "123.4"
                                           << "123.4";
        QTest::newRow("20000 nT, 3-4-5") << 0 << 300 << 400 << 0 << 1.0f << "300"
                                         << "500";
        QTest::newRow("200 nT") << 2 << -1234 << 0 << 0 << 1.0f << "-12.34"
                                << "12.34";
        QTest::newRow("factor applied") << 0 << 1000 << 0 << 0 << 1.5f << "1500"
                                        << "1500";
        QTest::newRow("all zero") << 2 << 0 << 0 << 0 << 1.0f << "0.00"
                                  << "0.00";
    }
    void conversion() {
        QFETCH(int, range);
        QFETCH(int, rx);
        QFETCH(int, ry);
        QFETCH(int, rz);
        QFETCH(float, factor);
        QFETCH(QString, x);
        QFETCH(QString, resultant);
        const WorkingFactors f{factor, factor, factor, 1.0f};
        const FieldReading r = convertRaw(rx, ry, rz, range, f);
        QCOMPARE(formatRangeValue(r.x, range, 1), x);
        QCOMPARE(formatRangeValue(r.resultant, range, 1), resultant);
        QCOMPARE(formatRangeValue(r.x, range, 0), QString(x).replace('.', ','));
    }

    void randomBytesNeverBreakTheReaders() {
        std::mt19937 rng(1234);
        for (int i = 0; i < 2000; ++i) {
            QByteArray data(static_cast<int>(rng() % 300), '\0');
            for (auto& c : data)
                c = static_cast<char>(rng());
            const QStringList lines = TextFile::splitLines(data);
            for (const QString& l : lines) {
                const double v = leadingNumber(l);
                (void)roundHalfEven32(v);
                QCOMPARE(Cp1252::decode(Cp1252::encode(l)).size(), l.size());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
