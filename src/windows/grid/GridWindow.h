#pragma once

#include "grid/ColourScale.h"
#include "grid/GridFile.h"
#include "grid/GridTable.h"
#include "model/GridCapture.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/WorkingWindow.h"

#include <QImage>
#include <QPointer>
#include <array>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orma {

class ClickLabel;
class GridDrawingArea;
class GridMarker;
class GridNoteDialog;

// The grid window (MeasMode 2): nine points captured one click at a time into a table of value
// texts, the interpolated colour map of one quantity, grid files with their picture, printing.
// The print holder `picPrint` of the design is not needed: the print area is rendered directly.
class GridWindow : public WorkingWindow {
    Q_OBJECT
public:
    explicit GridWindow(MainFrame& main, QWidget* parent = nullptr);
    ~GridWindow() override;

    // Controls, by their names in the design; arrays of points use indexes 1 to 9.
    QWidget* picPrinter;
    QLabel* lblTitel;
    std::array<QLabel*, 17> Label40{};
    QLabel* lblMP;
    std::array<QLabel*, 10> lblGes{};
    std::array<QLabel*, 10> lblX{};
    std::array<QLabel*, 10> lblY{};
    std::array<QLabel*, 10> lblZ{};
    QLabel* lblGrafik;
    std::array<QRadioButton*, 4> optPicture{};
    QLabel* imgLegende;
    std::array<QFrame*, 20> Line4{};
    std::array<QLabel*, 6> lblLegende{};
    QLabel* Label2;
    GridDrawingArea* picRF;
    std::array<GridMarker*, 10> lblMessPunkt{};
    ClickLabel* imgWuerfel; // object name "imgWürfel"
    QLabel* Image1;
    std::array<QLabel*, 6> Label1{};
    QLabel* Label3;
    QLabel* lblStatus;
    QLabel* lblBeginn;
    QLabel* lblAufzeichnungsbeginn;
    QLabel* lblMsg;
    QLabel* lblDatei;
    QLabel* lblFilename; // hidden: the last grid file's name
    QCheckBox* chkMode;
    QPushButton* cmdDrawPicture;
    QPushButton* cmdInfo;
    QLabel* lblHinweis; // what opening a file changed in the main window's boxes
    // With a limit set: the class of the last captured point's resultant, named on its colour,
    // which its value box takes too.
    QLabel* lblVerdict;

    int CurrentPoint = 1;

    // The value texts shown: the grid the session holds.
    GridTable table() const;
    // The marks of the chosen limits on the legend strip, lowest first; only those the scale
    // reaches.
    const QList<QFrame*>& limitMarks() const { return limitMarks_; }
    const ColourScale& scale() const { return scale_; }
    // The note dialog of the run, made when first needed.
    GridNoteDialog* noteDialog();
    // The quantity letter of the selected option button, "K" when none is selected.
    QChar quantityLetter() const;

    // The main window's commands in this mode.
    void startMeasurement() override;
    void stopMeasurement() override;
    void printWindow() override { PrintRFMess(); }
    void openMeasurement() override { AufzeichnungLaden(); }
    bool openMeasurementFile(const QString& path) override;
    void saveMeasurement() override;
    bool saveBeforeLeaving() override { return AufzeichnungSpeichern(); }
    void limitsChanged() override {
        placeLimitMarks();
        showVerdict();
    }
    // Without points the legend is the range box's; with points it stays theirs.
    void rangeChanged() override { SetScale(); }

public slots:
    void SetScale();
    void lblMessPunkt_MouseMove(int k);
    void lblMessPunkt_Click(int k);
    void imgWuerfel_Click();
    // A point the run captured, and a capture it refused.
    void showCaptured(int n, const GridCaptureResult& result);
    void showRefused(const LangText& problem);
    void optPicture_Click(int index);
    void cmdDrawPicture_Click();
    void cmdInfo_Click();
    // Draws the map of a quantity; false when points are missing (after saying which).
    bool InterpField(int component);
    // Asks for a file name and saves the measurement and its picture. False when nothing was
    // saved (cancelled, or a failure that was told).
    bool AufzeichnungSpeichern();
    // Opens `path`, or the file the user chooses when it is empty.
    void AufzeichnungLaden();
    // The print pattern with the print area as its picture, which stays on the clipboard.
    void PrintRFMess();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void buildValueTable();
    void buildLegend();
    void buildDrawingArea();
    void buildProbeWord();
    QLabel* addLabel(QWidget* parent, const QString& name, int left, int top, int width,
                     int height);
    void showPoint(int k);
    void showAllPoints();
    // The values of the map's quantity beside the points, and how to capture one while none is.
    void showMapLabels();
    void centreIconOn(int k);
    void placeLegendLabels();
    void placeLimitMarks();
    void showVerdict();
    void fitRowHeads(const QStringList& texts);
    void showOpened(const GridFileRead& read, const QString& path);
    // What opening a file does before the file is read, and the reading.
    void prepareOpening();
    bool loadGridFile(const QString& path);
    void showFailure(int textIndex, const FileError& error);
    // The range and filter of the values shown.
    GridRangeFilter rangeFilter();

    ColourScale scale_;
    QButtonGroup* options_;
    QList<QFrame*> limitMarks_;
    QString valueStyle_;
    // The point captured last in this window, 0 for none (or one that overflowed).
    int verdictPoint_ = 0;
};

} // namespace orma
