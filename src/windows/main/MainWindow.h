#pragma once

#include "base/FieldLimits.h"
#include "base/SettingsFile.h"
#include "base/SettingsKeeper.h"
#include "model/MeasurementSession.h"
#include "report/FileViewer.h"
#include "windows/calibration/CalibrationWindow.h"
#include "windows/display/DisplayWindow.h"
#include "windows/frame/MainFrame.h"
#include "windows/grid/GridWindow.h"
#include "windows/probe/ConnectionTestWindow.h"
#include "windows/probe/DiagnosisWindow.h"
#include "windows/recording/RecordingWindow.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QKeySequence;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace orma {

class HidTransport;
class SideMenu;
class StatusPanel;
class WorkingWindow;

// The frame window: menu bar, toolbar with the five setting boxes, side menu and status bar;
// the working windows open inside its MDI area, one in front at a time.
class MainWindow : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    struct Services {
        AppState& app;
        Dialogs& dialogs;
        const Clock& clock;
        RandomSource& random;
        HidTransport& hid;
        // The link's clock for its reopen pace; empty: the system's steady clock.
        DurIraLink::MonotonicMillis monotonic = {};
        // The program reads the probe on a thread of its own.
        MeasurementSession::Acquisition acquisition =
            MeasurementSession::Acquisition::OnCallersThread;
        // The program writes the recording's buffer files on a thread of their own.
        BufferWriter::Mode bufferWriting = BufferWriter::Mode::OnCallersThread;
        // Shows a written report; none: the system's viewer.
        FileViewer* viewer = nullptr;
    };

    MainWindow(const Services& services, const BoxSelections& selections,
               const QStringList& startupNotes = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // MainFrame
    AppState& app() override { return app_; }
    Dialogs& dialogs() override { return dialogs_; }
    const Clock& clock() const override { return clock_; }
    RandomSource& random() override { return random_; }
    MeasurementSession& session() override { return session_; }
    int listIndex(Control box) const override;
    QString listText(Control box) const override;
    void selectListIndex(Control box, int index) override;
    bool isControlEnabled(Control control) const override;
    QString statusPanel(int panel) const override;
    void setStatusPanel(int panel, const QString& text) override;
    void unloadWindow(QWidget* window) override;
    void openSavedMeasurement(MeasMode measMode) override;
    void settingsChanged() override;
    // The recording or grid window, made when it is not there; none for other modes.
    WorkingWindow* measuringWindow(MeasMode measMode);

    // Opens a recording or a grid file in the mode its content says, as "Öffnen" does; a
    // file that is neither is told. False when nothing was opened. `asked`: the user was
    // already asked about unsaved data.
    bool openMeasurementFile(const QString& path, bool asked = false);
    // An entry of the recent files: a file that is gone is said so and leaves the list.
    void openRecentFile(const QString& path);
    // What is kept for the next start (operator, night span, recent files, limits).
    const SettingsKeeper& keeper() const { return keeper_; }

    // Controls, by their own names.
    QMenu *mnuDatei, *mnuEdit, *mnuMess, *mnuExtras, *mnuHilfe;
    QAction *mnuReplay, *mnuSpeichern, *mnuDrucken, *mnuBeenden, *mnuCopy;
    QAction* mnuDruckenPdf;    // "Drucken als PDF ...", enabled with mnuDrucken
    QAction* mnuExportCsv;     // "Exportieren (CSV)": the recording, enabled with mnuSpeichern
    QAction* mnuBerichtPdf;    // "Bericht als PDF": enabled while the session holds data
    QMenu* mnuZuletzt;         // the recent files, newest first (missing ones disabled)
    QAction* mnuBildSpeichern; // "Diagramm als Bild speichern", PNG or SVG
    // The survey visit: new, open, its measurements, taking a file in, closing.
    QAction *mnuNeueBegehung, *mnuBegehungOeffnen, *mnuBegehungAufnehmen, *mnuBegehungSchliessen;
    QAction* mnuBegehungBewerten; // the verdicts and assessments the report takes
    QMenu* mnuBegehungMessungen;
    QAction *mnuDisplay, *mnuAnwLangzeit, *mnuAnwRechteck, *mnuMessStart, *mnuMessStop;
    QAction *mnuAnwKalib, *mnuTest, *mnuAnschluss, *mnuSaveSetup;
    QMenu* mnuGrenzwerte; // the limit sets, one checked
    std::array<QAction*, LimitSetCount> mnuLimit{};
    QToolBar* Toolbar1;
    QAction *tlbEnd, *tlbReplay, *tlbSpeichern, *tlbDrucken;
    QAction* tlbDruckenPdf; // enabled with tlbDrucken
    QComboBox *cmbMessTyp, *cmbMessBereich, *cmbMessFilter, *cmbMessDT, *cmbMessT;
    SideMenu* sideMenu;
    std::array<StatusPanel*, 8> Panels{}; // status-bar panels 1..7
    QTimer* Timer1;

    QMdiArea* mdiArea() const { return mdi_; }
    ConnectionTestWindow* connectionTestWindow() const { return frmWAnschluss_; }
    DisplayWindow* displayWindow() const { return frmDisplay_; }
    RecordingWindow* recordingWindow() const { return frmAktMess_; }
    GridWindow* gridWindow() const { return frmRFMess_; }
    CalibrationWindow* calibrationWindow() const { return frmKalibF_; }
    DiagnosisWindow* diagnosisWindow() const { return frmWTest_; }
    // The working window in front, if any.
    WorkingWindow* activeWorkingWindow() const;

public slots:
    void imgMenu_Click(int item) override;
    void FillPortKinds();
    void SaveComboBoxes();
    // A limit set from the Extras menu; the user's own value is asked for (cancel keeps the
    // set as it was).
    void chooseLimitSet(int set);
    void Timer1_Timer();
    void mnuAnwKalib_Click();
    void mnuAnschluss_Click();
    void mnuTest_Click();
    void mnuDrucken_Click();
    void mnuDruckenPdf_Click();
    void mnuReplay_Click();
    void mnuSpeichern_Click();
    void mnuExportCsv_Click();
    void mnuBerichtPdf_Click();
    void mnuNeueBegehung_Click();
    void mnuBegehungOeffnen_Click();
    void mnuBegehungAufnehmen_Click();
    void mnuBegehungSchliessen_Click();
    void mnuBegehungBewerten_Click();
    // The survey menu and the window title follow the open survey, which the next start reopens.
    void surveyChanged();
    // Once, after the window has loaded: reopens the survey open when the program last ended.
    void reopenSurvey();
    // Once, after the window has loaded: offers to open a recording that the buffer files
    // hold and nobody saved, as "Aufzeichnung laden" opens a file.
    void offerRecordingRecovery();
    void mnuCopy_Click();
    void mnuBildSpeichern_Click();
    void cmbMessTyp_Click();
    void cmbMessBereich_Click();
    void HidShutdown();
    // Applies the control table to every control (after a state change).
    void applyControlStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString baseTitle_ = QStringLiteral("ORMA 3.0.0");
    QString surveyRemembered_; // the survey folder the settings hold
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void showNotice(const QString& text);
    // The recent files' menu, made anew before it opens.
    void fillRecentMenu();
    // A file the session now holds (saved or opened) goes on top of the recent files.
    void noteHeldFiles();
    void followMode();
    // Where the open dialog starts.
    QString measurementFolder() const;
    // The shortcut of a command after its tool tip: "Messung speichern (Ctrl+S)".
    static QString withShortcut(const QString& tip, const QKeySequence& keys);
    void setCaptions();
    void applySelections(const BoxSelections& selections);
    void Exitus();
    void closeSixWindows();
    void showWorkingWindow(WorkingWindow* window);
    void closeWorkingWindow(WorkingWindow* window);
    // Shows a working window as large as the working area allows.
    void fitWorkingWindow(QMdiSubWindow* sub);
    void fitToScreen();
    void sendRangeAndFilterUnlessDemo();
    // The boxes' selections as the session's settings.
    void selectionChanged();
    void showSample(const ProbeSample& sample);
    void showCalibrationState();
    QComboBox* box(Control control) const;
    void imgMenuDispatch(int item);
    // Before a recording's start: an unsaved recording left in the buffer files is saved,
    // discarded or the start is cancelled.
    bool mayOverwriteBuffer();
    // Before data is replaced or the program ends: asks about an unsaved (or still running)
    // recording or grid measurement. False when the user cancelled or saving failed.
    bool mayReplaceMeasurement();
    // A command the running measurement forbids: says so and answers true.
    bool refusedWhileMeasuring(Control control);
    QAction* action(Control control) const;
    // The working window of the current MeasMode, if it is open.
    WorkingWindow* modeWindow() const;

    AppState& app_;
    Dialogs& dialogs_;
    const Clock& clock_;
    RandomSource& random_;
    HidTransport& hid_;
    SystemFileViewer systemViewer_;
    FileViewer& viewer_;
    MeasurementSession session_;
    QMdiArea* mdi_;
    bool ended_ = false;
    bool recoveryOffered_ = false;
    bool starting_ = false;
    QTimer* noticeTimer_ = nullptr;
    SettingsKeeper keeper_;
    // The files the session held when last looked at.
    QString heldRecording_;
    QString heldGrid_;
    // The mode the windows showed when last looked at.
    MeasMode shownMode_ = MeasMode::None;

    QPointer<ConnectionTestWindow> frmWAnschluss_;
    QPointer<DiagnosisWindow> frmWTest_;
    QPointer<CalibrationWindow> frmKalibF_;
    QPointer<DisplayWindow> frmDisplay_;
    QPointer<RecordingWindow> frmAktMess_;
    QPointer<GridWindow> frmRFMess_;
};

} // namespace orma
