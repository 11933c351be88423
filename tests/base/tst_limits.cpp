/*
 * Checks field limit sets, their wording in German and English, the parsing of a night span and
 * the limit file, each against a table of expected results. Every row carries plain input values
 * and the expected outcome, and the test builds its objects afresh from them, so rows share no
 * state. The limit tests turn the set number back into a LimitSet and pair it with a user value of
 * 250. The file test writes raw bytes to disk, reads them back through LimitFile, then overwrites
 * them with a known choice.
 */
#include "base/AppState.h"
#include "base/FieldLimits.h"
#include "base/LanguageTexts.h"
#include "base/NightSpan.h"
#include "base/UserTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data, so the two must be renamed together.
class TestLimits : public QObject {
    Q_OBJECT

private slots:
    void classes_data() {
        // The set travels as an int because Qt already knows that type as column data; the test
        // casts it back.
        QTest::addColumn<int>("set");
        QTest::addColumn<double>("nT");
        QTest::addColumn<int>("cls");
        QTest::addColumn<double>("active"); // < 0: none
        const int bio = int(LimitSet::BuildingBiology);
        QTest::newRow("no set") << int(LimitSet::None) << 5000.0 << 0 << -1.0;
        QTest::newRow("bio below 20") << bio << 19.9 << 0 << 20.0;
        // A class counts the marks that are strictly exceeded. With marks 20, 100 and 500, exactly
        // 20.0 gives class 0, 20.1 gives 1, and 100.0 is still 1.
        QTest::newRow("bio at 20 is no anomaly yet") << bio << 20.0 << 0 << 20.0;
        QTest::newRow("bio weak") << bio << 20.1 << 1 << 20.0;
        QTest::newRow("bio at 100 still weak") << bio << 100.0 << 1 << 20.0;
        QTest::newRow("bio strong") << bio << 499.0 << 2 << 20.0;
        QTest::newRow("bio extreme") << bio << 501.0 << 3 << 20.0;
        QTest::newRow("epidemiology between")
            << int(LimitSet::Epidemiological) << 350.0 << 1 << 300.0;
        // 400.5 exceeds both 300 and 400 and so gives class 2, while the active limit stays at
        // 300, the lower mark.
        QTest::newRow("epidemiology above both")
            << int(LimitSet::Epidemiological) << 400.5 << 2 << 300.0;
        QTest::newRow("swiss at 1000") << int(LimitSet::SwissInstallation) << 1000.0 << 0 << 1000.0;
        QTest::newRow("user 250") << int(LimitSet::User) << 251.0 << 1 << 250.0;
    }
    void classes() {
        QFETCH(int, set);
        QFETCH(double, nT);
        QFETCH(int, cls);
        QFETCH(double, active);
        // The 250 goes in for every set, but only the User row expects it back; building biology
        // must still answer 20.
        const LimitChoice choice{static_cast<LimitSet>(set), 250};
        QCOMPARE(FieldLimits::classOf(choice, nT), cls);
        const auto limit = FieldLimits::activeLimit(choice);
        // A negative expectation stands for no limit. A failed QCOMPARE leaves the test, so a
        // missing limit is reported here.
        QCOMPARE(limit.has_value(), active >= 0);
        if (limit)
            QCOMPARE(*limit, active);
        // Every set but "none" names where its values come from.
        QCOMPARE(FieldLimits::sourceText(choice.set) > 0, choice.set != LimitSet::None);
    }

    // Each mark is labelled with its value and its set's short name, and its description names
    // the source of the set, in the active language.
    void markLabels_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("source");
        QTest::newRow("German epidemiology")
            << 0 << int(LimitSet::Epidemiological)
            << QStringList{"300 nT (Epidemiologie)", "400 nT (Epidemiologie)"}
            << "Quelle: IARC Monographie 80";
        QTest::newRow("English building biology")
            << 1 << int(LimitSet::BuildingBiology)
            << QStringList{"20 nT (Building biology)", "100 nT (Building biology)",
                           "500 nT (Building biology)"}
            << "Source: Standard of Building Biology Testing Methods SBM-2015";
        QTest::newRow("German Swiss")
            << 0 << int(LimitSet::SwissInstallation) << QStringList{"1000 nT (Schweiz, NISV)"}
            << "Quelle: Schweizer Verordnung";
        QTest::newRow("English own value")
            << 1 << int(LimitSet::User) << QStringList{"250 nT (own value)"}
            << "Source: value set by the user";
        // With no labels the loop in the test does not run, so this row only checks that there are
        // no marks.
        QTest::newRow("none") << 0 << int(LimitSet::None) << QStringList{} << "";
    }
    void markLabels() {
        QFETCH(int, language);
        QFETCH(int, set);
        QFETCH(QStringList, labels);
        QFETCH(QString, source);
        AppState app;
        // The texts must be in the table before labels are built, since those are looked up
        // through app. 0 picks German, any other number English.
        ActivateLanguage(language == 0 ? builtinGermanTexts() : builtinEnglishTexts(),
                         app.TextTable);
        const LimitChoice choice{static_cast<LimitSet>(set), 250};
        const QList<LimitMark> marks = FieldLimits::marks(choice);
        // Comparing the sizes first keeps labels[i] in range, as a mismatch ends the test here.
        QCOMPARE(marks.size(), labels.size());
        for (qsizetype i = 0; i < marks.size(); ++i) {
            QCOMPARE(FieldLimits::markLabel(choice.set, marks[i], app), labels[i]);
            const QString d = FieldLimits::markDescription(choice.set, marks[i], app);
            // Only the beginning is compared: the label, a line feed, then the source. Whatever
            // follows may change freely.
            QVERIFY2(d.startsWith(labels[i] + QLatin1Char('\n') + source), qPrintable(d));
        }
    }

    // Each class is named as the surveyor reads it: the standard's own names for building
    // biology, below or above the mark for the single-value sets.
    void classNames_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("names");
        // Lower bound of each class in nT, starting at 0. A row needs as many floors as names,
        // because the loop indexes both with the same c.
        QTest::addColumn<QList<int>>("floors");
        QTest::newRow("German building biology")
            << 0 << int(LimitSet::BuildingBiology)
            << QStringList{"keine Anomalie", "schwache Anomalie", "starke Anomalie",
                           "extreme Anomalie"}
            << QList<int>{0, 20, 100, 500};
        QTest::newRow("English building biology")
            << 1 << int(LimitSet::BuildingBiology)
            << QStringList{"no anomaly", "weak anomaly", "strong anomaly", "extreme anomaly"}
            << QList<int>{0, 20, 100, 500};
        QTest::newRow("German epidemiology")
            << 0 << int(LimitSet::Epidemiological)
            << QStringList{"unter 300 nT (Epidemiologie)", "über 300 nT (Epidemiologie)",
                           "über 400 nT (Epidemiologie)"}
            << QList<int>{0, 300, 400};
        QTest::newRow("English own value")
            << 1 << int(LimitSet::User)
            << QStringList{"below 250 nT (own value)", "above 250 nT (own value)"}
            << QList<int>{0, 250};
        QTest::newRow("none") << 0 << int(LimitSet::None) << QStringList{} << QList<int>{};
    }
    void classNames() {
        QFETCH(int, language);
        QFETCH(int, set);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, floors);
        AppState app;
        ActivateLanguage(language == 0 ? builtinGermanTexts() : builtinEnglishTexts(),
                         app.TextTable);
        const LimitChoice choice{static_cast<LimitSet>(set), 250};
        // Three building biology marks make four classes. The set "none" has no names but still
        // counts one class, matching the class 0 that classOf gives it.
        QCOMPARE(FieldLimits::classCount(choice), std::max<int>(1, int(names.size())));
        // The half added to the floor matters because a value equal to a mark belongs to the class
        // below: 20.5 gives class 1, 20.0 would give 0.
        for (int c = 0; c < names.size(); ++c) {
            QCOMPARE(FieldLimits::className(choice, c, app), names[c]);
            QCOMPARE(FieldLimits::classFloorNT(choice, c), floors[c]);
            // A value just above a class's floor falls in that class.
            QCOMPARE(FieldLimits::classOf(choice, floors[c] + 0.5), c);
        }
        // One past the last class has no name. For "none" that index is 0, so even its single
        // class is unnamed.
        QVERIFY(FieldLimits::className(choice, int(names.size()), app).isEmpty());
    }

    // The night is read as the settings and the tool's option write it, and may cross midnight.
    void nightSpan_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("night"); // minutes of the day inside
        QTest::addColumn<QList<int>>("day");   // minutes of the day outside
        // The start minute is inside and the end minute outside: 22:00 (1320) and 05:59 (359) are
        // night, 06:00 (360) is day.
        QTest::newRow("default over midnight")
            << "22:00-06:00" << true << QList<int>{22 * 60, 23 * 60 + 59, 0, 5 * 60 + 59}
            << QList<int>{6 * 60, 21 * 60 + 59, 12 * 60};
        QTest::newRow("within one day")
            << "01:30-04:00" << true << QList<int>{90, 239} << QList<int>{89, 240, 0};
        // Equal start and end parse as valid but contain nothing, rather than the whole day.
        QTest::newRow("empty span") << "03:00-03:00" << true << QList<int>{} << QList<int>{180, 0};
        QTest::newRow("hour 24") << "24:00-06:00" << false << QList<int>{} << QList<int>{};
        QTest::newRow("one digit") << "2:00-06:00" << false << QList<int>{} << QList<int>{};
        // As long as a valid text, so a length check alone would let it through, and number
        // parsing such as QString::toInt accepts a leading plus.
        QTest::newRow("signs") << "+2:00-06:00" << false << QList<int>{} << QList<int>{};
        QTest::newRow("blank") << "" << false << QList<int>{} << QList<int>{};
    }
    void nightSpan() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QList<int>, night);
        QFETCH(QList<int>, day);
        const auto span = NightSpan::parse(text);
        QCOMPARE(span.has_value(), valid);
        // Rejected rows end here, before the span is dereferenced; their minute lists are not
        // used.
        if (!span)
            return;
        QCOMPARE(span->text(), text);
        for (int m : night)
            QVERIFY2(span->contains(m), qPrintable(QString::number(m)));
        for (int m : day)
            QVERIFY2(!span->contains(m), qPrintable(QString::number(m)));
    }

    void fileRoundTripAndBadFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        // The set number comes first, then the user value: 4 and 350 must read as LimitSet::User
        // with 350.
        QTest::newRow("good") << QByteArray("4 350\r\n") << true;
        QTest::newRow("set out of range") << QByteArray("5 350\r\n") << false;
        QTest::newRow("negative set") << QByteArray("-1 350\r\n") << false;
        QTest::newRow("user zero") << QByteArray("4 0\r\n") << false;
        // Twenty nines do not fit in 64 bits, so the overflow must be reported as an error.
        QTest::newRow("huge number") << QByteArray("1 99999999999999999999\r\n") << false;
        QTest::newRow("one field") << QByteArray("1\r\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The explicit length is needed because the first byte is zero; without it the array would
        // end there and repeat the empty row.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4) << false;
    }
    void fileRoundTripAndBadFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString path = dir.filePath(LimitFile::FileName());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the buffered bytes, so the read by path below sees them all.
        f.close();
        const LimitFileRead r = LimitFile::read(path);
        QCOMPARE(!r.error.has_value(), ok);
        if (ok) {
            QCOMPARE(r.choice, (LimitChoice{LimitSet::User, 350}));
        } else {
            // A bad file leaves the default and names itself.
            QCOMPARE(r.choice, LimitChoice{});
            QVERIFY2(r.error->text().contains(QStringLiteral("Grenzwerte.cfg")),
                     qPrintable(r.error->text()));
        }
        // The write goes over the row's bytes, good or bad. The 777 must survive although the
        // chosen set is not User, and write returns an empty result on success.
        const LimitChoice written{LimitSet::Epidemiological, 777};
        QVERIFY(!LimitFile::write(path, written));
        QCOMPARE(LimitFile::read(path).choice, written);
    }
};

// Needs no display, since it creates a QCoreApplication. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLimits)
#include "tst_limits.moc"
