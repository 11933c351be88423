#include "SessionRig.h"
#include "common/TextFile.h"
#include "recording/RecordingCycle.h"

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
    void endsAfterTheDurationAndWhenTheBufferIsFull();
};

void TestRecordingCycle::demoValues_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<double>>("random"); // u1, u2, u3, then v for x, y, z
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::newRow("middle") << 0 << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5} << 5000.0 << 4000.0
                            << 500.0;
    // d = -0.05 gives the largest share, 0.55 of the full scale.
    QTest::newRow("largest") << 0 << QList<double>{0, 0, 0, 0.999999, 0.999999, 0.999999}
                             << 10999.989 << 8799.991 << 1099.999;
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
    QVERIFY(rig.start(MeasRecording, SessionRig::Demo, range).isEmpty());
    rig.random = FixedRandom(random);
    rig.session.readout().setPanelText(0, QStringLiteral("X-Wert"));
    RecordingCycle cycle(rig.session);
    cycle.load();
    cycle.setBuffering(false);
    const QString unitCalls = rig.unit.callLog();
    const RecordingTick t = cycle.tick();
    QVERIFY(std::abs(t.reading.x - x) < 0.01);
    QVERIFY(std::abs(t.reading.y - y) < 0.01);
    QVERIFY(std::abs(t.reading.z - z) < 0.01);
    QVERIFY(t.reading.x < 11000.0f && t.reading.y < 8800.0f && t.reading.z < 1100.0f);
    QCOMPARE(t.reading.resultant, static_cast<float>(std::sqrt(double(t.reading.x) * t.reading.x +
                                                               double(t.reading.y) * t.reading.y +
                                                               double(t.reading.z) * t.reading.z)));
    // Demo values do not touch the raw-reading panels.
    QCOMPARE(rig.session.readout().panelText(0), QStringLiteral("X-Wert"));
    QCOMPARE(rig.unit.callLog(), unitCalls);
}

void TestRecordingCycle::demoDrawsAfreshEveryTick() {
    SessionRig rig;
    QVERIFY(rig.start(MeasRecording, SessionRig::Demo, 0).isEmpty());
    // The same numbers every tick: a random walk would drift, fresh draws repeat.
    rig.random = FixedRandom({0.9, 0.9, 0.9, 0.5, 0.5, 0.5});
    RecordingCycle cycle(rig.session);
    cycle.load();
    cycle.setBuffering(false);
    const float first = cycle.tick().reading.x;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(cycle.tick().reading.x, first);
    QCOMPARE(cycle.SampleCount(), 6);
    QCOMPARE(cycle.samples().at(5).X, 4600); // 0.5 x 20000 x (1 - 0.54)
}

void TestRecordingCycle::probeValuesThroughTheConversion() {
    SessionRig rig;
    rig.setRaw(1234, 0, 0);
    QVERIFY(rig.start(MeasRecording, SessionRig::HidComm, 1).isEmpty());
    RecordingCycle cycle(rig.session);
    cycle.load();
    cycle.setBuffering(false);
    const RecordingTick t = cycle.tick();
    QCOMPARE(t.valueTexts[0], QStringLiteral("123 nT"));
    QCOMPARE(t.valueTexts[1], QStringLiteral("123 nT"));
    QCOMPARE(t.valueTexts[2], QStringLiteral("0 nT"));
    QCOMPARE(cycle.samples().at(0).X, 123);
    QCOMPARE(cycle.samples().at(0).E, 123);
    QCOMPARE(rig.session.readout().panelText(0).trimmed(), QStringLiteral("1234"));
    QCOMPARE(rig.session.readout().panelText(1).trimmed(), QStringLiteral("0"));
    QCOMPARE(t.tickText, QStringLiteral(" 0"));
    QVERIFY(t.probeNotice.isEmpty());
}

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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SessionRig rig;
    rig.app.DataFolder = dir.path();
    rig.setRaw(raw, 0, 0);
    QVERIFY(rig.start(MeasRecording, SessionRig::HidComm, 1).isEmpty()); // raw / 10
    RecordingCycle cycle(rig.session);
    cycle.load();
    QVERIFY(!cycle.startDataFile());
    const RecordingTick t = cycle.tick();
    QVERIFY(!t.bufferError);
    QCOMPARE(t.valueTexts[1], shown);
    QCOMPARE(cycle.samples().at(0).X, stored);
    QCOMPARE(cycle.samples().at(0).E, std::abs(stored));
    const TextLines data = TextFile::read(cycle.bufferFiles().dataPath());
    QCOMPARE(data.lines.size(), 2);
    QCOMPARE(data.lines[1].mid(20, 8), QString(8, QLatin1Char(' ')));
    QVERIFY2(data.lines[1].mid(28).startsWith(field), qPrintable(data.lines[1]));
}

void TestRecordingCycle::endsAfterTheDurationAndWhenTheBufferIsFull() {
    SessionRig rig;
    // Twelve hours: time is left when the buffer is made all but full by hand.
    QVERIFY(rig.start(MeasRecording, SessionRig::Demo, 1, 0, 0, 9).isEmpty());
    RecordingCycle cycle(rig.session);
    cycle.load();
    QCOMPARE(cycle.RecordingDuration(), 43200);
    cycle.setBuffering(false);
    cycle.setSampleCount(119999);
    QVERIFY(!cycle.tick().bufferFull);
    const RecordingTick last = cycle.tick();
    QVERIFY(last.bufferFull);
    QCOMPARE(last.storedIndex, 120000);
    QCOMPARE(cycle.SampleCount(), 120001);
    // A further tick cannot store: there is no entry 120001.
    const RecordingTick after = cycle.tick();
    QVERIFY(after.ended);
    QCOMPARE(after.storedIndex, -1);
    QCOMPARE(cycle.SampleCount(), 120001);

    SessionRig other;
    QVERIFY(other.start(MeasRecording, SessionRig::Demo, 1, 0, 0, 0).isEmpty());
    RecordingCycle twoMinutes(other.session);
    twoMinutes.load();
    twoMinutes.setBuffering(false);
    for (int i = 0; i <= 120; ++i)
        QVERIFY(!twoMinutes.tick().ended);
    const RecordingTick end = twoMinutes.tick();
    QVERIFY(end.ended);
    QCOMPARE(twoMinutes.SampleCount(), 121);
    QCOMPARE(twoMinutes.ElapsedTicks(), 121);
    // The stepping clock stood still, so all samples carry the same time.
    QCOMPARE(end.durationText, QStringLiteral(" 00:00:00"));
}

int runRecordingCycleTests(int argc, char** argv) {
    TestRecordingCycle t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestRecordingCycle.moc"
