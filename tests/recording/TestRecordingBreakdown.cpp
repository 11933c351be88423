/*
 * Checks how a recording is broken down by clock hour, by night and day, and by limit class.
 * Synthetic one-second samples go into a SampleBuffer, RecordingBreakdown::of turns a range of
 * them into a result, and the rows and parts of that result are flattened to short strings that
 * data tables can spell out. The tests that expect figures for a whole range also check that its
 * groupings add up to the same number of samples. A separate table covers the text form of
 * durations.
 */
#include "base/SampleBuffer.h"
#include "recording/RecordingBreakdown.h"

#include <QTest>
#include <QTime>

using namespace orma;

namespace {

// Samples one second apart from `start`, E as given, X, Y and Z zero.
void fill(SampleBuffer& b, const QTime& start, const QList<int>& e) {
    // The last value is the time of day in seconds since midnight, without a date. addSecs wraps
    // at midnight, so from 23:59:55 sample 4 holds 86399 and sample 5 holds 0; that drop is all
    // the buffer shows of a new day.
    for (int i = 0; i < e.size(); ++i)
        b.set(i, {e[i], 0, 0, 0, QTime(0, 0).secsTo(start.addSecs(i))});
}

// 23:59:55 to 01:00:04: five samples before midnight (10 .. 50), the hour 00 with 100 .. 199
// thirty-six times each, five samples after 01:00 (7, 7, 7, 7, 1000).
QList<int> overMidnight() {
    QList<int> e{10, 20, 30, 40, 50};
    // With the start at 23:59:55, sample 5 falls on 00:00:00 and sample 3605 on 01:00:00, 3610
    // samples in all. The expected figures below rest on these positions, so a changed length or
    // value here changes most tables.
    for (int i = 0; i < 3600; ++i)
        e << 100 + i % 100;
    e << 7 << 7 << 7 << 7 << 1000;
    return e;
}

// A row as "day hour: samples mean p95 max".
QString rowText(const RecordingBreakdown::Hour& h) {
    // The mean is rounded to one decimal so that rows compare as exact text. The day is counted
    // from the first sample of the range asked for, not from the start of the buffer.
    return QStringLiteral("%1 %2: %3 %4 %5 %6")
        .arg(h.day)
        .arg(RecordingBreakdown::hourText(h.hour))
        .arg(h.samples)
        .arg(h.mean, 0, 'f', 1)
        .arg(h.percentile95)
        .arg(h.maximum);
}

// A part as "samples: min max mean median p95, above".
QString partText(const RecordingBreakdown::Part& p) {
    // "none" keeps a part without any limit apart from a part in which no second lies above one,
    // which shows 0.
    return QStringLiteral("%1: %2 %3 %4 %5 %6, %7")
        .arg(p.samples)
        .arg(p.E.minimum)
        .arg(p.E.maximum)
        .arg(p.E.mean, 0, 'f', 1)
        .arg(p.E.median, 0, 'f', 1)
        .arg(p.E.percentile95)
        .arg(p.secondsAbove ? QString::number(*p.secondsAbove) : QStringLiteral("none"));
}

// What holds for any breakdown: the rows, the classes and night with day each account for
// every sample counted.
void checkTotals(const RecordingBreakdown::Result& r) {
    int hours = 0;
    for (const RecordingBreakdown::Hour& h : r.hours)
        hours += h.samples;
    // A failed QCOMPARE returns from this helper only: the failure is recorded, but the calling
    // test carries on with its next statement.
    QCOMPARE(hours, r.samples);
    QCOMPARE(r.night.samples + r.day.samples, r.samples);
    // Without a limit set there are no classes, so there is no sum to compare.
    if (!r.classes.isEmpty()) {
        qint64 seconds = 0;
        for (const RecordingBreakdown::ClassTime& c : r.classes)
            seconds += c.seconds;
        QCOMPARE(seconds, qint64(r.samples));
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data first, to fill its
// table. A value streamed into a row must have exactly the type of its column, which is why sizes
// and enum values are cast to int.
class TestRecordingBreakdown : public QObject {
    Q_OBJECT

private slots:
    // Rows in the order of the clock, one per hour of each day the span touches.
    void hoursInClockOrder_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QList<int>>("e");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("rows");
        const QList<int> midnight = overMidnight();
        // In hour 00 each value occurs 36 times, so the 95th percentile, rank 3420 of 3600, is the
        // 95th distinct value, 194. In hour 01 the mean is (4 * 7 + 1000) / 5 = 205.6.
        QTest::newRow("over midnight")
            << QTime(23, 59, 55) << midnight << 0 << int(midnight.size())
            << QStringList{"0 23: 5 30.0 50 50", "1 00: 3600 149.5 194 199",
                           "1 01: 5 205.6 1000 1000"};
        // Samples 10 .. 69 hold 105 .. 164: nearest rank 57 of 60 is 161.
        QTest::newRow("a minute within one hour")
            << QTime(23, 59, 55) << midnight << 10 << 60 << QStringList{"0 00: 60 134.5 161 164"};
        // Samples 3 to 6 hold 40, 50, 100 and 101, two on either side of midnight.
        QTest::newRow("four seconds over midnight")
            << QTime(23, 59, 55) << midnight << 3 << 4
            << QStringList{"0 23: 2 45.0 50 50", "1 00: 2 100.5 101 101"};
        // Sample 3608 is taken at 01:00:03 on the second day of the buffer, yet its row says day
        // 0, because the range begins there. The count of 100 reaches past the end and is cut to 2
        // by the test.
        QTest::newRow("the last two seconds") << QTime(23, 59, 55) << midnight << 3608 << 100
                                              << QStringList{"0 01: 2 503.5 1000 1000"};
        QTest::newRow("nothing") << QTime(10, 0) << QList<int>{1, 2} << 0 << 0 << QStringList{};

        // 10:00:00 to 11:00:00 of the next day: the hour 10 twice, as two rows.
        QList<int> ones(25 * 3600 + 1, 1);
        // 14 rows for day 0, 11 full ones for day 1 and a last one for the single sample at
        // 11:00:00. Grouping by hour alone would merge the two rows each of 10 and 11 would
        // otherwise need.
        QStringList rows;
        for (int h = 10; h < 24; ++h)
            rows << QStringLiteral("0 %1: 3600 1.0 1 1").arg(h, 2, 10, QLatin1Char('0'));
        for (int h = 0; h < 11; ++h)
            rows << QStringLiteral("1 %1: 3600 1.0 1 1").arg(h, 2, 10, QLatin1Char('0'));
        rows << QStringLiteral("1 11: 1 1.0 1 1");
        QTest::newRow("over 24 hours") << QTime(10, 0) << ones << 0 << int(ones.size()) << rows;
    }
    void hoursInClockOrder() {
        QFETCH(QTime, start);
        QFETCH(QList<int>, e);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, rows);
        SampleBuffer b;
        fill(b, start, e);
        // The count is cut to what the buffer holds from `first` on, so a row may ask for more
        // than is there.
        const auto r = RecordingBreakdown::of(b, first, qMin(count, int(e.size()) - first), {},
                                              std::nullopt, NightSpan{});
        QStringList shown;
        for (const RecordingBreakdown::Hour& h : r.hours)
            shown << rowText(h);
        QCOMPARE(shown, rows);
        checkTotals(r);
    }

    // A clock set back by a few seconds across the full hour belongs to the hour it shows,
    // and the rows stay in clock order.
    void clockSetBackStaysInItsHour() {
        SampleBuffer b;
        // 09:59:58, 09:59:59, 10:00:00, then back to 09:59:59 and on to 10:00:00 again. A step
        // back of one second must not be taken for midnight, so both rows stay on day 0.
        const int times[] = {10 * 3600 - 2, 10 * 3600 - 1, 10 * 3600, 10 * 3600 - 1, 10 * 3600};
        for (int i = 0; i < 5; ++i)
            b.set(i, {10 * (i + 1), 0, 0, 0, times[i]});
        const auto r = RecordingBreakdown::of(b, 0, 5, {}, std::nullopt, NightSpan{});
        QCOMPARE(r.hours.size(), 2);
        // Hour 9 gets samples 0, 1 and 3: (10 + 20 + 40) / 3 = 23.3. Sample 3 joins the row
        // already there instead of opening a second one after hour 10.
        QCOMPARE(rowText(r.hours[0]), QString("0 09: 3 23.3 40 40"));
        QCOMPARE(rowText(r.hours[1]), QString("0 10: 2 40.0 50 50"));
    }

    // Night and day split at the minute the span gives; the night counts what lies from its
    // first minute up to, not including, the first minute of day.
    void nightAndDay_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QList<int>>("e");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("night");
        QTest::addColumn<QString>("day");
        const QString standard = QStringLiteral("22:00-06:00");
        const QList<int> four{1, 2, 3, 4};
        // 21:59:58 and 21:59:59 are day, 22:00:00 is the first second of night. Against the limit
        // of 2 the day counts 0 seconds above, since a value equal to the limit is not above it.
        QTest::newRow("evening at 22:00")
            << QTime(21, 59, 58) << four << standard << "2: 3 4 3.5 3.5 4, 2"
            << "2: 1 2 1.5 1.5 2, 0";
        QTest::newRow("morning at 06:00")
            << QTime(5, 59, 58) << four << standard << "2: 1 2 1.5 1.5 2, 0"
            << "2: 3 4 3.5 3.5 4, 2";
        QTest::newRow("daytime recording")
            << QTime(10, 0) << QList<int>{5, 6, 7} << standard << "0: 0 0 0.0 0.0 0, 0"
            << "3: 5 7 6.0 6.0 7, 3";
        // Nine samples lie below 100, so the 95th percentile, rank 3430 of 3610, is the 3421st of
        // the hour's values, 195, one more than for the hour alone. Above 20 nT lie all but 7 four
        // times, 10 and 20: 3604.
        QTest::newRow("whole of it in the night") << QTime(23, 59, 55) << overMidnight() << standard
                                                  << "3610: 7 1000 149.4 149.0 195, 3604"
                                                  << "0: 0 0 0.0 0.0 0, 0";
        QTest::newRow("a night that does not cross midnight")
            << QTime(12, 59, 59) << QList<int>{1, 2, 3} << "13:00-14:00"
            << "2: 2 3 2.5 2.5 3, 1"
            << "1: 1 1 1.0 1.0 1, 0";
        QTest::newRow("a night from half past")
            << QTime(22, 29, 59) << QList<int>{9, 1, 30} << "22:30-06:00"
            << "2: 1 30 15.5 15.5 30, 1"
            << "1: 9 9 9.0 9.0 9, 1";
        // Equal ends mean an empty night, not one of 24 hours, so even the sample at 23:00:00
        // counts as day.
        QTest::newRow("no night at all") << QTime(23, 0) << four << "23:00-23:00"
                                         << "0: 0 0 0.0 0.0 0, 0"
                                         << "4: 1 4 2.5 2.5 4, 2";
    }
    void nightAndDay() {
        QFETCH(QTime, start);
        QFETCH(QList<int>, e);
        QFETCH(QString, span);
        QFETCH(QString, night);
        QFETCH(QString, day);
        SampleBuffer b;
        fill(b, start, e);
        const auto parsed = NightSpan::parse(span);
        QVERIFY(parsed);
        // The building-biology set: its active limit is 20 nT; the others count against 2.
        const LimitChoice bio{LimitSet::BuildingBiology, 1000};
        // Only the long recording has more than 1000 samples. The limit is passed apart from the
        // set: it decides the seconds above, while the classes keep the floors of the set.
        const double limit = e.size() > 1000 ? 20.0 : 2.0;
        const auto r = RecordingBreakdown::of(b, 0, int(e.size()), bio, limit, *parsed, {}, true);
        QCOMPARE(partText(r.night), night);
        QCOMPARE(partText(r.day), day);
        QCOMPARE(r.nightSpan, *parsed);
        checkTotals(r);

        // Without a limit the seconds above must be absent rather than 0, and without a set there
        // must be no classes.
        const auto none =
            RecordingBreakdown::of(b, 0, int(e.size()), {}, std::nullopt, *parsed, {}, true);
        QVERIFY(!none.night.secondsAbove);
        QVERIFY(!none.day.secondsAbove);
        QVERIFY(none.classes.isEmpty());
    }

    // A sample at a class's floor still lies in the class below: the classes begin strictly
    // above their marks, as the limits are read.
    void timeInEachClass_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("floors");
        QTest::addColumn<QList<qint64>>("seconds");
        const QList<int> bioFloors{0, 20, 100, 500};
        // Over midnight: 7 x4, 10, 20 | 30, 40, 50, 100 x36 | 101 .. 199 x36 | 1000.
        QTest::newRow("building biology") << int(LimitSet::BuildingBiology) << 0 << 3610
                                          << bioFloors << QList<qint64>{6, 39, 3564, 1};
        // 40, 50 and 100 fall in the second class and 101 in the third; the empty classes are
        // still listed with 0 seconds.
        QTest::newRow("building biology, the span shown")
            << int(LimitSet::BuildingBiology) << 3 << 4 << bioFloors << QList<qint64>{0, 3, 1, 0};
        QTest::newRow("epidemiology") << int(LimitSet::Epidemiological) << 0 << 3610
                                      << QList<int>{0, 300, 400} << QList<qint64>{3609, 0, 1};
        // The single 1000 equals the upper floor and so stays in the lower class.
        QTest::newRow("Swiss") << int(LimitSet::SwissInstallation) << 0 << 3610
                               << QList<int>{0, 1000} << QList<qint64>{3610, 0};
        // The user's 150 nT: 101 .. 150 lie below, 151 .. 199 above.
        QTest::newRow("own value") << int(LimitSet::User) << 0 << 3610 << QList<int>{0, 150}
                                   << QList<qint64>{3610 - 49 * 36 - 1, 49 * 36 + 1};
        QTest::newRow("no set") << int(LimitSet::None) << 0 << 3610 << QList<int>{}
                                << QList<qint64>{};
        // An empty range still lists the classes of its set, each with 0 seconds.
        QTest::newRow("no samples") << int(LimitSet::SwissInstallation) << 0 << 0
                                    << QList<int>{0, 1000} << QList<qint64>{0, 0};
    }
    void timeInEachClass() {
        QFETCH(int, set);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QList<int>, floors);
        QFETCH(QList<qint64>, seconds);
        SampleBuffer b;
        fill(b, QTime(23, 59, 55), overMidnight());
        // 150 is the user's own value; the expected floors of the other sets do not depend on it.
        const LimitChoice limits{static_cast<LimitSet>(set), 150};
        const auto r = RecordingBreakdown::of(b, first, count, limits,
                                              FieldLimits::activeLimit(limits), NightSpan{});
        QCOMPARE(r.classes.size(), seconds.size());
        for (qsizetype k = 0; k < r.classes.size(); ++k) {
            QCOMPARE(r.classes[k].cls, int(k));
            QCOMPARE(r.classes[k].floorNT, floors[k]);
            QCOMPARE(r.classes[k].seconds, seconds[k]);
            // A share of no samples would be a division by zero, so it must be absent.
            if (count == 0)
                QVERIFY(!r.classes[k].share);
            else
                QCOMPARE(*r.classes[k].share, double(seconds[k]) / count);
        }
        checkTotals(r);
    }

    // Left out, a filled second is in no class, no hour's figures and neither night nor day;
    // the hour it fills keeps its row.
    void filledSeconds_data() {
        QTest::addColumn<bool>("withFilled");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<qint64>>("classes");
        QTest::addColumn<QString>("day");
        // 10 and 30 are taken at 10:59:58 and 10:59:59, the two filled 600s at 11:00:00 and
        // 11:00:01. Left out, hour 11 shows a row with 0 samples, and only 30 lies above the limit
        // of 20.
        QTest::newRow("left out") << false << QStringList{"0 10: 2 20.0 30 30", "0 11: 0 0.0 0 0"}
                                  << QList<qint64>{1, 1, 0, 0} << "2: 10 30 20.0 20.0 30, 1";
        // All four samples count: the mean is 1240 / 4 = 310 and the median lies halfway between
        // 30 and 600, at 315.
        QTest::newRow("counted") << true
                                 << QStringList{"0 10: 2 20.0 30 30", "0 11: 2 600.0 600 600"}
                                 << QList<qint64>{1, 1, 0, 2} << "4: 10 600 310.0 315.0 600, 3";
    }
    void filledSeconds() {
        QFETCH(bool, withFilled);
        QFETCH(QStringList, rows);
        QFETCH(QList<qint64>, classes);
        QFETCH(QString, day);
        SampleBuffer b;
        fill(b, QTime(10, 59, 58), {10, 30, 600, 600});
        const LimitChoice bio{LimitSet::BuildingBiology, 1000};
        // The span 2..3 names sample indices and includes both ends.
        const auto r =
            RecordingBreakdown::of(b, 0, 4, bio, 20.0, NightSpan{}, {FilledSpan{2, 3}}, withFilled);
        QStringList shown;
        for (const RecordingBreakdown::Hour& h : r.hours)
            shown << rowText(h);
        QCOMPARE(shown, rows);
        QList<qint64> seconds;
        for (const RecordingBreakdown::ClassTime& c : r.classes)
            seconds << c.seconds;
        QCOMPARE(seconds, classes);
        QCOMPARE(partText(r.day), day);
        QCOMPARE(r.night.samples, 0);
        checkTotals(r);
    }

    void durationText_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Hours are not padded and do not roll over into days, so 27 hours stay 27:00:00; minutes
        // and seconds have two digits.
        QTest::newRow("none") << qint64(0) << "0:00:00";
        QTest::newRow("minutes") << qint64(245) << "0:04:05";
        QTest::newRow("a night") << qint64(8 * 3600 + 59) << "8:00:59";
        QTest::newRow("over a day") << qint64(27 * 3600) << "27:00:00";
    }
    void durationText() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(RecordingBreakdown::durationText(seconds), text);
    }
};

// qExec returns the number of failed tests, so 0 means that all passed.
int runRecordingBreakdownTests(int argc, char** argv) {
    TestRecordingBreakdown t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingBreakdown.moc"
