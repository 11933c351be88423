#pragma once

#include "common/Dialogs.h"
#include "model/RecordingRun.h"
#include "recording/ChartNavigation.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/WorkingWindow.h"
#include "windows/recording/ChartCanvas.h"

#include <QPointF>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;
class QSlider;
class QTimer;

namespace orma {

class RecordingFileCommands;
class RecordingValueColumn;
class ChartBox;
class RecordingChart;
class StatisticsPanel;
class RecordingNoteDialog;
struct RecordingFileRead;
struct RecordingHeader;
struct RecordingNote;

// The recording window (MeasMode 3): the session's recording drawn as a scrolling time chart
// while it is measured; afterwards a slider and two arrow buttons move through it. The
// measurement and the recording are the session's recording run's; the chart's coordinates
// ChartGeometry's; this window shows what they give and asks the run for what the user wants.
class RecordingWindow : public WorkingWindow {
    Q_OBJECT
public:
    explicit RecordingWindow(MainFrame& main, QWidget* parent = nullptr);
    ~RecordingWindow() override;

    RecordingRun& run() const;
    const RecordingCycle& cycle() const;
    const ChartCanvas& chart() const;
    const ChartNavigation& navigation() const;
    // The chart and the ways through it.
    RecordingChart& chartView() const { return *chart_; }
    // The note the buffer header, the files and the print take their texts from: the
    // session's, so that it outlives this window.
    const RecordingNote& note() const;
    // The note dialog, made (hidden) when there is none yet, and attached to this window.
    RecordingNoteDialog* noteDialog();
    // The note dialog when there is one, else null.
    RecordingNoteDialog* findNoteDialog() const;

    // Controls, by their names in the design; lblStatus uses indexes 0 to 2.
    QCheckBox* chkBuffer;
    ChartBox* picPrint;
    QLabel* lblTitelE;
    QFrame* shpRaster; // the thin frame around Label13
    QLabel* Label13;
    QLabel* lblxraster;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* imgPfeil0;
    QLabel* imgPfeil1;
    QLabel* lblZeit0;
    QLabel* lblZeit1;
    QLabel* lblGes;
    QLabel* lblX;
    QLabel* lblY;
    QLabel* lblZ;
    QLabel* lblErsatzFSt;
    QLabel* lblxWert;
    QLabel* lblyWert;
    QLabel* lblzWert;
    QLabel* Picture10;
    QLabel* Picture7;
    QLabel* Picture8;
    QLabel* Picture9;
    QLabel* lblBeginn;
    QLabel* lblAufzeichnungsbeginn;
    QLabel* lblDauer;
    QLabel* lblZeit;
    std::array<QLabel*, 3> lblStatus{};
    // Below the status: the probe that stopped answering, disk buffering that stopped and the
    // seconds filled with the last usable value.
    QLabel* lblHinweis;
    QPushButton* cmdleft;
    QSlider* Slider1;
    QPushButton* cmdRight;
    QPushButton* cmdInfo;
    // "Statistik": shows or hides the statistics of the whole recording over the chart.
    QPushButton* cmdStatistik;
    StatisticsPanel* statistics;
    // "Ereignis" (and the key M) marks the current sample with a short text; "Ereignisse"
    // lists the events to change or delete them.
    QPushButton* cmdEreignis;
    QPushButton* cmdEreignisse;
    QShortcut* keyEreignis;
    // On the title bar, clear of the chart box, so copies and printouts show the chart alone:
    // "show all" (the whole recording) and the value axis fitted to the samples shown.
    QPushButton* cmdAlles;
    QCheckBox* chkSkala;
    // On the title bar, while a recording runs: how much of its duration has passed, with the
    // time left; once it has run its duration, "Aufzeichnung beendet" in its place until the
    // next start.
    QProgressBar* prgDauer;
    QLabel* lblBeendet;
    // Time and values of the sample under the pointer, beside it in the chart.
    QLabel* lblCursor;
    QTimer* tmrArrow; // repeats an arrow button while it is held

    // The main window's commands in this mode.
    void startMeasurement() override;
    void stopMeasurement() override;
    void rangeChanged() override;
    void portKindChanged() override { StopMessung(); }
    void saveMeasurement() override { cmdInfo_Click(); }
    bool saveBeforeLeaving() override { return AufzeichnungSpeichern(); }
    void openMeasurement() override { AufzeichnungOeffnen(); }
    bool openMeasurementFile(const QString& path) override { return openRecordingFile(path); }
    void printWindow() override { PrintAktMess(); }
    void exportMeasurement() override;
    void limitsChanged() override;

    // Asks for a file and opens the recording it holds; nothing happens while recording.
    void AufzeichnungOeffnen();
    // Opens a recording file without asking. False when it holds no readable recording
    // (the window is then unchanged); a damaged one opens as far as it can be read.
    bool openRecordingFile(const QString& path);
    // Opens the recording the buffer files hold, as a file is opened.
    bool recoverRecording();
    // Prints the chart box under a line with the print date and the note.
    void PrintAktMess();
    // "Druckdatum: ..., Notiz: <date>, <operator>, <location>"
    QString printHeadingLine() const;

    // Shows the recording emptied by a start: labels, notices, the empty chart.
    void MessungLoeschen();

public slots:
    void StopMessung();
    void cmdInfo_Click();
    void chkBuffer_Click(bool checked);
    // Sets an event at the current sample: the newest while recording, else the one shown.
    void cmdEreignis_Click();
    // Changes or deletes event `index` of the recording.
    void editEvent(int index);
    // Asks for a file name and saves the recording. False when nothing was saved; every
    // failure is told, naming the file.
    bool AufzeichnungSpeichern();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // What the run reports.
    void showTick(const RecordingTick& tick);
    void showFinished(const QString& durationText, bool bufferFull);
    void showProgress(const RecordingProgress& progress);
    void showBufferingStopped(const FileError& error);
    // An opened or recovered recording, as the run read it.
    bool showOpened(const RecordingRun::OpenOutcome& opened, const QString& name);
    QLabel* addLabel(const QString& name, int left, int top, int width, int height);
    void showValues(const std::array<QString, 4>& texts);
    // Greys the value boxes while the probe gives nothing fresh; dashes when it never did.
    void showStale(bool stale, bool neverRead);
    // The class of the resultant shown, with a limit set; none for no value to judge.
    void judge(std::optional<double> resultant);
    void showNotices();
    // The filled seconds of the recording: shaded on the chart and listed in the notice box.
    void showFilled();
    void showNoteChange();
    // The statistics panel's figures, while it is shown.
    void refreshStatistics();
    // The session's events on the chart and in the list of "Ereignisse".
    void showEvents();
    int eventSample() const;
    RecordingFileCommands files() const;
    // The start as this computer writes dates, or the file's text where it gives no date.
    QString shownStart() const;

    RecordingChart* chart_;
    std::unique_ptr<RecordingValueColumn> column_;
    QString probeNotice_;
    bool probeAlarm_ = false;
    QString bufferNotice_;
    QString probeTip_;
    QString filledNotice_;         // the filled spans, as many as the box can take
    QString filledTip_;            // every filled span
    std::optional<double> judged_; // the resultant shown, while it is one to judge
};

} // namespace orma
