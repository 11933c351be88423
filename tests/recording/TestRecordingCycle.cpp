/*
 * Drives a RecordingCycle tick by tick on a SessionRig, whose clock, random numbers and raw probe
 * values the tests set themselves, so hours of recording pass without waiting. Each test starts
 * the session, builds the cycle on it, calls load(), and either switches buffering off or starts a
 * data file before the first tick. A tick returns what is shown and stored, while the samples add
 * up in the cycle. The tests compare the two with each other, with the clock and, where a data
 * file was started, with the buffer files on disk.
 */
#include "SessionRig.h"
#include "base/AppHelpers.h"
#include "common/TextFile.h"
#include "model/RecordingCycle.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;
using namespace orma::test;

class TestRecordingCycle : public QObject {
    Q_OBJECT

private slots:
    void demoValues_data();
    void demoValues();
    void demoDrawsAfreshEveryTick();
    void probeValuesThroughTheConversion();
    void halvesToEvenInTheBuffer_data();
    void halvesToEvenInTheBuffer();
    void keepsTimeByTheClock_data();
    void keepsTimeByTheClock();
    void timerFollowsTheRecordingsSeconds();
    void progressByTheClock_data();
    void progressByTheClock();
    void aFullBufferEndsTheRecording();
    void startIsKeptAndBufferedInOneForm_data();
    void startIsKeptAndBufferedInOneForm();
};

void TestRecordingCycle::demoValues_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<double>>("random"); // u1, u2, u3, then v for x, y, z
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    // The value is v x share x full scale, and u at 0.5 makes the share 0.5. With the full scales
    // 20000, 16000 and 2000 of range 0, x is 0.5 x 0.5 x 20000 = 5000.
    QTest::newRow("middle") << 0 << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5} << 5000.0 << 4000.0
                            << 500.0;
    // d = -0.05 gives the largest share, 0.55 of the full scale.
    QTest::newRow("largest") << 0 << QList<double>{0, 0, 0, 0.999999, 0.999999, 0.999999}
                             << 10999.989 << 8799.991 << 1099.999;
    // The u values near 1 bring the share down to 0.45. The full scale of x in range 2 is 200, so
    // v = 1 gives 90.
    QTest::newRow("smallest share")
        << 2 << QList<double>{0.999999, 0.999999, 0.999999, 1, 1, 1} << 90.0 << 72.0 << 9.0;
    QTest::newRow("zero") << 1 << QList<double>{0.5, 0.5, 0.5, 0, 0, 0} << 0.0 << 0.0 << 0.0;
}

void TestRecordingCycle::demoValues() {
    QFETCH(int, range);
    QFETCH(QList<double>, random);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, range).isEmpty());
    // Put in after the start, so that nothing start() draws can use up the first numbers of the
    // list.
    rig.random = FixedRandom(random);
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    // No data file is started in this test, so buffering has to be off before the first tick.
    cycle.setBuffering(false);
    // Taken just before the tick and compared after it: a demo tick must not talk to the unit at
    // all.
    const QString unitCalls = rig.unit.callLog();
    const RecordingTick t = cycle.tick();
    QVERIFY(std::abs(t.reading.x - x) < 0.01);
    QVERIFY(std::abs(t.reading.y - y) < 0.01);
    QVERIFY(std::abs(t.reading.z - z) < 0.01);
    // 0.55 of the full scale of range 0 is a bound the values stay below, even in the "largest"
    // row.
    QVERIFY(t.reading.x < 11000.0f && t.reading.y < 8800.0f && t.reading.z < 1100.0f);
    // The squares are summed in double and only the root is narrowed to float, as the cycle is
    // expected to do it.
    QCOMPARE(t.reading.resultant, static_cast<float>(std::sqrt(double(t.reading.x) * t.reading.x +
                                                               double(t.reading.y) * t.reading.y +
                                                               double(t.reading.z) * t.reading.z)));
    // Demo values are no raw readings.
    QVERIFY(!rig.session.readout().lastRaw(0));
    QCOMPARE(rig.unit.callLog(), unitCalls);
}

void TestRecordingCycle::demoDrawsAfreshEveryTick() {
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, 0).isEmpty());
    // The same numbers every tick: a random walk would drift, fresh draws repeat.
    rig.random = FixedRandom({0.9, 0.9, 0.9, 0.5, 0.5, 0.5});
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    cycle.setBuffering(false);
    const float first = cycle.tick().reading.x;
    for (int i = 0; i < 5; ++i) {
        // Moves the clock on to the next second; a second tick within the same second would store
        // no sample.
        rig.step();
        QCOMPARE(cycle.tick().reading.x, first);
    }
    // One tick before the loop and five in it, so index 5 below is the last sample.
    QCOMPARE(cycle.SampleCount(), 6);
    QCOMPARE(cycle.samples().at(5).X, 4600); // 0.5 x 20000 x (1 - 0.54)
}

void TestRecordingCycle::probeValuesThroughTheConversion() {
    SessionRig rig;
    // Range 1 divides by ten: 1234 becomes 123.4, shown and stored as 123. With y and z at 0 the
    // resultant equals x, which is why the first two texts are the same.
    rig.setRaw(1234, 0, 0);
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::HidComm, 1).isEmpty());
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    cycle.setBuffering(false);
    const RecordingTick t = cycle.tick();
    QCOMPARE(t.valueTexts[0], QStringLiteral("123 nT"));
    QCOMPARE(t.valueTexts[1], QStringLiteral("123 nT"));
    QCOMPARE(t.valueTexts[2], QStringLiteral("0 nT"));
    QCOMPARE(cycle.samples().at(0).X, 123);
    QCOMPARE(cycle.samples().at(0).E, 123);
    // The readout keeps the number as the probe gave it, before the conversion; a demo tick leaves
    // nothing here.
    QCOMPARE(rig.session.readout().lastRaw(0), std::optional<qint32>(1234));
    QCOMPARE(rig.session.readout().lastRaw(1), std::optional<qint32>(0));
    QCOMPARE(t.tickText, QStringLiteral(" 0"));
    QVERIFY(t.probeNotice.isEmpty());
}

// One reading is rounded in two ways. The buffer takes halves to the even neighbour, the display
// takes them away from zero: raw 25 is 2.5, stored as 2 and shown as "3 nT". Rows such as 3.5,
// where both ways agree, make sure that the buffer does not simply round down.
void TestRecordingCycle::halvesToEvenInTheBuffer_data() {
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("field"); // columns 29 to 42 of the data line
    QTest::newRow("2.5") << 25 << 2 << "3 nT"
                         << " 2 ";
    QTest::newRow("3.5") << 35 << 4 << "4 nT"
                         << " 4 ";
    QTest::newRow("-2.5") << -25 << -2 << "-3 nT"
                          << "-2 ";
    // -0.5 is stored as 0 and written without a minus sign, although the display says "-1 nT".
    QTest::newRow("-0.5") << -5 << 0 << "-1 nT"
                          << " 0 ";
    QTest::newRow("1.5") << 15 << 2 << "2 nT"
                         << " 2 ";
}

void TestRecordingCycle::halvesToEvenInTheBuffer() {
    QFETCH(int, raw);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QString, field);
    // Declared before the rig and the cycle, so the folder is removed after both are gone.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SessionRig rig;
    rig.app.DataFolder = dir.path();
    rig.setRaw(raw, 0, 0);
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::HidComm, 1).isEmpty()); // raw / 10
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    QVERIFY(!cycle.startDataFile());
    // Watches the writer from before the first tick, so a failed write shows up here and not just
    // as a missing line below.
    const QSignalSpy failures(&cycle.bufferWriter(), &BufferWriter::failed);
    const RecordingTick t = cycle.tick();
    QCOMPARE(failures.size(), 0);
    QCOMPARE(t.valueTexts[1], shown);
    QCOMPARE(cycle.samples().at(0).X, stored);
    // The resultant has no sign and is rounded by the same rule as x.
    QCOMPARE(cycle.samples().at(0).E, std::abs(stored));
    const TextLines data = TextFile::read(cycle.bufferFiles().dataPath());
    // One line of heads and one sample. The file is read while the cycle still exists, so the line
    // must have reached the disk by the end of the tick.
    QCOMPARE(data.lines.size(), 2);
    // mid() counts from 0: these are columns 21 to 28, blank here, and the value starts at column
    // 29.
    QCOMPARE(data.lines[1].mid(20, 8), QString(8, QLatin1Char(' ')));
    QVERIFY2(data.lines[1].mid(28).startsWith(field), qPrintable(data.lines[1]));
}

// The ticks of a timer as the machine delivers them: `periodMs` apart, each off by up to
// `jitterMs` either way, and once a pause of `gapMs` after tick `gapAfter` (a busy or sleeping
// machine). Whatever they do, the recording holds one sample for every second from its start
// to start + duration: duration + 1 samples, the seconds no tick came for filled and counted.
void TestRecordingCycle::keepsTimeByTheClock_data() {
    QTest::addColumn<int>("durationIndex");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<int>("jitterMs");
    QTest::addColumn<int>("gapAfter");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("filled"); // -1: whatever the ticks leave out
    QTest::newRow("on time") << 0 << 120 << 1000 << 0 << -1 << 0 << 0;
    // A tick belongs to the nearest second, so a jitter below 500 ms never moves it to another one
    // and nothing has to be filled.
    QTest::newRow("jittered") << 0 << 120 << 1000 << 450 << -1 << 0 << 0;
    // Tick 10 comes at 10 s and tick 11 at 12 s, which leaves second 11 to be filled.
    QTest::newRow("one tick missed") << 0 << 120 << 1000 << 0 << 10 << 1000 << 1;
    QTest::newRow("five seconds of a busy machine") << 0 << 120 << 1000 << 200 << 30 << 5000 << 5;
    // 20 ms too long per tick adds up to a whole second after 50 ticks. Where the skipped seconds
    // fall depends on the rounding, so no number is fixed here.
    QTest::newRow("a slow timer") << 0 << 120 << 1020 << 0 << -1 << 0 << -1;
    // Ticks come too often, so now and then two share a second and the later one stores nothing.
    QTest::newRow("a fast timer") << 0 << 120 << 980 << 0 << -1 << 0 << 0;
    QTest::newRow("twice a second") << 0 << 120 << 500 << 0 << -1 << 0 << 0;
    // Tick 9 is the last in time, so seconds 10 to 120 are filled, 111 of them. The pause is
    // exactly one day: by the time of day alone, tick 10 would look punctual.
    QTest::newRow("asleep past the end") << 0 << 120 << 1000 << 0 << 9 << 86400000 << 111;
    QTest::newRow("twelve hours, jittered") << 9 << 43200 << 1000 << 490 << -1 << 0 << 0;
    QTest::newRow("twelve hours, slow and jittered") << 9 << 43200 << 1003 << 300 << -1 << 0 << -1;
}

void TestRecordingCycle::keepsTimeByTheClock() {
    QFETCH(int, durationIndex);
    QFETCH(int, duration);
    QFETCH(int, periodMs);
    QFETCH(int, jitterMs);
    QFETCH(int, gapAfter);
    QFETCH(int, gapMs);
    QFETCH(int, filled);
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, 1, 0, 0, durationIndex).isEmpty());
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    cycle.begin();
    cycle.setBuffering(false);
    QCOMPARE(cycle.RecordingDuration(), duration);

    // A fixed seed gives the same jitter in every run, so a failure can be repeated.
    SeededRandom jitter(11);
    const QDateTime start = rig.clock.time;
    int stored = 0;
    int filledSeen = 0;
    bool ended = false;
    // The bound stops a recording that never ends. It leaves room for the row with two ticks a
    // second, which needs about twice the duration.
    for (qint64 k = 0; k < 4LL * duration + 10 && !ended; ++k) {
        // Counted from the start each time, not from the tick before, so the jitter does not add
        // up.
        qint64 at = k * periodMs;
        // Maps a number from 0 to 1 onto -jitterMs to +jitterMs. The first tick stays exact
        // because it sets the start of the recording.
        if (k > 0 && jitterMs > 0)
            at += qint64((jitter.next() * 2 - 1) * jitterMs);
        // The pause shifts all later ticks, not just the next one.
        if (gapAfter >= 0 && k > gapAfter)
            at += gapMs;
        rig.clock.time = start.addMSecs(at);
        const RecordingTick t = cycle.tick();
        // A tick that stores puts its own sample last, after the seconds it fills; one that stores
        // nothing reports a negative index.
        QVERIFY(t.storedIndex < 0 || t.storedIndex == cycle.SampleCount() - 1);
        stored += t.storedIndex >= 0 ? 1 : 0;
        filledSeen += t.filledSeconds;
        ended = t.ended;
    }
    QVERIFY(ended);
    QCOMPARE(cycle.SampleCount(), duration + 1);
    QCOMPARE(filledSeen, cycle.FilledSeconds());
    // Each sample was either stored by a tick or filled in, never both.
    QCOMPARE(stored + cycle.FilledSeconds(), duration + 1);
    if (filled >= 0)
        QCOMPARE(cycle.FilledSeconds(), filled);
    // Every sample carries its own second; the last is start + duration.
    const SampleBuffer& samples = cycle.samples();
    const int first = samples.at(0).Time;
    for (int i = 1; i <= duration; ++i) {
        // The time is a second of the day, so it starts again at 0 should the recording pass
        // midnight.
        if (samples.at(i).Time != (first + i) % 86400)
            QFAIL(qPrintable(
                QStringLiteral("sample %1 at second %2").arg(i).arg(samples.at(i).Time)));
    }
    QCOMPARE(cycle.durationText(), QLatin1Char(' ') + SecondsToClock(duration));
}

// What has passed of the duration and what is left, counted by the recording's clock from its
// first sample: at the start, within it, on a late tick, at its last second and after it.
void TestRecordingCycle::progressByTheClock_data() {
    QTest::addColumn<int>("durationIndex");
    QTest::addColumn<int>("afterMs"); // the second tick, after the first
    QTest::addColumn<bool>("ended");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("permille");
    QTest::newRow("the first sample") << 0 << 0 << false << 0 << 120 << 0;
    QTest::newRow("a second in") << 0 << 1000 << false << 1 << 119 << 8;
    QTest::newRow("half way") << 0 << 60000 << false << 60 << 60 << 500;
    // 90.6 s counts as second 91, and 91 of 120 is 758.3 permille, cut to 758.
    QTest::newRow("a tick 600 ms late") << 0 << 90600 << false << 91 << 29 << 758;
    // The sample at start + duration still belongs to the recording, so the end is reported by a
    // later tick.
    QTest::newRow("the last second") << 0 << 120000 << false << 120 << 0 << 1000;
    // Elapsed stays at the duration however late the tick is, so what is left cannot go below 0.
    QTest::newRow("past the end") << 0 << 125000 << true << 120 << 0 << 1000;
    QTest::newRow("twelve hours, a quarter") << 9 << 10800000 << false << 10800 << 32400 << 250;
}

void TestRecordingCycle::progressByTheClock() {
    QFETCH(int, durationIndex);
    QFETCH(int, afterMs);
    QFETCH(bool, ended);
    QFETCH(int, elapsed);
    QFETCH(int, left);
    QFETCH(int, permille);
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, 1, 0, 0, durationIndex).isEmpty());
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    cycle.begin();
    cycle.setBuffering(false);
    const QDateTime start = rig.clock.time;
    RecordingTick t = cycle.tick();
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    QCOMPARE(t.progress, (RecordingProgress{0, cycle.RecordingDuration()}));
    if (afterMs > 0) {
        rig.clock.time = start.addMSecs(afterMs);
        t = cycle.tick();
    }
    QCOMPARE(t.ended, ended);
    QCOMPARE(t.progress.elapsed, elapsed);
    QCOMPARE(t.progress.left(), left);
    QCOMPARE(t.progress.permille(), permille);
    QCOMPARE(cycle.progress(), t.progress);
}

// The timer is set for the next second of the recording, so a late tick does not make the
// next one late as well.
void TestRecordingCycle::timerFollowsTheRecordingsSeconds() {
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, 1).isEmpty());
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    cycle.setBuffering(false);
    QCOMPARE(cycle.msUntilNextSample(), 1000);
    const QDateTime start = rig.clock.time;
    cycle.tick();
    QCOMPARE(cycle.msUntilNextSample(), 1000);
    rig.clock.time = start.addMSecs(1300); // late
    cycle.tick();
    // The late tick took second 1, and second 2 is 700 ms away. Counting a full second from the
    // tick would carry the delay along.
    QCOMPARE(cycle.msUntilNextSample(), 700);
    rig.clock.time = start.addMSecs(1990); // the next second is 10 ms away
    QCOMPARE(cycle.msUntilNextSample(), 10);
    // Second 2 has passed without a tick, so the wait is the shortest one, 1 ms, and not a
    // negative number.
    rig.clock.time = start.addMSecs(2600); // behind: at once
    QCOMPARE(cycle.msUntilNextSample(), 1);
}

// No duration the boxes offer reaches the buffer's end; a longer one would stop there.
void TestRecordingCycle::aFullBufferEndsTheRecording() {
    SessionRig rig;
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, 1, 0, 0, 9).isEmpty());
    MeasurementSettings longer = rig.session.settings();
    // The start takes only an index into the offered durations, so the longer one is put into the
    // settings afterwards, before the cycle loads them. It exceeds the buffer, so that the buffer
    // and not the duration ends the recording.
    longer.durationSeconds = SampleBuffer::Size + 100;
    rig.session.adopt(longer);
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    cycle.begin();
    cycle.setBuffering(false);
    // Stops one short: these ticks fill all places but the last, and none of them may report a
    // full buffer.
    for (int i = 0; i < SampleBuffer::LastIndex; ++i) {
        QVERIFY(!cycle.tick().bufferFull);
        rig.step();
    }
    const RecordingTick last = cycle.tick();
    QVERIFY(last.bufferFull);
    QCOMPARE(last.storedIndex, SampleBuffer::LastIndex);
    QCOMPARE(cycle.SampleCount(), SampleBuffer::Size);
    rig.step();
    // A tick after the buffer is full reports the end and stores nothing, so no index past the
    // last is written.
    const RecordingTick after = cycle.tick();
    QVERIFY(after.ended);
    QCOMPARE(after.storedIndex, -1);
    QCOMPARE(cycle.SampleCount(), SampleBuffer::Size);
}

// The start of a recording made on 5 March: the session keeps it as a time, and the buffer
// header's line 2 holds it as every reader reads it, whatever the system's locale (a US system
// once wrote "3/5/2024", which reads two ways, a C locale "5 Mar 2024").
void TestRecordingCycle::startIsKeptAndBufferedInOneForm_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C", "de_DE", "en_US", "en_GB", "fr_FR"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestRecordingCycle::startIsKeptAndBufferedInOneForm() {
    QFETCH(QString, locale);
    // A default QLocale is a copy of the current default, kept to be put back below.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    SessionRig rig;
    rig.app.DataFolder = dir.path();
    // Day 5 and month 3 would still make a date if swapped, so a wrong order shows in the text and
    // not as an error.
    rig.clock.time = QDateTime(QDate(2024, 3, 5), QTime(9, 59, 58));
    QVERIFY(rig.start(MeasMode::Recording, SessionRig::Demo, 1).isEmpty());
    RecordingData recording;
    RecordingCycle cycle(rig.session, recording);
    cycle.load();
    QVERIFY(!cycle.startDataFile());
    const QSignalSpy failures(&cycle.bufferWriter(), &BufferWriter::failed);
    // Samples at 09:59:58, 09:59:59 and 10:00:00, which makes the duration in the header two
    // seconds, not three.
    for (int i = 0; i < 3; ++i) {
        cycle.tick();
        rig.step();
    }
    QCOMPARE(failures.size(), 0);
    const TextLines header = TextFile::read(cycle.bufferFiles().headerPath());
    // Put back before the comparisons below, because a failing one leaves the function at once and
    // later tests would run under the wrong locale.
    QLocale::setDefault(before);
    QCOMPARE(recording.start, QDateTime(QDate(2024, 3, 5), QTime(9, 59, 58)));
    // value() gives an empty string when the header is too short, so the comparison fails instead
    // of reading past the list. The labels come from the text table, which keeps the test free of
    // a fixed language.
    QCOMPARE(header.lines.value(1), rig.app.T(181) + QStringLiteral("\t05.03.2024 09:59:58"));
    QCOMPARE(header.lines.value(2), rig.app.T(182) + QStringLiteral("\t00:00:02"));
}

int runRecordingCycleTests(int argc, char** argv) {
    TestRecordingCycle t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingCycle.moc"
