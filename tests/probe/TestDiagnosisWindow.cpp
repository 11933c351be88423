/*
 * Drives the diagnosis window through its buttons, command line and port list while a simulated
 * probe answers on a serial line. A case scripts the replies per command, presses a control, lets
 * the event loop run until nothing is awaited, then compares the commands the probe received with
 * the logs, value labels and messages in the window. A command without a scripted reply stays
 * unanswered and ends at the short time limit. Dialogs do not open; the fake main window records
 * them, so a case can tell a failure shown in the window from one reported by a message box.
 */
#include "FakeMainFrame.h"
#include "SimulatedSerialProbe.h"
#include "TestPaths.h"
#include "base/LanguageTexts.h"
#include "common/Twips.h"
#include "windows/probe/DiagnosisWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace orma;
using namespace orma::test;
using namespace std::chrono_literals;
using Control = MainFrame::Control;

namespace {

// Handed to the window as its reply limit. The time-out message quotes it as 0,2 s, so a change
// here has to be made in those expected texts too.
constexpr auto ShortLimit = 200ms;

// The diagnosis window over a fake main window, its port list holding the simulated probe's line.
struct Bench {
    FakeMainFrame main;
    SimulatedSerialProbe sim;
    // Declared last, so it is destroyed first, while the main window it refers to and the
    // simulated line still exist.
    std::unique_ptr<DiagnosisWindow> w;

    explicit Bench(std::array<float, 3> factors = {1.0f, 1.0f, 1.0f},
                   QList<SerialPortEntry> extraPortsFirst = {}) {
        // The factors have to be in the main window's state before the window is built, because
        // its text fields show them from the start.
        for (std::size_t i = 0; i < factors.size(); ++i)
            main.state.Factors.RangeFactor[i] = factors[i];
        // The simulated line goes to the end of the list. The window opens the first entry at
        // load, so an extra port given here is the one tried first.
        extraPortsFirst.append({sim.slavePath(), QString()});
        w = std::make_unique<DiagnosisWindow>(main, extraPortsFirst, ShortLimit);
    }
    // Presses a button and waits until its commands are answered or given up.
    bool press(QPushButton* button) {
        button->click();
        // True means only that no reply is awaited any more. A time-out, a lost line or a rejected
        // reply ends the wait as well, so the caller still has to check what came of it.
        return QTest::qWaitFor([this] { return !w->serialProbe().isWaiting(); }, 3000);
    }
    QStringList picture1() const {
        const QString text = w->Picture1->toPlainText();
        // Splitting an empty text would give a list with one empty entry, not an empty list.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
};

// The controls that are locked while a reply is awaited. The command line and the port list belong
// to them, since both could otherwise start something on the busy line.
QList<QWidget*> commandWidgets(const DiagnosisWindow& w) {
    return {w.Command2,  w.Command3,  w.Command4,  w.Command5,  w.Command6,  w.Command7,
            w.Command8,  w.Command13, w.Command14, w.Command15, w.Command16, w.Command17,
            w.Command18, w.Command19, w.Text1,     w.cmbMessTyp};
}

} // namespace

class TestDiagnosisWindow : public QObject {
    Q_OBJECT

private slots:
    void loadState() {
        Bench b({2.0f, 1.5f, 1.0f});
        DiagnosisWindow& w = *b.w;
        QCOMPARE(w.objectName(), QStringLiteral("frmWTest"));
        QCOMPARE(w.size(), QSize(tw(13405), tw(9720)));
        QCOMPARE(w.contentBox(), w.picPrinter);
        QCOMPARE(w.picPrinter->geometry(), QRect(tw(30), tw(540), tw(10125), tw(9135)));
        QCOMPARE(w.List1->geometry(), QRect(tw(7950), tw(180), tw(2055), tw(8430)));
        QCOMPARE(w.Command19->geometry(), QRect(tw(10200), tw(4170), tw(2715), tw(615)));
        QVERIFY(w.shpFrame()->isHidden());

        QCOMPARE(w.lblWindow()->text(), QStringLiteral("Diagnose"));
        QCOMPARE(w.Frame2->title(), QStringLiteral("ComPort auswählen"));
        QCOMPARE(w.Frame3->title(), QStringLiteral("X-Kanal"));
        QCOMPARE(w.Frame6->title(), QStringLiteral("Ersatzfeldstärke"));
        const QStringList buttons{"TP 30 Hz",    "TP 70 Hz",
                                  "HP 1kHz",     "Breitband",
                                  "1000V/m",     "100V/m",
                                  "10V/m",       "X",
                                  "Y",           "Z",
                                  "Ersatz",      "Akku",
                                  "Read Status", "Start Diagnose"};
        // Captions may be broken over two lines, so a line feed is compared as a blank. The
        // buttons are listed in the order of the expected captions, not by number.
        QStringList shown;
        for (QPushButton* p : {w.Command13, w.Command14, w.Command15, w.Command16, w.Command6,
                               w.Command7, w.Command8, w.Command3, w.Command2, w.Command4,
                               w.Command5, w.Command17, w.Command18, w.Command19})
            shown.append(p->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        QCOMPARE(shown, buttons);
        QVERIFY(w.Command1->isHidden());
        QCOMPARE(w.cmbMessTyp->toolTip(), QStringLiteral("Anschluss"));

        // Factors appear with a decimal comma and without needless decimals: 1.5 becomes "1,5" and
        // 2.0 becomes "2".
        QCOMPARE(w.Text1->text(), QStringLiteral("xkal=2"));
        QCOMPARE(w.Text2->text(), QStringLiteral("ykal=1,5"));
        QCOMPARE(w.Text3->text(), QStringLiteral("zkal=1"));
        QCOMPARE(w.state().FilterCode, 12);
        QCOMPARE(w.state().RangeCode, 0);

        // The port list's first entry is opened at load.
        QCOMPARE(w.cmbMessTyp->count(), 1);
        QCOMPARE(w.cmbMessTyp->currentText(), b.sim.slavePath());
        QVERIFY(w.serialProbe().isOpen());
        QCOMPARE(w.Label2->text(), b.sim.slavePath() + QStringLiteral(" aktiv"));
        QVERIFY(w.lblMsg->text().isEmpty());
        // Opening at load succeeded, and no message box may appear on the way.
        QCOMPARE(b.main.scriptedDialogs.shown.size(), 0);

        for (Control c :
             {Control::tlbReplay, Control::tlbSpeichern, Control::mnuReplay, Control::mnuSpeichern})
            QVERIFY(!b.main.isControlEnabled(c));
    }

    // The status number carries both the filter and the range, so each press builds on the choices
    // before it. With 70 Hz chosen the number is 132; range code 3 raises it to 135; the broadband
    // filter keeps that range and gives 143. The diagnosis start puts back filter code 12 and
    // range code 0, which gives 140.
    void statusNumbers() {
        Bench b;
        DiagnosisWindow& w = *b.w;
        for (const char* c : {"WS132", "WS135", "WS143", "WS140"})
            b.sim.setReply(c, {"W?"});
        QVERIFY(b.press(w.Command14)); // TP 70 Hz
        QVERIFY(b.press(w.Command8));  // 10V/m
        QCOMPARE(w.state().RangeCode, 3);
        QVERIFY(b.press(w.Command16)); // Breitband
        QCOMPARE(w.List1->count(), 2); // each button starts a new log
        // "2" is the number of characters that arrived. The reply "W?" has no digit, so its value
        // is shown as 0.
        QCOMPARE(b.picture1(), (QStringList{"2", "<< 0 >>"}));

        QVERIFY(b.press(w.Command19)); // Start Diagnose keeps the log and resets the codes
        QCOMPARE(b.sim.commands, (QByteArrayList{"WS132", "WS135", "WS143", "WS140"}));
        // The raw bytes show the CR that ends a command; the command list above holds them without
        // it.
        QCOMPARE(b.sim.received, QByteArray("WS132\rWS135\rWS143\rWS140\r"));
        QCOMPARE(w.List1->count(), 4);
        QCOMPARE(b.picture1(), (QStringList{"2", "<< 0 >>", "2", "<< 0 >>"}));
        QCOMPARE(w.state().FilterCode, 12);
        QCOMPARE(w.state().RangeCode, 0);
        QCOMPARE(w.state().StatusCode, 140);
    }

    // The calibration factor is 2 in these rows and the range button sets the divisor: 1234 * 2 =
    // 2468, then 246.8 at a tenth and 24.68 at a hundredth, shown as 24,7. The value is built from
    // the digits alone, so "-12.34" also reads as 1234.
    void channelX_data() {
        QTest::addColumn<int>("range"); // 0, 1, 2: the buttons "1000V/m", "100V/m", "10V/m"
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1000V/m") << 0 << QByteArray("+1234?") << "2468,0 nT";
        QTest::newRow("100V/m") << 1 << QByteArray("+1234?") << "246,8 nT";
        QTest::newRow("10V/m rounds to one decimal") << 2 << QByteArray("+1234?") << "24,7 nT";
        QTest::newRow("sign dropped") << 0 << QByteArray("-12.34?") << "2468,0 nT";
    }
    void channelX() {
        QFETCH(int, range);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        Bench b({2.0f, 1.0f, 1.0f});
        DiagnosisWindow& w = *b.w;
        b.sim.setReply("WS140", {"W?"});
        b.sim.setReply("WS141", {"W?"});
        b.sim.setReply("WS143", {"W?"});
        // The reply is sent in two pieces, so the window has to join them before it reads the
        // value. "+1234?" arrives as 3 and 3 characters, "-12.34?" as 3 and 4, and both counts
        // must appear in the log.
        b.sim.setReply("MX", {reply.left(3), reply.mid(3)});
        QPushButton* rangeButton = QList<QPushButton*>{w.Command6, w.Command7, w.Command8}[range];
        QVERIFY(b.press(rangeButton));
        // A single channel's reading must clear an earlier combined value, which no longer belongs
        // to the figures on display.
        w.Picture5->setText(QStringLiteral("old"));
        QVERIFY(b.press(w.Command3));
        QCOMPARE(w.Picture2->text(), shown);
        QVERIFY(w.Picture5->text().isEmpty());
        QCOMPARE(b.picture1(), (QStringList{"3", QString::number(reply.size() - 3),
                                            QStringLiteral("<< 1234 >>")}));
        // The list gets one entry per character received, whatever the pieces were.
        QCOMPARE(w.List1->count(), reply.size());
        QVERIFY(w.lblMsg->text().isEmpty());
    }

    // One press reads the three channels in turn and shows the root of the sum of their squares: 9
    // + 16 + 144 = 169, so 13,0. The z reply comes in two pieces, "MZ 1" and "2?", and must still
    // read as 12.
    void ersatz() {
        Bench b;
        DiagnosisWindow& w = *b.w;
        b.sim.setReply("MX", {"MX 3?"});
        b.sim.setReply("MY", {"MY 4?"});
        b.sim.setReply("MZ", {"MZ 1", "2?"});
        // An entry from an earlier log. It must be gone afterwards, or the list would hold 17
        // entries instead of 16.
        w.List1->addItem(QStringLiteral("old"));
        QVERIFY(b.press(w.Command5));
        QCOMPARE(b.sim.commands, (QByteArrayList{"MX", "MY", "MZ"}));
        QCOMPARE(w.Picture2->text(), QStringLiteral("3,0 nT"));
        QCOMPARE(w.Picture3->text(), QStringLiteral("4,0 nT"));
        QCOMPARE(w.Picture4->text(), QStringLiteral("12,0 nT"));
        QCOMPARE(w.Picture5->text(), QStringLiteral("13,0 nT"));
        // One log for the three replies.
        QCOMPARE(w.List1->count(), 5 + 5 + 6);
        QCOMPARE(b.picture1(), (QStringList{"5", "<< 3 >>", "5", "<< 4 >>", "4", "2", "<< 12 >>"}));
    }

    void akkuAndStatusAreLogged_data() {
        QTest::addColumn<int>("button"); // 0 "Akku", 1 "Read Status"
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("Akku") << 0 << QByteArray("MB");
        QTest::newRow("Read Status") << 1 << QByteArray("RS");
    }
    void akkuAndStatusAreLogged() {
        QFETCH(int, button);
        QFETCH(QByteArray, command);
        Bench b;
        DiagnosisWindow& w = *b.w;
        b.sim.setReply(command, {"8", "7?"});
        // Neither command reads a channel, so the channel value on display has to survive while
        // the old log entry is replaced.
        w.Picture2->setText(QStringLiteral("1,0 nT"));
        w.List1->addItem(QStringLiteral("old"));
        QVERIFY(b.press(button == 0 ? w.Command17 : w.Command18));
        QCOMPARE(b.sim.commands, QByteArrayList{command});
        QCOMPARE(w.List1->count(), 3);
        // The entry gives the character's place in the reply, its code and the character itself:
        // "8" has code 56.
        QCOMPARE(w.List1->item(0)->text(), QStringLiteral("1:       56#   8<<"));
        QCOMPARE(b.picture1(), (QStringList{"1", "2", "<< 87 >>"}));
        QCOMPARE(w.Picture2->text(), QStringLiteral("1,0 nT"));
    }

    void probeThatNeverAnswers() {
        Bench b;
        DiagnosisWindow& w = *b.w;
        w.Command3->click();
        // While the reply is awaited the window takes no further command.
        for (QWidget* c : commandWidgets(w))
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        // Called directly, because a disabled widget would swallow a click or key. The handlers
        // must refuse by themselves while a reply is awaited; otherwise a second command would
        // appear next to "MX" below.
        w.Command2_Click();
        w.Text1_KeyUp(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.serialProbe().isWaiting(), 3000);
        QCOMPARE(w.lblMsg->text(),
                 QStringLiteral("Die Sonde hat nicht innerhalb von 0,2 s geantwortet."));
        QCOMPARE(b.sim.commands, QByteArrayList{"MX"});
        QVERIFY(w.Picture2->text().isEmpty());
        for (QWidget* c : commandWidgets(w))
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
        // A probe that stays silent is no lost line: the port remains open and the controls can be
        // used again.
        QVERIFY(w.serialProbe().isOpen());
    }

    void lineLostDuringTheWait() {
        Bench b;
        DiagnosisWindow& w = *b.w;
        // The far end of the line is closed as soon as the first command arrives, so the window
        // loses it in the middle of a wait.
        connect(&b.sim, &SimulatedSerialProbe::commandReceived, &b.sim,
                [&b] { b.sim.closeMaster(); });
        QVERIFY(b.press(w.Command5));
        const QString lost = QStringLiteral("Verbindung zu %1 unterbrochen. Bitte Kabel prüfen!")
                                 .arg(b.sim.slavePath());
        // Polled, since the message may appear only after the wait itself has ended.
        QTRY_COMPARE(w.lblMsg->text(), lost);
        QCOMPARE(w.Label2->text(), lost);
        QVERIFY(!w.serialProbe().isOpen());
        QVERIFY(w.Command3->isEnabled());
        QVERIFY(w.Picture2->text().isEmpty());

        // The next command tries the port again and says why it cannot be opened.
        w.Command3->click();
        // Exactly one message box: the loss was shown in the window alone, and only the user's new
        // command brings up a dialog.
        QCOMPARE(b.main.scriptedDialogs.count(QStringLiteral("message")), 1);
        QVERIFY(b.main.scriptedDialogs.lastText().startsWith(
            QStringLiteral("Schnittstelle kann nicht geöffnet werden!\n\n") + b.sim.slavePath()));
        QVERIFY(w.Label2->text().startsWith(QStringLiteral("Schnittstelle kann nicht geöffnet")));
        QVERIFY(!w.serialProbe().isWaiting());
    }

    void outOfRangeReply() {
        Bench b;
        DiagnosisWindow& w = *b.w;
        // One more than the largest 32-bit integer. The sequence must stop here, so the reply
        // scripted for "MY" is never asked for and no label shows a value, not even a partial
        // result.
        b.sim.setReply("MX", {"MX 2147483648?"});
        b.sim.setReply("MY", {"4?"});
        QVERIFY(b.press(w.Command5));
        QCOMPARE(w.lblMsg->text(),
                 QStringLiteral("Der Zahlenwert der Antwort ist größer als 2147483647."));
        QCOMPARE(b.sim.commands, QByteArrayList{"MX"});
        for (QLabel* p : {w.Picture2, w.Picture3, w.Picture4, w.Picture5})
            QVERIFY(p->text().isEmpty());
        // The rejected reply is still logged in full: "MX 2147483648?" has 14 characters.
        QCOMPARE(w.List1->count(), 14);
    }

    void commandLine() {
        Bench b;
        DiagnosisWindow& w = *b.w;
        b.sim.setReply("RS", {"S 1", "40?"});
        w.Text1->clear();
        QTest::keyClicks(w.Text1, QStringLiteral("RS"));
        QTest::keyClick(w.Text1, Qt::Key_Tab);
        // Gives a command sent by mistake time to arrive; without the wait the empty list would
        // prove nothing.
        QTest::qWait(50);
        QVERIFY(b.sim.commands.isEmpty());
        QCOMPARE(w.Text1->text(), QStringLiteral("RS"));

        QTest::keyClick(w.Text1, Qt::Key_Return);
        QVERIFY(w.Text1->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!w.serialProbe().isWaiting(), 3000);
        QCOMPARE(b.sim.commands, QByteArrayList{"RS"});
        // A typed command shows its reply as received, with "S 1" and "40?" joined, and leaves the
        // log alone.
        QCOMPARE(w.Label2->text(), QStringLiteral("S 140?"));
        QCOMPARE(w.List1->count(), 0);
        QVERIFY(w.lblMsg->text().isEmpty());
    }

    // The release of an Enter whose press went elsewhere (the message box it closed, the menu
    // entry it chose) reaches the command line once focus is back: it is no command.
    void enterReleasedWithoutItsPress_data() {
        QTest::addColumn<bool>("portOpens");
        QTest::newRow("message box closed with Enter") << false;
        QTest::newRow("menu entry chosen with Enter") << true;
    }
    void enterReleasedWithoutItsPress() {
        QFETCH(bool, portOpens);
        // Placed ahead of the simulated line, this path cannot be opened, so the window starts
        // with its port closed.
        const QList<SerialPortEntry> unopenable{{QStringLiteral("/nonexistent/ttyORMA"), {}}};
        Bench b({1.0f, 1.0f, 1.0f}, portOpens ? QList<SerialPortEntry>{} : unopenable);
        DiagnosisWindow& w = *b.w;
        QCOMPARE(w.serialProbe().isOpen(), portOpens);
        w.Text1->clear();
        if (!portOpens) {
            // A full press and release tries the closed port once and brings up one message box.
            // The releases that follow must not add a second one.
            QTest::keyClick(w.Text1, Qt::Key_Return);
            QCOMPARE(b.main.scriptedDialogs.count(QStringLiteral("message")), 1);
        }
        for (int i = 0; i < 3; ++i)
            QTest::keyRelease(w.Text1, Qt::Key_Return);
        QTest::keyRelease(w.Text1, Qt::Key_Enter);
        QTest::qWait(50);
        QCOMPARE(b.main.scriptedDialogs.count(QStringLiteral("message")), portOpens ? 0 : 1);
        QVERIFY(b.sim.commands.isEmpty());
        QVERIFY(!w.serialProbe().isWaiting());

        // An Enter pressed and released in the line still sends it.
        if (portOpens) {
            b.sim.setReply("RS", {"S 140?"});
            QTest::keyClicks(w.Text1, QStringLiteral("RS"));
            QTest::keyClick(w.Text1, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(b.sim.commands, QByteArrayList{"RS"}, 3000);
        }
    }

    void portSelection() {
        // The unopenable port comes first and the simulated line second, so the load fails and
        // index 1 is the way to a working port.
        Bench b({1.0f, 1.0f, 1.0f}, {{QStringLiteral("/nonexistent/ttyORMA"), QString()}});
        DiagnosisWindow& w = *b.w;
        // At load the failure is shown in the window only.
        QCOMPARE(w.cmbMessTyp->count(), 2);
        QVERIFY(!w.serialProbe().isOpen());
        QVERIFY(w.Label2->text().startsWith(
            QStringLiteral("Schnittstelle kann nicht geöffnet werden!\n")));
        // The fixed text with its line feed is 42 characters long.
        QVERIFY(w.Label2->text().size() > 42); // the system's reason follows
        QCOMPARE(b.main.scriptedDialogs.shown.size(), 0);

        w.cmbMessTyp->setCurrentIndex(1);
        QVERIFY(w.serialProbe().isOpen());
        QCOMPARE(w.Label2->text(), b.sim.slavePath() + QStringLiteral(" aktiv"));
        QVERIFY(w.lblMsg->text().isEmpty());

        // Choosing a port closes the one in use even when the new one cannot be opened. As the
        // user asked for it, the failure now comes as a message box too.
        w.cmbMessTyp->setCurrentIndex(0);
        QVERIFY(!w.serialProbe().isOpen());
        QCOMPARE(b.main.scriptedDialogs.count(QStringLiteral("message")), 1);
        QCOMPARE(b.main.scriptedDialogs.shown.last().title, QStringLiteral("ORMA : Error"));
        QVERIFY(b.main.scriptedDialogs.lastText().startsWith(
            QStringLiteral("Schnittstelle kann nicht geöffnet werden!\n\n/nonexistent/ttyORMA: ")));
    }

    void noSerialPort() {
        // Built without Bench, which puts the simulated line into the list in any case.
        FakeMainFrame main;
        DiagnosisWindow w(main, {}, ShortLimit);
        QCOMPARE(w.cmbMessTyp->count(), 0);
        QCOMPARE(w.Label2->text(), QStringLiteral("Keine serielle Schnittstelle gefunden."));
        w.Command3->click();
        QVERIFY(!w.serialProbe().isWaiting());
        QCOMPARE(main.scriptedDialogs.count(QStringLiteral("message")), 1);
        QVERIFY(main.scriptedDialogs.lastText().endsWith(
            QStringLiteral("Keine serielle Schnittstelle gefunden.")));
    }

    void closingClosesThePort() {
        Bench b;
        QVERIFY(b.w->serialProbe().isOpen());
        // Leaves a wait pending, so that closing has to end it along with the port.
        b.w->Command3->click(); // unanswered
        QVERIFY(b.w->close());
        QVERIFY(!b.w->serialProbe().isOpen());
        QVERIFY(!b.w->serialProbe().isWaiting());
        b.w.reset();
        QTest::qWait(300); // the time limit would have passed: nothing may reach the window
    }

    void englishTexts() {
        Bench b;
        TextTableData english{};
        QVERIFY(!LoadLanguage(sourceDir() + QStringLiteral("/lang/ORMA.EN"), english).error);
        // The texts and the decimal mode have to be set before the window is built below. Mode 1
        // gives the decimal point seen in "0.2 s", where the German cases expect a comma.
        ActivateLanguage(english, b.main.state.TextTable);
        b.main.state.DecimalMode = 1;
        b.w.reset(); // the line is opened by one window at a time
        DiagnosisWindow w(b.main, {{b.sim.slavePath(), QString()}}, ShortLimit);
        QCOMPARE(w.lblWindow()->text(), QStringLiteral("Diagnosis"));
        QCOMPARE(w.Frame2->title(), QStringLiteral("Select COM port"));
        // "Broadband" needs more room; the narrow button may wrap the caption at its blank.
        QCOMPARE(w.Command16->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 QStringLiteral("Wide band"));
        QCOMPARE(w.Label2->text(), b.sim.slavePath() + QStringLiteral(" active"));
        w.Command3->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.serialProbe().isWaiting(), 3000);
        QCOMPARE(w.lblMsg->text(), QStringLiteral("The probe did not answer within 0.2 s."));
    }
};

// The result is 0 when no test failed.
int runDiagnosisWindowTests(int argc, char** argv) {
    TestDiagnosisWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestDiagnosisWindow.moc"
