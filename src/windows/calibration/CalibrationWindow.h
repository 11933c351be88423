#pragma once

#include "calibration/FactorFile.h"
#include "windows/frame/WorkingWindow.h"

#include <QColor>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orma {

class FactorFieldValidator;

// The calibration-factor window (MeasMode 5): serial number and creation date of the probe's
// factor file, the three range factors and the filter factor to edit, loading them from the
// current-factor file or a medium from the maker, saving them as the current-factor file.
// Printing grabs the content box, so the design's print buffer box `picprint` is not needed.
class CalibrationWindow : public WorkingWindow {
    Q_OBJECT
public:
    explicit CalibrationWindow(MainFrame& main, QWidget* parent = nullptr);
    ~CalibrationWindow() override;

    // The light blue of a field holding the focus (&HFF8080&).
    static constexpr QColor FocusColour{0x80, 0x80, 0xff};

    // What the fields show now.
    FactorFields fields() const;

    void printWindow() override { PrintKalibF(); }

    // Controls, by their names in the design; Label4 uses indexes 4, 8, 15 to 18, 29 and 30.
    QWidget* picPrinter;
    std::array<QLabel*, 2> Label2{};
    std::array<QLabel*, 31> Label4{};
    QLineEdit* txtSerial;
    QLineEdit* txtDatum;
    std::array<QLineEdit*, 3> txtMessBereichsKalF{};
    std::array<QLineEdit*, 1> txtMessFilterKalF{};
    QPushButton* Command1; // hidden: the maker-factor file
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QWidget* picDemo; // the DEMO notice in the active language

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void PrintKalibF();
    // The focus went from this window to another place in the main window.
    void Form_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    QLineEdit* addField(const QString& name, int left, int top, int width, bool monospace);
    QWidget* addNotice(const QString& name, const QString& text);
    void showFields(const FactorFields& fields);
    // ReadFactorFile into fields and factors; on failure a message, and nothing changes.
    bool readFactors(const QString& path);
    // WriteFactorFile as the current-factor file, dated `date`; failures are told.
    bool writeFactors(bool ask, const QDate& date);
    void showDemoNotice();
    void focusMoved(QWidget* old, QWidget* now);
    void setFieldFocused(QLineEdit* field, bool focused);
    QString currentFactorPath() const;

    std::array<FactorFieldValidator*, 4> validators_{};
    FactorFields saved_;    // as last read or written: what leaving the window may lose
    FactorFields declined_; // what the user last chose not to save
    bool busy_ = false;     // one of this window's own actions is running
    QMetaObject::Connection focusWatch_;
};

} // namespace orma
