// Seconds that hold the last usable value instead of a reading: marked while recording, kept
// beside the recording and its buffer files, shaded on the chart, listed in the window and
// counted or left out by the statistics.
#include "FakeMainFrame.h"
#include "RecordingFileSupport.h"
#include "base/SampleBuffer.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingCsv.h"
#include "recording/RecordingGaps.h"
#include "recording/RecordingStatistics.h"
#include "tool/RecordingCommands.h"
#include "windows/recording/ChartCanvas.h"
#include "windows/recording/RecordingWindow.h"
#include "windows/recording/StatisticsPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace orma;
using namespace orma::test;
using Fault = SimulatedDurIra::Fault;
using Control = MainFrame::Control;

Q_DECLARE_METATYPE(orma::FilledSpan)

namespace orma {
// How a failed comparison names a span.
inline char* toString(const FilledSpan& span) {
    return QTest::toString(QStringLiteral("%1..%2").arg(span.first).arg(span.last));
}
} // namespace orma

using Spans = QList<FilledSpan>;

namespace {

// A recording window over the fake main window with the simulated unit behind the link, its
// data folder `folder` (a new one when empty).
struct Recording {
    QTemporaryDir dir;
    QString folder;
    FakeMainFrame main;
    std::unique_ptr<RecordingWindow> w;

    explicit Recording(const QString& dataFolder = QString()) {
        folder = dataFolder.isEmpty() ? dir.filePath(QStringLiteral("ORMA_300")) : dataFolder;
        QDir().mkpath(folder);
        main.state.DataFolder = folder;
        main.sessionModel.setMode(MeasMode::Recording);
        main.setDemo(false);
        main.select(Control::cmbMessDT, 0);
        main.select(Control::cmbMessT, 0);
        main.unit.setFixedRaw(0, -560);
        main.unit.setFixedRaw(1, 7890);
        main.unit.setFixedRaw(2, 0);
        w = std::make_unique<RecordingWindow>(main);
    }
    RecordingRun& run() const { return w->run(); }
    const RecordingData& data() const { return run().data(); }
    void start() {
        main.begin(MeasMode::Recording);
        w->startMeasurement();
    }
    void stepMs(int ms) {
        main.steppingClock.time = main.steppingClock.time.addMSecs(ms);
        main.monotonicMs += ms;
    }
    // The timer fires when it is due, as the run aimed it, `count` times.
    void timer(int count = 1) {
        for (int i = 0; i < count; ++i) {
            stepMs(run().timer().interval());
            run().Timer2_Timer();
        }
    }
    // `count` seconds, a tick in each.
    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            main.stepSeconds();
            run().Timer2_Timer();
        }
    }
    // One tick after `seconds` without one (the machine was busy or asleep).
    void late(int seconds) {
        main.stepSeconds(seconds);
        run().Timer2_Timer();
    }
    QString gapsBeside() const {
        return QString::fromLatin1(
            readBytes(RecordingGaps::sidecarPath(BufferFiles(folder).dataPath())));
    }
};

// A fault from the clock: `fault` while the clock stands in [from, to); a silent unit keeps
// each exchange waiting for its time limit, so the clock moves on while it is read.
void playFault(Recording& r, Fault fault, const QDateTime& from, const QDateTime& to) {
    r.main.unit.setFaultSource([&r, fault, from, to] {
        const QDateTime now = r.main.steppingClock.time;
        const bool on = now >= from && now < to;
        if (on && fault == Fault::NoReply)
            r.stepMs(150); // a write and a read: 300 ms, the unit's time limit
        return on ? fault : Fault::None;
    });
}

QList<FilledSpan> shownSpans(const RecordingWindow& w) {
    return w.chart().filledSpans();
}

} // namespace

class TestFilledSeconds : public QObject {
    Q_OBJECT

private slots:
    void spanIsTheFailure_data();
    void spanIsTheFailure();
    void everySpanIsListedAndShaded();
    void savedOpenedAndRecovered();
    void damagedMarksCostOnlyTheMarks();
    void statisticsCountOrLeaveThemOut();
    void csvColumn_data();
    void csvColumn();
    void toolStatsAndCsv();
    void reportNamesThem();
};

void TestFilledSeconds::spanIsTheFailure_data() {
    QTest::addColumn<int>("fault");
    QTest::newRow("silent probe") << int(Fault::NoReply);
    QTest::newRow("garbage") << int(Fault::Garbage);
    QTest::newRow("probe missing") << int(Fault::ProbeMissing);
}

// Samples 3, 4 and 5 are the seconds the probe gave nothing usable: the span is those three,
// counted from the first of them, however long a silent probe kept each reading waiting.
void TestFilledSeconds::spanIsTheFailure() {
    QFETCH(int, fault);
    Recording r;
    const QDateTime t0 = r.main.steppingClock.time;
    // The first sample is taken one second after the start.
    playFault(r, Fault(fault), t0.addSecs(4), t0.addSecs(7));
    r.start();
    r.timer(10);
    QCOMPARE(r.data().count, 10);
    QCOMPARE(r.data().gaps, (Spans{{3, 5}}));
    QCOMPARE(r.w->cycle().FilledSeconds(), 3);
    QCOMPARE(shownSpans(*r.w), (Spans{{3, 5}}));
    QVERIFY2(r.w->lblHinweis->text().contains(
                 QStringLiteral("Gefüllt (Messwert wiederholt): 10:11:16–10:11:18 (3 s)")),
             qPrintable(r.w->lblHinweis->text()));
    // Beside the buffer files, so that a crash keeps them.
    QCOMPARE(r.gapsBeside(), QStringLiteral("3\t5\r\n"));
}

// Seconds no tick came for and seconds whose reading failed are marked alike; every span is
// told with its length, the box names the first three and the tool tip all of them.
void TestFilledSeconds::everySpanIsListedAndShaded() {
    Recording r;
    r.start();
    r.ticks(3); // 0 .. 2
    r.late(4);  // 3 .. 5 filled, 6
    r.ticks(1); // 7
    r.main.unit.setFault(Fault::ProbeMissing);
    r.ticks(2); // 8, 9
    r.main.unit.setFault(Fault::None);
    r.ticks(1); // 10
    r.late(2);  // 11 filled, 12
    r.ticks(1); // 13
    r.main.unit.setFault(Fault::Unplugged);
    r.ticks(1); // 14
    QCOMPARE(r.data().gaps, (Spans{{3, 5}, {8, 9}, {11, 11}, {14, 14}}));
    QCOMPARE(shownSpans(*r.w), r.data().gaps);
    const QString notice = r.w->lblHinweis->text();
    QVERIFY2(notice.contains(QStringLiteral("Gefüllt (Messwert wiederholt): 10:11:16–10:11:18 "
                                            "(3 s), 10:11:21–10:11:22 (2 s), 10:11:24–10:11:24 "
                                            "(1 s) und 1 weitere")),
             qPrintable(notice));
    const QString tip = r.w->lblHinweis->toolTip();
    for (const char* span : {"10:11:16–10:11:18 (3 s)", "10:11:21–10:11:22 (2 s)",
                             "10:11:24–10:11:24 (1 s)", "10:11:27–10:11:27 (1 s)"})
        QVERIFY2(tip.contains(QString::fromUtf8(span)), qPrintable(tip));

    // Shaded behind the curves in the chart box as shown, copied and printed: a filled
    // second's column is light grey (band and hatch) where a reading's has none of it.
    r.w->StopMessung();
    const QImage chart = r.w->chart().render(r.w->cycle().samples());
    const ChartCanvas& canvas = r.w->chart();
    const QRectF plot = canvas.plotRect();
    const auto shadedIn = [&](int sample) {
        const int x = int(canvas.sampleX(sample) * chart.devicePixelRatio());
        int n = 0;
        for (int y = int(plot.top() * chart.devicePixelRatio()) + 2;
             y < int(plot.bottom() * chart.devicePixelRatio()) - 2; ++y) {
            const QColor c = chart.pixelColor(x, y);
            n += c == ChartCanvas::FilledBand || c == ChartCanvas::FilledHatch;
        }
        return n;
    };
    const int height = int(plot.height() * chart.devicePixelRatio());
    for (int sample : {4, 8, 9, 11, 14})
        QVERIFY2(shadedIn(sample) > height / 2, qPrintable(QString::number(sample)));
    for (int sample : {1, 6, 7, 10, 13})
        QCOMPARE(shadedIn(sample), 0);
}

// The marks go with the recording into its file's sidecar, come back with it, and survive a
// crash beside the buffer files; a new recording leaves no stale marks there.
void TestFilledSeconds::savedOpenedAndRecovered() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ORMA_300"));
    const Spans spans{{2, 3}, {6, 6}};
    {
        Recording r(folder);
        r.start();
        r.ticks(2); // 0, 1
        r.late(3);  // 2, 3 filled, 4
        r.ticks(1); // 5
        r.main.unit.setFault(Fault::Garbage);
        r.ticks(1); // 6
        r.main.unit.setFault(Fault::None);
        r.ticks(2); // 7, 8
        QCOMPARE(r.data().gaps, spans);
        // The program ends without saving: the buffer files are all that is left.
    }
    Recording after(folder);
    QVERIFY(after.w->recoverRecording());
    QCOMPARE(after.data().count, 9);
    QCOMPARE(after.data().gaps, spans);
    QCOMPARE(shownSpans(*after.w), spans);
    QVERIFY(after.w->lblHinweis->text().contains(QStringLiteral("10:11:15–10:11:16 (2 s)")));

    const QString file = dir.filePath(QStringLiteral("Wohnzimmer.txt"));
    const RecordingRun::SaveOutcome saved = after.run().save(file);
    QVERIFY(!saved.error && !saved.gapsError);
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Wohnzimmer.txt.gaps"))),
             QByteArray("2\t3\r\n6\t6\r\n"));

    Recording opened;
    QVERIFY(opened.w->openRecordingFile(file));
    QCOMPARE(opened.data().gaps, spans);
    QCOMPARE(shownSpans(*opened.w), spans);
    QCOMPARE(opened.main.scriptedDialogs.shown.size(), 0);

    // A recording without filled seconds saved under the same name takes the old marks away.
    after.start();
    QVERIFY(!QFileInfo::exists(RecordingGaps::sidecarPath(BufferFiles(folder).dataPath())));
    after.ticks(3);
    QVERIFY(after.data().gaps.isEmpty());
    after.w->StopMessung();
    QVERIFY(!after.run().save(file).error);
    QVERIFY(!QFileInfo::exists(file + ".gaps"));
}

void TestFilledSeconds::damagedMarksCostOnlyTheMarks() {
    QTemporaryDir dir;
    HeaderText h;
    h.last = QStringLiteral(" 9 ");
    const QString file =
        writeFile(dir.filePath(QStringLiteral("rec.txt")), crlf(headerText(h) + sampleTexts(10)));
    writeFile(file + ".gaps", "2\t3\r\n4\tx\r\n");
    Recording r;
    QVERIFY(r.w->openRecordingFile(file));
    QCOMPARE(r.data().count, 10);
    QVERIFY(r.data().gaps.isEmpty());
    // Told once, naming the file and the line.
    QCOMPARE(r.main.scriptedDialogs.shown.size(), 1);
    const QString text = r.main.scriptedDialogs.shown.first().text;
    QVERIFY2(text.startsWith(r.main.state.T(811)), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(file + ".gaps") + QStringLiteral(", Zeile 2")),
             qPrintable(text));

    // Saved over, the unreadable marks are kept aside rather than lost.
    const RecordingRun::SaveOutcome saved = r.run().save(file);
    QVERIFY(!saved.error && !saved.gapsError);
    QCOMPARE(saved.gapsKeptAs, file + ".gaps.damaged");
    QCOMPARE(readBytes(file + ".gaps.damaged"), QByteArray("2\t3\r\n4\tx\r\n"));
}

// Five samples, E 10, 20, 20, 20, 50, whose three 20s are the first one repeated.
void TestFilledSeconds::statisticsCountOrLeaveThemOut() {
    SampleBuffer b;
    const qint32 e[5] = {10, 20, 20, 20, 50};
    for (int i = 0; i < 5; ++i)
        b.set(i, {e[i], 2 * e[i], 0, -e[i], 36000 + i});
    const Spans sorted{{1, 3}};

    const auto with = RecordingStatistics::summarize(b, 0, 5, 15.0, sorted);
    QCOMPARE(with.samples, 5);
    QCOMPARE(with.filled, 3);
    QVERIFY(!with.filledLeftOut);
    QCOMPARE(with.components[0].minimum, 10);
    QCOMPARE(with.components[0].maximum, 50);
    QCOMPARE(with.components[0].mean, 24.0);
    QCOMPARE(with.components[0].median, 20.0);
    QCOMPARE(with.components[0].percentile95, 50);
    QCOMPARE(*with.secondsAbove, 4);
    QCOMPARE(*with.shareAbove, 0.8);

    const auto without = RecordingStatistics::summarize(b, 0, 5, 15.0, sorted, false);
    QCOMPARE(without.samples, 2);
    QCOMPARE(without.filled, 3);
    QVERIFY(without.filledLeftOut);
    QCOMPARE(without.seconds, 4); // the time span stays that of the samples asked for
    QCOMPARE(without.components[0].mean, 30.0);
    QCOMPARE(without.components[0].median, 30.0);
    QCOMPARE(without.components[0].percentile95, 50);
    QCOMPARE(without.components[1].mean, 60.0);
    QCOMPARE(without.components[3].minimum, -50);
    QCOMPARE(*without.secondsAbove, 1);
    QCOMPARE(*without.shareAbove, 0.5);

    // A span of the chart: samples 2 .. 4, two of them filled.
    const auto part = RecordingStatistics::summarize(b, 2, 3, std::nullopt, sorted, false);
    QCOMPARE(part.filled, 2);
    QCOMPARE(part.samples, 1);
    QCOMPARE(part.components[0].mean, 50.0);
    // Nothing but filled seconds: no figures at all.
    const auto none = RecordingStatistics::summarize(b, 1, 3, std::nullopt, sorted, false);
    QCOMPARE(none.samples, 0);
    QCOMPARE(none.components[0].maximum, 0);

    // The window's panel: counted by default; its check box leaves them out.
    Recording r;
    r.start();
    r.ticks(2);                    // 0, 1: x -56
    r.main.unit.setFixedRaw(0, 0); // x 0 from now on, so a repeated value stands out
    r.main.unit.setFault(Fault::ProbeMissing);
    r.ticks(2); // 2, 3: the last usable value (x -56) again
    r.main.unit.setFault(Fault::None);
    r.ticks(2); // 4, 5: x 0
    r.w->StopMessung();
    r.w->show();
    r.w->cmdStatistik->click();
    StatisticsPanel& panel = *r.w->statistics;
    QVERIFY(panel.includesFilled());
    QCOMPARE(panel.cellText(0, 1), QStringLiteral("-56"));
    QCOMPARE(panel.cellText(2, 1), QStringLiteral("-37,3"));
    QCOMPARE(panel.filledText(), QStringLiteral("2 s gefüllt (Messwert wiederholt)"));
    panel.findChild<QCheckBox*>(QStringLiteral("chkGefuellt"))->click();
    QVERIFY(!panel.includesFilled());
    QCOMPARE(panel.cellText(2, 1), QStringLiteral("-28,0"));
    QCOMPARE(panel.filledText(), QStringLiteral("2 s gefüllt (Messwert wiederholt)"));
}

void TestFilledSeconds::csvColumn_data() {
    QTest::addColumn<bool>("withEvents");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("with events")
        << true
        << QByteArray("\xEF\xBB\xBF"
                      "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT];Ereignisse;Gefüllt\r\n"
                      "2024-03-05 10:00:00;1;2;3;4;'=Tür;\r\n"
                      "2024-03-05 10:00:01;1;2;3;4;;1\r\n"
                      "2024-03-05 10:00:02;1;2;3;4;Zug;1\r\n"
                      "2024-03-05 10:00:03;1;2;3;4;;\r\n");
    QTest::newRow("without events")
        << false
        << QByteArray("\xEF\xBB\xBF"
                      "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT];Ereignisse;Gefüllt\r\n"
                      "2024-03-05 10:00:00;1;2;3;4;;\r\n"
                      "2024-03-05 10:00:01;1;2;3;4;;1\r\n"
                      "2024-03-05 10:00:02;1;2;3;4;;1\r\n"
                      "2024-03-05 10:00:03;1;2;3;4;;\r\n");
}

// "Gefüllt" after "Ereignisse": 1 for a filled second, nothing for a reading.
void TestFilledSeconds::csvColumn() {
    QFETCH(bool, withEvents);
    QFETCH(QByteArray, expected);
    SampleBuffer b;
    for (int i = 0; i < 4; ++i)
        b.set(i, {1, 2, 3, 4, 36000 + i});
    const QList<RecordingEvent> events =
        withEvents ? QList<RecordingEvent>{{0, "=Tür"}, {2, "Zug"}} : QList<RecordingEvent>{};
    const Spans gaps{{1, 2}};
    FakeMainFrame main;
    const QByteArray csv =
        RecordingCsv::compose(RecordingCsv::heads(main.state, events, gaps), b, 4,
                              QDate(2024, 3, 5), QLatin1Char(';'), events, gaps);
    QCOMPARE(csv, expected);
}

// orma-tool: the JSON names the filled seconds after its other keys, --without-filled leaves
// them out of the figures, and recording-csv writes the column.
void TestFilledSeconds::toolStatsAndCsv() {
    QTemporaryDir dir;
    HeaderText h;
    h.last = QStringLiteral(" 4 ");
    QStringList lines = headerText(h);
    const qint32 e[5] = {10, 20, 20, 20, 50};
    for (int i = 0; i < 5; ++i)
        lines << sampleText(QTime(10, 11, 13).addSecs(i), e[i], 0, 0, 0);
    const QString file = writeFile(dir.filePath(QStringLiteral("rec.txt")), crlf(lines));
    writeFile(file + ".gaps", "1\t3\r\n");

    const auto stats = [](const QStringList& args) {
        QString out, err;
        QTextStream o(&out), r(&err);
        const int code = RecordingCommands::stats(args, o, r);
        o.flush();
        r.flush();
        return std::make_tuple(code, out, err);
    };
    auto [code, out, err] = stats({file, "--json", "--limit", "15"});
    QCOMPARE(code, 0);
    QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(o["filled_seconds"].toInt(), 3);
    QCOMPARE(o["samples"].toInt(), 5);
    QCOMPARE(o["E"].toObject()["mean"].toDouble(), 24.0);
    QCOMPARE(o["E_seconds_above_limit"].toInt(), 4);
    QVERIFY(out.indexOf("\"E_share_above_limit\"") < out.indexOf("\"filled_seconds\""));

    std::tie(code, out, err) = stats({file, "--json", "--limit", "15", "--without-filled"});
    QCOMPARE(code, 0);
    o = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(o["filled_seconds"].toInt(), 3);
    QCOMPARE(o["samples"].toInt(), 2);
    QCOMPARE(o["E"].toObject()["mean"].toDouble(), 30.0);
    QCOMPARE(o["E"].toObject()["median"].toDouble(), 30.0);
    QCOMPARE(o["E_seconds_above_limit"].toInt(), 1);
    QCOMPARE(o["E_share_above_limit"].toDouble(), 0.5);

    std::tie(code, out, err) = stats({file, "--without-filled"});
    QCOMPARE(code, 0);
    QVERIFY2(out.contains("Filled:      3 s (last value repeated; left out)"), qPrintable(out));

    QString csvOut, csvErr;
    {
        QTextStream o2(&csvOut), e2(&csvErr);
        QCOMPARE(RecordingCommands::csv({file, "--separator", ";"}, o2, e2), 0);
    }
    QVERIFY2(csvOut.contains(QStringLiteral(";Ereignisse;Gefüllt\r\n")), qPrintable(csvOut));
    QVERIFY2(csvOut.contains(QStringLiteral("10:11:14;20;0;0;0;;1\r\n")), qPrintable(csvOut));
    QVERIFY2(csvOut.contains(QStringLiteral("10:11:17;50;0;0;0;;\r\n")), qPrintable(csvOut));

    // Damaged marks: named with file and line; the figures go on without them, unless they
    // are to be left out, which cannot be done without them.
    writeFile(file + ".gaps", "1\t3\r\n3\t4\r\n");
    std::tie(code, out, err) = stats({file, "--json"});
    QCOMPARE(code, 0);
    QVERIFY2(err.contains(QDir::toNativeSeparators(file + ".gaps") + ", line 2"), qPrintable(err));
    QCOMPARE(QJsonDocument::fromJson(out.toUtf8()).object()["filled_seconds"].toInt(), 0);
    std::tie(code, out, err) = stats({file, "--json", "--without-filled"});
    QCOMPARE(code, 1);
    QVERIFY(out.isEmpty());
}

// The report's statistics of a recording say how many of its seconds are filled; the marks are
// an input of the report, which never writes over them.
void TestFilledSeconds::reportNamesThem() {
    QTemporaryDir dir;
    HeaderText h;
    h.last = QStringLiteral(" 9 ");
    const QString file =
        writeFile(dir.filePath(QStringLiteral("rec.txt")), crlf(headerText(h) + sampleTexts(10)));
    writeFile(file + ".gaps", "2\t4\r\n7\t7\r\n");
    const QString pdf = dir.filePath(QStringLiteral("bericht.pdf"));
    QProcess tool;
    tool.start(QStringLiteral(ORMA_TOOL_PATH), {"report", file, "-o", pdf, "--language", "de"});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    QVERIFY2(text.waitForFinished(60000), "pdftotext (poppler-utils) is needed");
    const QString t = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(t.contains(QStringLiteral("4 s gefüllt (Messwert wiederholt)")), qPrintable(t));

    tool.start(QStringLiteral(ORMA_TOOL_PATH), {"report", file, "-o", file + ".gaps"});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(readBytes(file + ".gaps"), QByteArray("2\t4\r\n7\t7\r\n"));
}

int runFilledSecondsTests(int argc, char** argv) {
    TestFilledSeconds t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestFilledSeconds.moc"
