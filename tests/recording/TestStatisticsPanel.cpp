/*
 * Fills the statistics panel from small sample buffers whose results can be worked out by hand,
 * then compares the texts and colours it displays. Samples go through
 * RecordingStatistics::summarize into show for the table of figures, or through
 * RecordingBreakdown::of into showBreakdown for the class, night and hour pages. German texts have
 * to be activated in the AppState before a panel is built on it, as the expected wording is
 * German. The default QLocale is the one state the tests share, so those that change it put it
 * back. The last test goes the other way, from a key press in the panel to the signal it sends.
 */
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "design/ClassColour.h"
#include "recording/RecordingBreakdown.h"
#include "windows/recording/ClassNightPage.h"
#include "windows/recording/HourPage.h"
#include "windows/recording/StatisticsPanel.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

using namespace orma;

class TestStatisticsPanel : public QObject {
    Q_OBJECT

private slots:
    void coloursFollowTheLimitClass_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<double>("nT");
        QTest::addColumn<QColor>("colour");
        const int bio = int(LimitSet::BuildingBiology);
        // Without a limit set there is no class to show, so even 9999 nT stays black.
        QTest::newRow("no limits") << int(LimitSet::None) << 9999.0 << QColor(0, 0, 0);
        // 20 nT still belongs to the lowest class; showsTheSummary relies on the same edge, where
        // a sample of 20 is not counted as above.
        QTest::newRow("bio below") << bio << 20.0 << QColor(0, 128, 60);
        QTest::newRow("bio weak") << bio << 50.0 << QColor(170, 120, 0);
        QTest::newRow("bio extreme") << bio << 501.0 << QColor(200, 0, 0);
        // One mark only: above it is the highest class, red.
        QTest::newRow("swiss above")
            << int(LimitSet::SwissInstallation) << 1001.0 << QColor(200, 0, 0);
        QTest::newRow("epi between")
            << int(LimitSet::Epidemiological) << 350.0 << QColor(210, 80, 0);
    }
    void coloursFollowTheLimitClass() {
        QFETCH(int, set);
        QFETCH(double, nT);
        QFETCH(QColor, colour);
        // The enum travels through the data table as an int and is turned back here.
        QCOMPARE(StatisticsPanel::classColour({static_cast<LimitSet>(set), 1000}, nT), colour);
    }

    void showsTheSummary() {
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        SampleBuffer b;
        const int e[] = {10, 30, 20, 40};
        // X is the negative of E, so its maximum comes from the smallest E: -10, not -40.
        for (int i = 0; i < 4; ++i)
            b.set(i, {e[i], -e[i], 0, 1, i});
        const LimitChoice bio{LimitSet::BuildingBiology, 1000};
        StatisticsPanel panel(app);
        panel.show(RecordingStatistics::summarize(b, 0, 4, FieldLimits::activeLimit(bio)), bio,
                   "ganze Aufzeichnung");
        QCOMPARE(panel.cellText(0, 0), QString("10"));                    // minimum E
        QCOMPARE(panel.cellText(1, 1), QString("-10"));                   // maximum X
        // The middle two of 10, 20, 30, 40 average to 25. The expected text is built with the
        // default locale, so the check holds whichever decimal mark the machine uses.
        QCOMPARE(panel.cellText(3, 0), QLocale().toString(25.0, 'f', 1)); // median E
        QCOMPARE(panel.cellText(4, 0), QString("40"));
        // Of the four samples, one second each, only 30 and 40 lie above the limit: 2 s, 50 %. The
        // compared text stops after "50" to leave out the locale's decimal mark.
        QVERIFY2(panel.aboveText().contains(": 2 s (50"), qPrintable(panel.aboveText()));
        // The same panel is filled again with an empty range, so the earlier figures must give way
        // to a dash and the line above the limit must become empty.
        panel.show(RecordingStatistics::summarize(b, 0, 0, std::nullopt), {}, "leer");
        QCOMPARE(panel.cellText(0, 0), QString("-"));
        QVERIFY(panel.aboveText().isEmpty());
    }

    // The window writes its other values "1049 nT"; the figures beside them must not read
    // "1.049" (a German reader takes that for a little over one).
    void figuresHaveNoThousandsSeparator_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("mean");
        // The mean is (1050 + 1100 + 2000 + 12000) / 4 = 4037.5, which tests the decimal mark and
        // the missing thousands separator together.
        QTest::newRow("German") << "de_DE"
                                << "12000"
                                << "4037,5";
        QTest::newRow("English") << "en_GB"
                                 << "12000"
                                 << "4037.5";
    }
    void figuresHaveNoThousandsSeparator() {
        QFETCH(QString, locale);
        QFETCH(QString, maximum);
        QFETCH(QString, mean);
        // A default-constructed QLocale is a copy of the current default, kept to be restored.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        SampleBuffer b;
        const int e[] = {1050, 1100, 2000, 12000};
        for (int i = 0; i < 4; ++i)
            b.set(i, {e[i], e[i], e[i], e[i], i});
        StatisticsPanel panel(app);
        panel.show(RecordingStatistics::summarize(b, 0, 4, 1000.0), {LimitSet::User, 1000},
                   "ganze Aufzeichnung");
        // Restored before the first comparison, because a failing QCOMPARE returns at once and
        // would leave the changed locale to the tests that follow. The cells must therefore hold
        // text already formatted while the locale was in force.
        QLocale::setDefault(before);
        QCOMPARE(panel.cellText(1, 0), maximum);
        QCOMPARE(panel.cellText(1, 3), maximum);
        QCOMPARE(panel.cellText(2, 0), mean);
        QCOMPARE(panel.cellText(0, 0), QString("1050"));
        // Both rows expect the German word: the wording comes from the text table, while the
        // locale only governs how numbers are written.
        QVERIFY2(panel.aboveText().startsWith(QStringLiteral("über 1000 nT")),
                 qPrintable(panel.aboveText()));
    }

    // E sums to 147309 over 20 samples, 7365.45 exactly, and X is its negative: the window
    // shows the tenth the report and the tool print, rounded half away from zero.
    void meanHalfwayBetweenTwoTenths_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("e");
        QTest::addColumn<QString>("x");
        QTest::newRow("German") << "de_DE"
                                << "7365,5"
                                << "-7365,5";
        QTest::newRow("English") << "en_GB"
                                 << "7365.5"
                                 << "-7365.5";
    }
    void meanHalfwayBetweenTwoTenths() {
        QFETCH(QString, locale);
        QFETCH(QString, e);
        QFETCH(QString, x);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        SampleBuffer b;
        for (int i = 0; i < 20; ++i) {
            // 19 x 7365 + 7374 = 147309. The mean 7365.45 has no exact binary form, so formatting
            // the double directly could drop to 7365.4. The negative column tells rounding away
            // from zero (-7365.5) from rounding upwards (-7365.4).
            const int v = i == 19 ? 7374 : 7365;
            b.set(i, {v, -v, 0, 0, i});
        }
        StatisticsPanel panel(app);
        panel.show(RecordingStatistics::summarize(b, 0, 20, std::nullopt), {}, "ganz");
        QLocale::setDefault(before);
        QCOMPARE(panel.cellText(2, 0), e);
        QCOMPARE(panel.cellText(2, 1), x);
    }

    // Over midnight, 23:59:58 to 00:00:02, E 10, 50, 150, 600, 700 with the building-biology
    // classes: each class with its name in its colour, time and share; the hours in clock
    // order; the night beside the empty day.
    void classesHoursAndNight() {
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        SampleBuffer b;
        const int e[] = {10, 50, 150, 600, 700};
        // Times are seconds of the day; the remainder wraps them at midnight, so i = 1 gives 86399
        // and i = 2 gives 0.
        for (int i = 0; i < 5; ++i)
            b.set(i, {e[i], 0, 0, 0, (86398 + i) % 86400});
        const LimitChoice bio{LimitSet::BuildingBiology, 1000};
        StatisticsPanel panel(app);
        panel.showBreakdown(
            RecordingBreakdown::of(b, 0, 5, bio, FieldLimits::activeLimit(bio), app.Night), bio);

        // This reference and the one to the hour page are used again after the second
        // showBreakdown, which has to refill the same page objects and not replace them.
        const ClassNightPage& page = *panel.classesAndNight;
        QCOMPARE(page.classRows(), 4);
        const QStringList rows[4] = {{"keine Anomalie", "0:00:01", "20,0 %"},
                                     {"schwache Anomalie", "0:00:01", "20,0 %"},
                                     {"starke Anomalie", "0:00:01", "20,0 %"},
                                     {"extreme Anomalie", "0:00:02", "40,0 %"}};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c)
                QCOMPARE(page.classText(r, c), rows[r][c]);
            QCOMPARE(page.classColour(r), orma::classColour(r, 4));
        }
        // Negative rows address the headings, -2 the name and -1 the span; column 0 is the night
        // and column 1 the day.
        QCOMPARE(page.partText(-2, 0), QString("Nacht"));
        QCOMPARE(page.partText(-1, 0), QString("22:00–06:00"));
        QCOMPARE(page.partText(-1, 1), QString("06:00–22:00"));
        QCOMPARE(page.partText(ClassNightPage::Samples, 0), QString("5"));
        // 1510 / 5 = 302.0. All five samples fall in the night, and four of them (50, 150, 600,
        // 700) exceed the limit, hence 0:00:04 further down.
        QCOMPARE(page.partText(ClassNightPage::Mean, 0), QString("302,0"));
        QCOMPARE(page.partText(ClassNightPage::Median, 0), QString("150,0"));
        QCOMPARE(page.partText(ClassNightPage::Percentile95, 0), QString("700"));
        QCOMPARE(page.partText(ClassNightPage::Above, 0), QString("0:00:04"));
        // In the empty day, counts and durations read as zero, but a maximum does not exist and
        // shows a dash.
        QCOMPARE(page.partText(ClassNightPage::Samples, 1), QString("0"));
        QCOMPARE(page.partText(ClassNightPage::Maximum, 1), QString("-"));
        QCOMPARE(page.partText(ClassNightPage::Above, 1), QString("0:00:00"));

        const HourPage& hours = *panel.hours;
        QCOMPARE(hours.rows(), 2);
        // Hour 23 holds 10 and 50, mean 30.0; hour 00 holds 150, 600 and 700, mean 1450 / 3 =
        // 483.3. Hour 23 comes first because the rows follow the recording, not the hour's number.
        const QStringList hourRows[2] = {{"23", "2", "30,0", "50", "50"},
                                         {"00", "3", "483,3", "700", "700"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                QCOMPARE(hours.text(r, c), hourRows[r][c]);
        QCOMPARE(hours.colour(1, 4), orma::classColour(3, 4));

        // Without a set: no classes, no time above, figures in black.
        panel.showBreakdown(RecordingBreakdown::of(b, 0, 5, {}, std::nullopt, app.Night), {});
        QCOMPARE(page.classRows(), 0);
        // Empty, unlike the 0:00:00 of the day before: without a limit there is no time to state
        // at all.
        QVERIFY(page.partText(ClassNightPage::Above, 0).isEmpty());
        QCOMPARE(hours.colour(1, 4), QColor(Qt::black));
    }

    // The night span is the user's: the edits show it, and a change there is reported as the
    // new span at once.
    void nightSpanIsSetInThePanel() {
        AppState app;
        ActivateLanguage(builtinGermanTexts(), app.TextTable);
        // Spans are minutes since midnight, 1380 to 420 here; an end smaller than the start runs
        // over midnight. It is set before the panel is built, which takes its first values from
        // it.
        app.Night = {23 * 60, 7 * 60};
        StatisticsPanel panel(app);
        // The panel's own show, which takes a summary, hides the one inherited from QWidget, so
        // the base class has to be named.
        panel.QWidget::show();
        ClassNightPage& page = *panel.classesAndNight;
        QCOMPARE(page.txtNachtVon->text(), QString("23:00"));
        QCOMPARE(page.txtNachtBis->text(), QString("07:00"));
        QSignalSpy changed(&panel, &StatisticsPanel::nightChanged);
        // Setting the span from code must stay silent; only an edit by the user is reported.
        page.setNight({22 * 60, 6 * 60});
        QCOMPARE(changed.count(), 0);
        // The page has to be the current tab, since a widget on a hidden page cannot take the
        // focus.
        panel.tabs->setCurrentWidget(&page);
        page.txtNachtBis->setFocus();
        QTest::keyClick(page.txtNachtBis, Qt::Key_Up); // the hour, as the cursor stands
        QCOMPARE(changed.count(), 1);
        // One step up turns 06:00 into 07:00, and the signal carries the whole span with the
        // untouched start.
        QCOMPARE(changed.last().at(0).value<NightSpan>(), (NightSpan{22 * 60, 7 * 60}));
        QCOMPARE(page.night(), (NightSpan{22 * 60, 7 * 60}));
    }
};

// The caller must already have created a QApplication, because the tests build widgets. The result
// is QTest's own, zero when every test passed.
int runStatisticsPanelTests(int argc, char** argv) {
    TestStatisticsPanel t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestStatisticsPanel.moc"
