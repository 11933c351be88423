#pragma once

#include <QWidget>

class QFrame;
class QImage;
class QLabel;

namespace orma {

class DesignScale;
class MainFrame;

// The common frame of every working window: a borderless child of the main window, 13405 x 9720
// twips, a title label across the top, a content box holding what is copied and printed, and
// the black outline `shpFrame` that is shown only while the content box is copied.
class WorkingWindow : public QWidget {
    Q_OBJECT
public:
    WorkingWindow(MainFrame& main, const QString& objectName, QWidget* parent = nullptr);

    MainFrame& mainFrame() const { return main_; }

    // The window is designed at 13405 x 9720 twips and shown at a uniform factor of that.
    static QSize designSize();
    qreal designScale() const;
    // The size shown at factor 1: the design size and the children that hang over its edges.
    QSize shownDesignSize() const;
    void setDesignScale(qreal factor);
    // Texts are never shown smaller than the system's smallest readable font; below this factor
    // the design's tightest boxes would no longer hold them, and the working area scrolls.
    static constexpr qreal SmallestScale = 0.9;

    QLabel* lblWindow() const { return lblWindow_; }
    // The box that holds the window's visible content (copied and printed).
    virtual QWidget* contentBox() const { return contentBox_; }
    QFrame* shpFrame() const { return shpFrame_; }

    // Places the content box (twips, relative to the window) and fits the outline over it.
    void placeContentBox(QWidget* box, int left, int top, int width, int height);

    // Styles a label as the window's title bar (title-bar colours, bold).
    static void styleTitleBar(QLabel* label, int pointSize);
    // A caption too wide for its button in one line, broken at the blank nearest its middle.
    static QString wrappedCaption(const QWidget* button, const QString& text);
    // The design font at `pointSize`, or as much smaller as it takes for the label's text to
    // fit its design width in one line (not below 6 pt): a heading must show in full.
    static void fitFont(QLabel* label, qreal pointSize, bool bold = false);
    // The same for a text that wraps: the font steps down until every line fits the height.
    static void fitWrappedFont(QLabel* label, qreal pointSize, bool bold = false);
    // Text and background colours of a label or box through its palette.
    static void setColours(QWidget* w, const QColor& text, const QColor& background, bool fill);

    // "Kopieren": the content box with the black outline `shpFrame` over it, on the clipboard.
    void copyContentBox();
    // The picture "Kopieren" puts on the clipboard, the clipboard left as it is.
    QImage contentPicture();
    // "Diagramm als Bild speichern": that picture as a PNG or SVG file the user names. False
    // when nothing was saved (cancelled, or a failure that was told).
    bool saveContentPicture();
    // "Drucken als PDF ...": the window's own print procedure, with a PDF file the user chooses
    // in place of the printer.
    void printWindowToPdf();

    // What the main window's commands do in this window, after the steps common to every mode.
    // The defaults do nothing, as the commands do in a mode that has no such step.
    virtual void startMeasurement() {} // "Start Messung"
    virtual void stopMeasurement() {}  // "Stop Messung"
    virtual void printWindow() {}      // "Drucken"
    virtual void openMeasurement() {}  // "Datei öffnen"
    // Opens the measurement a file holds, without asking for it; false when it was not opened
    // (what went wrong was told).
    virtual bool openMeasurementFile(const QString& path) {
        Q_UNUSED(path);
        return false;
    }
    virtual void saveMeasurement() {}   // "Speichern": shows the note dialog
    virtual void exportMeasurement() {} // "Exportieren (CSV)"
    virtual void rangeChanged() {}      // a new selection in the range box
    virtual void portKindChanged() {}   // a new selection in the port-kind box
    virtual void limitsChanged() {}     // another limit set was chosen
    // Saves the window's measurement before it is replaced or the program ends, asking for a
    // file name. False when nothing was saved (cancelled or failed: the user was told).
    virtual bool saveBeforeLeaving() { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;

    // "Druckdatum: " and today's date by the main window's clock; a window may add to it.
    QString printHeading() const;
    // One printed page with `heading` and `picture`: on the printer or, within
    // printWindowToPdf, into a PDF file. Failures are told to the user; the program goes on.
    void printPage(const QString& heading, const QImage& picture);

private:
    MainFrame& main_;
    QLabel* lblWindow_;
    QWidget* contentBox_ = nullptr;
    QFrame* shpFrame_;
    DesignScale* scale_;
    bool toPdf_ = false;
};

} // namespace orma
