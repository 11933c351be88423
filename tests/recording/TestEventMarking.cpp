// Events in the recording window, driven as a user does: the key and the button set one at the
// current sample, "Ereignisse" changes or deletes one, and they go with the recording through
// save, open, the CSV export and the window being made anew.
#include "RecordingFileSupport.h"
#include "model/MeasurementSession.h"
#include "recording/RecordingEvents.h"
#include "windows/recording/ChartBox.h"
#include "windows/recording/ChartCanvas.h"
#include "windows/recording/RecordingWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace orma;
using namespace orma::test;
using Control = MainFrame::Control;
using Answer = Dialogs::Answer;
using Events = QList<RecordingEvent>;

namespace {

// Drives a RecordingWindow with scripted dialogs and a hand-stepped clock, and checks its events
// in the session, on the chart, in the menu and in the files. A Rig holds a temporary folder, a
// fake main frame and the window. Answers must be queued before the action that asks for them.
// Samples come from ticks or from an opened file; events are then set and read back. The session
// belongs to the main frame, so it outlives a replaced window. The scratch folder lies in shared
// memory where that is writable.
QString scratchRoot() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() + QStringLiteral("/orma-events-XXXXXX")
                                           : QString();
}

// A recording window over the fake main window, in Demo mode, chart interval 1 min.
struct Rig {
    // Declared first because the folder below is made inside it; it is also destroyed last, after
    // the window and the main frame.
    QTemporaryDir dir{scratchRoot()};
    QString folder;
    FakeMainFrame main;
    // A shortcut into the main frame's own dialogs, so it has to be declared after main.
    ScriptedDialogs& dialogs = main.scriptedDialogs;
    // Declared last so that it is destroyed first, while the main frame it was built on still
    // exists.
    std::unique_ptr<RecordingWindow> w;

    Rig() {
        folder = QDir(dir.path()).filePath(QStringLiteral("ORMA_300"));
        QDir().mkpath(folder);
        // Set before create(), so the window finds its data folder and mode from the start.
        main.state.DataFolder = folder;
        main.sessionModel.setMode(MeasMode::Recording);
        main.setDemo(true);
        main.select(Control::cmbMessDT, 0);
        main.select(Control::cmbMessT, 0);
        create();
    }
    // A new window, as every mode switch makes one; the session stays.
    void create() {
        // The old window has to go first. Assigning alone would build the new one while the old
        // one still stood on the same main frame.
        w.reset();
        w = std::make_unique<RecordingWindow>(main);
    }
    void start() {
        main.begin(MeasMode::Recording);
        w->startMeasurement();
    }
    // Moves the clock and calls the timer's handler directly, so nothing waits for real time. One
    // tick stores one sample: after tick(5) the newest is sample 4.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            main.stepSeconds();
            w->run().Timer2_Timer();
        }
    }
    // Records `ticks` samples and stops, as "Stop Messung" does.
    void record(int ticks) {
        start();
        tick(ticks);
        w->stopMeasurement();
    }
    // Read from the session and not from the window, so the result stays meaningful across
    // create().
    const RecordingData& data() { return main.sessionModel.recording(); }
    const Events& events() { return data().events; }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The name answers the file dialog. Where the file exists already, a Yes to replacing it must
    // be queued as well before the call.
    bool save(const QString& name) {
        dialogs.files << path(name);
        return w->AufzeichnungSpeichern();
    }
    void open(const QString& file) {
        dialogs.files << file;
        w->AufzeichnungOeffnen();
    }
    // Opens a recording of `count` samples from 10:11:13 (E = 1000 + i, ...) without events.
    QString openLiteral(const QString& name, int count) {
        HeaderText h;
        // The header names the last sample's index and not the count: 10 samples give " 9 ".
        h.last = QLatin1Char(' ') + QString::number(count - 1) + QLatin1Char(' ');
        const QString file = writeFile(path(name), crlf(headerText(h) + sampleTexts(count)));
        open(file);
        return file;
    }
    // Sets an event through the button with the given answer to the question for its text.
    void setEvent(const std::optional<QString>& text) {
        // Queued before the click, because the click runs the whole question before it returns. No
        // value stands for a cancelled dialog, an empty string for an empty text.
        dialogs.texts << text;
        QTest::mouseClick(w->cmdEreignis, Qt::LeftButton);
    }
    // Fetched from the menu anew at each call; the entries change when events are added or
    // deleted, so do not keep the list across such a step.
    QList<QAction*> listed() const { return w->cmdEreignisse->menu()->actions(); }
    QStringList listedTexts() const {
        QStringList texts;
        for (const QAction* a : listed())
            texts << a->text();
        return texts;
    }
    // The chart's marks in the session's own type, so both can be compared with one expected list.
    Events marked() const {
        Events marks;
        for (const EventMark& m : w->chart().eventMarks())
            marks << RecordingEvent{m.sample, m.text};
        return marks;
    }
    // Counts plain messages and leaves out the questions and text inputs the script answers.
    int messages() const { return dialogs.count(QStringLiteral("message")); }
};

} // namespace

// Slots ending in _data supply the rows for the test of the same name. Each test makes its own
// Rig, so no events or files pass from one to another.
class TestEventMarking : public QObject {
    Q_OBJECT

private slots:
    void keyAndButtonMarkTheCurrentSample_data();
    void keyAndButtonMarkTheCurrentSample();
    void cancelOrNoTextSetsNothing_data();
    void cancelOrNoTextSetsNothing();
    void unstorableCharactersAreAskedAgain();
    void changeOrDelete_data();
    void changeOrDelete();
    void roundTripThroughSaveAndOpen();
    void damagedSidecarIsToldAndTheRecordingOpens_data();
    void damagedSidecarIsToldAndTheRecordingOpens();
    void sidecarThatCannotBeWrittenIsTold_data();
    void sidecarThatCannotBeWrittenIsTold();
    void savingOverADamagedSidecarKeepsIt_data();
    void savingOverADamagedSidecarKeepsIt();
    void csvExportHasTheEventsColumn();
    void eventsOutliveTheWindowAndEndWithANewStart();
    void eventsAreRecoveredWithTheBuffer();
    void buttonsHideNoControl_data();
    void buttonsHideNoControl();
};

void TestEventMarking::keyAndButtonMarkTheCurrentSample_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("whileRecording");
    // The index and the clock time belong together: sample 4 is four seconds after 10:11:13, hence
    // 10:11:17, and sample 2 is 10:11:15.
    QTest::addColumn<int>("sample");
    QTest::addColumn<QString>("time");
    // Five ticks store samples 0 to 4 from 10:11:13; while recording the newest is marked,
    // afterwards the one the slider shows (moved to 2).
    QTest::newRow("button while recording") << false << true << 4 << "10:11:17";
    QTest::newRow("key M while recording") << true << true << 4 << "10:11:17";
    QTest::newRow("button after the recording") << false << false << 2 << "10:11:15";
    QTest::newRow("key M after the recording") << true << false << 2 << "10:11:15";
}

void TestEventMarking::keyAndButtonMarkTheCurrentSample() {
    QFETCH(bool, byKey);
    QFETCH(bool, whileRecording);
    QFETCH(int, sample);
    QFETCH(QString, time);
    Rig r;
    r.w->show();
    r.w->activateWindow();
    // A shortcut fires only in the active window, so the key rows would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(r.w.get()));
    QCOMPARE(r.w->cmdEreignis->text(), QStringLiteral("Ereignis"));
    QVERIFY(r.w->cmdEreignis->toolTip().contains(QStringLiteral("(Taste M)")));
    QCOMPARE(r.w->keyEreignis->key(), QKeySequence(Qt::Key_M));
    // Without events there is nothing to change or delete, so the list's button starts disabled.
    QVERIFY(!r.w->cmdEreignisse->isEnabled());
    r.start();
    r.tick(5);
    if (!whileRecording) {
        r.w->stopMeasurement();
        // Moved away from the newest sample, so the mark shows that the slider's position is used
        // and not the end of the recording.
        r.w->Slider1->setValue(2);
    }
    // Blanks and a TAB typed into the text are not kept.
    r.dialogs.texts << QStringLiteral("  Heizung\tan ");
    if (byKey)
        QTest::keyClick(r.w.get(), Qt::Key_M);
    else
        QTest::mouseClick(r.w->cmdEreignis, Qt::LeftButton);

    // The outer blanks are cut and the TAB becomes one blank. A TAB kept in the text would clash
    // with the one that separates number and text in the events file.
    const Events expected{{sample, QStringLiteral("Heizung an")}};
    QCOMPARE(r.events(), expected);
    QCOMPARE(r.dialogs.shown.last().kind, QStringLiteral("text"));
    QCOMPARE(r.dialogs.shown.last().title, QStringLiteral("Ereignis"));
    QCOMPARE(r.dialogs.shown.last().text, QStringLiteral("Text des Ereignisses um %1:").arg(time));
    // A new event starts with an empty field; only a change or a refused text offers something.
    QCOMPARE(r.dialogs.offeredText, QString());
    QCOMPARE(r.dialogs.offeredMaxLength, 60);
    QCOMPARE(r.marked(), expected);
    QVERIFY(r.w->cmdEreignisse->isEnabled());
    // An entry is the time, two blanks and the text.
    QCOMPARE(r.listedTexts(), QStringList{time + QStringLiteral("  Heizung an")});
    QVERIFY(r.main.sessionModel.hasUnsaved(MeasMode::Recording));
    // The recording went on as before.
    QCOMPARE(r.w->run().running(), whileRecording);
    // Marking neither stored a further sample nor dropped one.
    QCOMPARE(r.w->cycle().SampleCount(), 5);
}

void TestEventMarking::cancelOrNoTextSetsNothing_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    // Cancelling is a missing value, not an empty text. Both must have the same result, as must a
    // text that is empty once its blanks are cut.
    QTest::newRow("cancelled") << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>(QString());
    QTest::newRow("only blanks and a TAB") << std::optional<QString>(QStringLiteral(" \t  "));
}

void TestEventMarking::cancelOrNoTextSetsNothing() {
    QFETCH(std::optional<QString>, answer);
    Rig r;
    // An opened file is used because it starts as saved; a fresh recording would be unsaved anyway
    // and could not show that the event changed nothing.
    r.openLiteral(QStringLiteral("a.txt"), 10);
    QVERIFY(!r.main.sessionModel.hasUnsaved(MeasMode::Recording));
    r.setEvent(answer);
    // Proves that the question was really asked, so the empty lists below come from the answer and
    // not from a click that had no effect.
    QCOMPARE(r.dialogs.count(QStringLiteral("text")), 1);
    QVERIFY(r.events().isEmpty());
    QVERIFY(r.marked().isEmpty());
    QVERIFY(r.listed().isEmpty());
    QVERIFY(!r.w->cmdEreignisse->isEnabled());
    // An opened file stays saved: nothing changed.
    QVERIFY(!r.main.sessionModel.hasUnsaved(MeasMode::Recording));

    // Without a sample there is nothing to mark: the button is off, the key asks nothing.
    QVERIFY(r.w->cmdEreignis->isEnabled());
    Rig empty;
    QVERIFY(!empty.w->cmdEreignis->isEnabled());
    // The text is queued, but the click meets a disabled button, so it must stay unused.
    empty.setEvent(QStringLiteral("Zug"));
    QCOMPARE(empty.dialogs.count(QStringLiteral("text")), 0);
    QVERIFY(empty.events().isEmpty());
}

void TestEventMarking::unstorableCharactersAreAskedAgain() {
    Rig r;
    r.openLiteral(QStringLiteral("a.txt"), 10);
    r.w->Slider1->setValue(7);
    // The snowman has no place in code page 1252, in which the events file is written. The first
    // answer is refused, the second accepted.
    r.dialogs.texts << QStringLiteral("Zug \u2603") << QStringLiteral("Zug");
    QTest::mouseClick(r.w->cmdEreignis, Qt::LeftButton);
    QCOMPARE(r.messages(), 1);
    // The dialogs ran text, message, text, so the message is the last but one.
    const auto& told = r.dialogs.shown[r.dialogs.shown.size() - 2];
    QCOMPARE(told.kind, QStringLiteral("message"));
    QVERIFY2(told.text.startsWith(QStringLiteral("Diese Zeichen können in der Ereignisdatei nicht "
                                                 "gespeichert werden: \u2603.")),
             qPrintable(told.text));
    // Asked again with what was typed, so only the character has to go.
    QCOMPARE(r.dialogs.count(QStringLiteral("text")), 2);
    QCOMPARE(r.dialogs.offeredText, QStringLiteral("Zug \u2603"));
    // One event, at the slider's sample: the refused text left nothing behind.
    QCOMPARE(r.events(), (Events{{7, QStringLiteral("Zug")}}));
}

void TestEventMarking::changeOrDelete_data() {
    // The position in the menu, which here is also the position in the event list: 0 is "Heizung
    // an", 1 is "Zug".
    QTest::addColumn<int>("entry");
    // Yes means change, No means delete and Cancel leaves the event alone.
    QTest::addColumn<int>("answer");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<Events>("expected");
    const Events before{{2, QStringLiteral("Heizung an")}, {7, QStringLiteral("Zug")}};
    // A line break is treated like a TAB: " Tür\nzu " is stored as "Tür zu", since a break would
    // split the event's line in the file.
    QTest::newRow("change the second")
        << 1 << int(Answer::Yes) << std::optional<QString>(QStringLiteral(" Tür\nzu "))
        << Events{{2, QStringLiteral("Heizung an")}, {7, QStringLiteral("Tür zu")}};
    QTest::newRow("delete the first")
        << 0 << int(Answer::No) << std::optional<QString>() << Events{{7, QStringLiteral("Zug")}};
    QTest::newRow("cancel the question")
        << 0 << int(Answer::Cancel) << std::optional<QString>() << before;
    QTest::newRow("change, then cancel the text")
        << 1 << int(Answer::Yes) << std::optional<QString>() << before;
    // Emptying the text does not delete the event; deleting needs the No answer.
    QTest::newRow("change to no text")
        << 1 << int(Answer::Yes) << std::optional<QString>(QStringLiteral("  ")) << before;
    // An unchanged text is no change, so the recording must not become unsaved.
    QTest::newRow("change to the same text")
        << 1 << int(Answer::Yes) << std::optional<QString>(QStringLiteral("Zug")) << before;
}

void TestEventMarking::changeOrDelete() {
    QFETCH(int, entry);
    QFETCH(int, answer);
    QFETCH(std::optional<QString>, text);
    QFETCH(Events, expected);
    Rig r;
    const QString file = r.openLiteral(QStringLiteral("a.txt"), 10);
    // The result is true when writing failed, hence the negation. The recording was first opened
    // without this file, so it has to be opened again to load the events.
    QVERIFY(!RecordingEvents::write(file, {{2, "Heizung an"}, {7, "Zug"}}));
    r.open(file);
    QCOMPARE(r.listedTexts(), (QStringList{QStringLiteral("10:11:15  Heizung an"),
                                           QStringLiteral("10:11:20  Zug")}));
    // Drops the dialogs from opening, so first() below is the question about the event.
    r.dialogs.shown.clear();

    r.dialogs.answers << static_cast<Answer>(answer);
    // Queued in the delete and cancel rows too, where it is not asked for.
    r.dialogs.texts << text;
    // Triggers the menu entry itself, with no menu opened on the screen.
    r.listed().at(entry)->trigger();
    QCOMPARE(r.dialogs.shown.first().kind, QStringLiteral("ask"));
    QCOMPARE(r.dialogs.shown.first().title, QStringLiteral("Ereignis"));
    QCOMPARE(r.dialogs.shown.first().text,
             entry == 0 ? QStringLiteral("Ereignis um 10:11:15: \"Heizung an\"")
                        : QStringLiteral("Ereignis um 10:11:20: \"Zug\""));
    // A change offers the text as it stands.
    if (answer == int(Answer::Yes))
        QCOMPARE(r.dialogs.offeredText, QStringLiteral("Zug"));
    QCOMPARE(r.events(), expected);
    QCOMPARE(r.marked(), expected);
    QCOMPARE(r.listed().size(), expected.size());
    // Only a change leaves the opened recording unsaved.
    const Events before{{2, QStringLiteral("Heizung an")}, {7, QStringLiteral("Zug")}};
    // Compares the lists, so the four rows that end as they began expect a recording still saved.
    QCOMPARE(r.main.sessionModel.hasUnsaved(MeasMode::Recording), expected != before);
}

void TestEventMarking::roundTripThroughSaveAndOpen() {
    Rig r;
    r.record(10);
    // Sample 7 is marked before sample 2, to show that the events are ordered by sample and not by
    // when they were set.
    r.w->Slider1->setValue(7);
    r.setEvent(QStringLiteral("Zug"));
    r.w->Slider1->setValue(2);
    r.setEvent(QStringLiteral("Heizung an"));
    r.setEvent(QStringLiteral("Tür zu")); // a second at the same sample, after the first
    QVERIFY(r.main.sessionModel.hasUnsaved(MeasMode::Recording));

    QVERIFY(r.save(QStringLiteral("a.txt")));
    QCOMPARE(r.messages(), 0);
    QVERIFY(!r.main.sessionModel.hasUnsaved(MeasMode::Recording));
    // The recording file keeps its format: 15 header lines and the 10 samples.
    QCOMPARE(readBytes(r.path("a.txt")).count("\r\n"), 25);
    // One line for each event: sample, TAB, text, CR LF, in code page 1252, where "ü" is a single
    // byte. Events at the same sample keep the order in which they were set.
    QCOMPARE(readBytes(r.path("a.txt.events")),
             Cp1252::encode(QStringLiteral("2\tHeizung an\r\n2\tTür zu\r\n7\tZug\r\n")));

    // Another recording without events replaces them; the saved one brings its own back.
    r.openLiteral(QStringLiteral("b.txt"), 20);
    QVERIFY(r.events().isEmpty());
    QVERIFY(r.marked().isEmpty());
    QCOMPARE(r.messages(), 0);
    // The events have to come from the file here, since opening b.txt emptied the session's list.
    r.open(r.path("a.txt"));
    const Events saved{{2, QStringLiteral("Heizung an")},
                       {2, QStringLiteral("Tür zu")},
                       {7, QStringLiteral("Zug")}};
    QCOMPARE(r.events(), saved);
    QCOMPARE(r.marked(), saved);
    QCOMPARE(r.listed().size(), 3);
    QVERIFY(!r.main.sessionModel.hasUnsaved(MeasMode::Recording));
    QCOMPARE(r.messages(), 0);

    // Deleting them all and saving removes the sidecar, so they do not come back.
    r.dialogs.answers << Answer::No << Answer::No << Answer::No;
    // The first entry is taken each time because the list shrinks by one with each deletion.
    for (int i = 0; i < 3; ++i)
        r.listed().first()->trigger();
    QVERIFY(r.events().isEmpty());
    r.dialogs.answers << Answer::Yes; // replace the file
    QVERIFY(r.save(QStringLiteral("a.txt")));
    // An old file left here would bring the deleted events back at the next opening.
    QVERIFY(!QFileInfo::exists(r.path("a.txt.events")));
    r.open(r.path("a.txt"));
    QVERIFY(r.events().isEmpty());
}

void TestEventMarking::damagedSidecarIsToldAndTheRecordingOpens_data() {
    QTest::addColumn<QByteArray>("sidecar");
    // The line expected in the message, counted from 1: the first one that cannot be read.
    QTest::addColumn<int>("line");
    QTest::newRow("no sample number") << QByteArray("2\tok\r\nzwei\tZug\r\n") << 2;
    // Ten samples have the indexes 0 to 9, so 10 is the first number past the end.
    QTest::newRow("beyond the recording") << QByteArray("10\tZug\r\n") << 1;
    QTest::newRow("no TAB") << QByteArray("2\tok\r\n3\tok\r\n4 Zug\r\n") << 3;
}

void TestEventMarking::damagedSidecarIsToldAndTheRecordingOpens() {
    QFETCH(QByteArray, sidecar);
    QFETCH(int, line);
    Rig r;
    // Opened once without events; the damaged file is put beside it afterwards and met at the
    // second opening.
    const QString file = r.openLiteral(QStringLiteral("a.txt"), 10);
    QVERIFY(!writeFile(file + QStringLiteral(".events"), sidecar).isEmpty());
    r.open(file);
    // One message in total, so the first opening was silent and the second told of the damage
    // once.
    QCOMPARE(r.messages(), 1);
    const auto& told = r.dialogs.shown.last();
    QCOMPARE(told.title, QStringLiteral("Aufzeichnung öffnen"));
    QVERIFY2(told.text.startsWith(QStringLiteral("Die Ereignisse der Aufzeichnung konnten nicht "
                                                 "gelesen werden")),
             qPrintable(told.text));
    // The message shows the path in the platform's own notation, so the expected text is converted
    // in the same way.
    const QString where = QDir::toNativeSeparators(file + QStringLiteral(".events")) +
                          QStringLiteral(", Zeile %1: ").arg(line);
    QVERIFY2(told.text.contains(where), qPrintable(told.text));
    // The recording itself is there, without events.
    QCOMPARE(r.w->cycle().SampleCount(), 10);
    // The last sample's value: 1000 + 9.
    QCOMPARE(r.w->lblErsatzFSt->text(), QStringLiteral("1009"));
    // Also empty in the rows whose first line is good: one bad line discards the whole list, and
    // no part of it is shown as if complete.
    QVERIFY(r.events().isEmpty());
    QVERIFY(r.marked().isEmpty());
}

void TestEventMarking::sidecarThatCannotBeWrittenIsTold_data() {
    QTest::addColumn<bool>("withEvents");
    // With events the save has to write the file; without any it has to remove the old one. Both
    // meet the same obstacle and must report it.
    QTest::newRow("events to write") << true;
    QTest::newRow("an old sidecar to remove") << false;
}

void TestEventMarking::sidecarThatCannotBeWrittenIsTold() {
    QFETCH(bool, withEvents);
    Rig r;
    r.record(5);
    if (withEvents)
        r.setEvent(QStringLiteral("Zug"));
    // A folder in the sidecar's place can be neither written nor removed.
    QVERIFY(QDir().mkpath(r.path("a.txt.events/x")));
    // False although the recording itself was written: the result covers the events too.
    QVERIFY(!r.save(QStringLiteral("a.txt")));
    QCOMPARE(r.messages(), 1);
    QCOMPARE(r.dialogs.shown.last().title, QStringLiteral("ORMA : Error"));
    const QString text = r.dialogs.shown.last().text;
    QVERIFY2(text.startsWith(QStringLiteral(
                 "Die Aufzeichnung ist gespeichert, ihre Ereignisse aber nicht:\n\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(r.path("a.txt.events"))), qPrintable(text));
    // Not claimed done: the recording counts as unsaved.
    QVERIFY(r.main.sessionModel.hasUnsaved(MeasMode::Recording));
}

// The opened recording is saved over itself: the sidecar it came with could not be read, so it
// holds events the window never had. It is kept whole beside the recording, and the user told.
void TestEventMarking::savingOverADamagedSidecarKeepsIt_data() {
    QTest::addColumn<QByteArray>("sidecar");
    QTest::addColumn<bool>("newEvent");
    QTest::newRow("no sample number") << QByteArray("2\tok\r\nzwei\tZug\r\n") << false;
    // The first line is good here, so the kept copy must hold it as well and not just the bad
    // line.
    QTest::newRow("beyond the recording") << QByteArray("3\tok\r\n10\tZug\r\n") << false;
    QTest::newRow("beyond the recording, an event set since")
        << QByteArray("3\tok\r\n10\tZug\r\n") << true;
}

void TestEventMarking::savingOverADamagedSidecarKeepsIt() {
    QFETCH(QByteArray, sidecar);
    QFETCH(bool, newEvent);
    Rig r;
    const QString file = r.openLiteral(QStringLiteral("a.txt"), 10);
    QVERIFY(!writeFile(file + QStringLiteral(".events"), sidecar).isEmpty());
    r.open(file);
    QVERIFY(r.events().isEmpty());
    if (newEvent) {
        // Gives the window an event of its own, so the save must both keep the damaged file and
        // write a new one.
        r.w->Slider1->setValue(5);
        r.setEvent(QStringLiteral("Tür"));
    }
    // Forgets the message shown on opening, so the count below covers the save alone.
    r.dialogs.shown.clear();
    r.dialogs.answers << Answer::Yes; // replace the file
    QVERIFY(r.save(QStringLiteral("a.txt")));

    const QString kept = file + QStringLiteral(".events.damaged");
    // Compared byte by byte: the damaged file is set aside as it was, neither repaired nor encoded
    // anew.
    QCOMPARE(readBytes(kept), sidecar);
    // The new file holds only what the window knows: the event at sample 5, or no file at all when
    // there is none. Nothing from the damaged list is merged in.
    if (newEvent)
        QCOMPARE(readBytes(file + QStringLiteral(".events")),
                 Cp1252::encode(QStringLiteral("5\tTür\r\n")));
    else
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".events")));
    QCOMPARE(r.messages(), 1);
    const auto& told = r.dialogs.shown.last();
    QCOMPARE(told.title, QStringLiteral("Aufzeichnung speichern"));
    // A warning and not an error: the save succeeded and save() returned true.
    QCOMPARE(told.icon, Dialogs::Icon::Exclamation);
    QVERIFY2(told.text.contains(QDir::toNativeSeparators(kept)), qPrintable(told.text));
    // Unlike a failed write, setting the old file aside leaves the recording saved.
    QVERIFY(!r.main.sessionModel.hasUnsaved(MeasMode::Recording));
}

void TestEventMarking::csvExportHasTheEventsColumn() {
    Rig r;
    r.openLiteral(QStringLiteral("a.txt"), 3);
    r.w->Slider1->setValue(1);
    // Two events at sample 1 share one cell, joined by " / ". The second holds the separator ";",
    // so that cell has to be quoted.
    r.setEvent(QStringLiteral("Zug"));
    r.setEvent(QStringLiteral("Tür; zu"));
    // A spreadsheet would run this one: it goes out as text.
    r.w->Slider1->setValue(2);
    // A leading "=" would be read as a formula, so an apostrophe goes before it. The quotes inside
    // the text are doubled, as CSV requires.
    r.setEvent(QStringLiteral("=HYPERLINK(\"http://x.example\")"));
    const QString csv = r.path("a.csv");
    r.dialogs.files << csv;
    r.w->exportMeasurement();
    QCOMPARE(r.messages(), 1); // where the CSV went
    // Samples E = 1000 + i, X = -500 + 3i, Y = 2i, Z = -i from 05.03.2024 10:11:13.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "Datum und Uhrzeit;Ersatz [nT];X [nT];Y [nT];Z [nT];Ereignisse\r\n"
                                "2024-03-05 10:11:13;1000;-500;0;0;\r\n"
                                "2024-03-05 10:11:14;1001;-497;2;-1;\"Zug / T\xC3\xBCr; zu\"\r\n"
                                "2024-03-05 10:11:15;1002;-494;4;-2;"
                                "\"'=HYPERLINK(\"\"http://x.example\"\")\"\r\n";
    // A sample without events ends with an empty cell, so its row closes with ";". In the expected
    // text the byte order mark is a literal of its own, because the "D" that follows is a hex
    // digit and would be read into the escape.
    QCOMPARE(readBytes(csv), expected);
}

void TestEventMarking::eventsOutliveTheWindowAndEndWithANewStart() {
    Rig r;
    r.record(10);
    r.w->Slider1->setValue(4);
    r.setEvent(QStringLiteral("Zug"));
    // The new window has to fill its chart and its menu from the session; nothing is opened or
    // loaded in between.
    r.create();
    const Events expected{{4, QStringLiteral("Zug")}};
    QCOMPARE(r.events(), expected);
    QCOMPARE(r.marked(), expected);
    QCOMPARE(r.listedTexts(), QStringList{QStringLiteral("10:11:17  Zug")});
    QVERIFY(r.main.sessionModel.hasUnsaved(MeasMode::Recording));

    // A new start clears all three places: the session's list, the chart's marks and the menu.
    r.start();
    QVERIFY(r.events().isEmpty());
    QVERIFY(r.marked().isEmpty());
    QVERIFY(r.listed().isEmpty());
}

void TestEventMarking::eventsAreRecoveredWithTheBuffer() {
    Rig r;
    // The events file beside the running recording's buffer in the data folder, named like the one
    // beside a saved recording.
    const QString beside = QDir(r.folder).filePath(QStringLiteral("~A0000.TMP.events"));
    r.start();
    r.tick(5);
    r.setEvent(QStringLiteral("Heizung an"));
    r.tick(3);
    r.setEvent(QStringLiteral("Zug"));
    // Already on disk while the recording runs, which is what makes recovery possible. The numbers
    // are the newest samples at the time: 4 after five ticks, 7 after eight.
    QCOMPARE(readBytes(beside), QByteArray("4\tHeizung an\r\n7\tZug\r\n"));
    r.dialogs.answers << Answer::Yes;
    r.dialogs.texts << QStringLiteral("Zug nach Basel");
    r.listed().at(1)->trigger();
    // A change rewrites the file at once, without waiting for a save.
    QCOMPARE(readBytes(beside), QByteArray("4\tHeizung an\r\n7\tZug nach Basel\r\n"));

    // ORMA stops without saving; the next run recovers the buffer with its events.
    r.main.sessionModel.stop();
    // A fresh window stands for the next run; it has to get the events back through
    // recoverRecording() from the buffer's files.
    r.create();
    QVERIFY(r.w->recoverRecording());
    // Five and three ticks: all samples are back, so both events still point at existing ones.
    QCOMPARE(r.w->cycle().SampleCount(), 8);
    const Events expected{{4, QStringLiteral("Heizung an")}, {7, QStringLiteral("Zug nach Basel")}};
    QCOMPARE(r.events(), expected);
    QCOMPARE(r.marked(), expected);
    QCOMPARE(r.messages(), 0);

    // A new recording starts without them.
    r.start();
    // Removed at the start already. Left in place, the old events would be taken for those of the
    // new recording.
    QVERIFY(!QFileInfo::exists(beside));
    // Some samples are needed, or there would be no recording to recover and the empty list would
    // prove nothing.
    r.tick(3);
    r.main.sessionModel.stop();
    r.create();
    QVERIFY(r.w->recoverRecording());
    QVERIFY(r.events().isEmpty());
}

void TestEventMarking::buttonsHideNoControl_data() {
    QTest::addColumn<qreal>("factor");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
}

void TestEventMarking::buttonsHideNoControl() {
    QFETCH(qreal, factor);
    Rig r;
    // Shown first because children of a hidden window are not visible, and the loop below would
    // then skip them all.
    r.w->show();
    r.w->setDesignScale(factor);
    // A full chart: the right time label stands at the chart's right end.
    r.start();
    // Samples 0 to 60 span the whole minute of the chart's interval.
    r.tick(61);
    for (QPushButton* button : {r.w->cmdEreignis, r.w->cmdEreignisse}) {
        // geometry() is relative to the button's parent, so this check and the one below rely on
        // both buttons lying directly in the window.
        QVERIFY(r.w->rect().contains(button->geometry()));
        const auto others = r.w->findChildren<QWidget*>();
        for (const QWidget* other : others) {
            // Left out are the button itself, hidden widgets, picPrint, and the button's own
            // children and parents, which overlap it by nature.
            if (other == button || !other->isVisible() ||
                other == static_cast<QWidget*>(r.w->picPrint) || button->isAncestorOf(other) ||
                other->isAncestorOf(button))
                continue;
            // Other widgets can be nested deeper, so their corner is mapped to the window before
            // the rectangles are compared.
            const QRect place(other->mapTo(r.w.get(), QPoint(0, 0)), other->size());
            QVERIFY2(!place.intersects(button->geometry()),
                     qPrintable(button->objectName() + QStringLiteral(" covers ") +
                                other->objectName()));
        }
    }
}

// Returns qExec()'s result, 0 when no test failed, for the caller to pass on or add up.
int runEventMarkingTests(int argc, char** argv) {
    TestEventMarking t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestEventMarking.moc"
