#pragma once

#include "probe/DiagnosisState.h"
#include "probe/SerialPortList.h"
#include "probe/SerialProbe.h"
#include "windows/frame/WorkingWindow.h"

#include <QList>
#include <QPointer>
#include <chrono>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orma {

// The service window that drives the probe command by command over a serial line: one button
// per command, a log of every received character, the three channel values and the resultant
// from single readings, and a free command line. A reply is awaited without blocking; the
// buttons wait with it and the window says when the probe did not answer or the line was lost.
class DiagnosisWindow : public WorkingWindow {
    Q_OBJECT
public:
    // The ports this computer has, replies awaited for up to three seconds.
    explicit DiagnosisWindow(MainFrame& main, QWidget* parent = nullptr);
    // The given ports and time limit instead.
    DiagnosisWindow(MainFrame& main, const QList<SerialPortEntry>& ports,
                    std::chrono::milliseconds replyTimeout, QWidget* parent = nullptr);
    ~DiagnosisWindow() override;

    const DiagnosisState& state() const { return state_; }
    const SerialProbe& serialProbe() const { return *probe_; }

    QWidget* picPrinter;
    QGroupBox* Frame2;
    QComboBox* cmbMessTyp; // the serial ports
    QLabel* Label2;        // which port is active, or why not; command-line replies
    QGroupBox* Frame3;
    QLineEdit* Text1; // command line
    QLabel* Picture2;
    QGroupBox* Frame4;
    QLineEdit* Text2;
    QLabel* Picture3;
    QGroupBox* Frame5;
    QLineEdit* Text3;
    QLabel* Picture4;
    QGroupBox* Frame6;
    QLabel* Picture5;
    QPlainTextEdit* Picture1; // chunk lengths and reply values
    QListWidget* List1;       // one line per received character
    QLabel* lblMsg;           // what became of the last command
    QPushButton* Command13;   // filters
    QPushButton* Command14;
    QPushButton* Command15;
    QPushButton* Command16;
    QPushButton* Command6; // ranges
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command3; // X, Y, Z, Ersatz
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command17; // Akku
    QPushButton* Command18; // Read Status
    QPushButton* Command19; // Start Diagnose
    QPushButton* Command1;  // hidden

public slots:
    void Command1_Click() {}
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();
    void Text1_KeyUp(int keyCode);
    void cmbMessTyp_Click();

    // Opens the port of entry n of the port list; a failure beeps and shows a message.
    bool OpenComPort(int n);
    // Fills the port list from the system and opens its first port; a failure is shown in
    // the window only, as the window is not on screen yet when it loads.
    void initPorts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Axis { NoAxis = -1 };
    struct Step {
        QByteArray command;
        int axis; // DiagnosisState::Axis, or NoAxis for a command that is only logged
    };

    void Form_Load();
    // Opens entry n of the port list and says in Label2 which port is active or why not; with
    // `announce`, a failure also beeps and shows a message.
    bool openPort(int n, bool announce);
    bool ReadReply();
    bool beginCommand(bool clearLog);
    bool ensurePortOpen();
    void run(const QList<Step>& steps, bool resultant);
    void sendNext();
    void finish();
    void setWaiting(bool waiting);
    QLabel* valueBox(int axis) const;
    void showPortNote(const QString& text);
    void showMessage(const QString& text);

    void onChunk(int length, const QStringList& logLines);
    void onReplyReceived();
    void onReplyFailed(SerialProbe::Failure failure);
    void onPortLost();

    QList<SerialPortEntry> ports_;
    bool systemPorts_ = false;
    SerialProbe* probe_;
    DiagnosisState state_;
    QList<Step> steps_;
    bool resultant_ = false;
    bool commandLine_ = false;
    bool enterPressed_ = false; // an Enter key went down in the command line
    QPointer<QWidget> focusBeforeWait_;
};

} // namespace orma
