#pragma once

#include "base/MeasMode.h"
#include "probe/ConnectionTest.h"
#include "windows/frame/WorkingWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orma {

// The connection test: the first working window after start. One press checks the path
// PC - DUR-Ira - probe and shows the raw replies; "Weiter " hands over to the working mode.
class ConnectionTestWindow : public WorkingWindow {
    Q_OBJECT
public:
    explicit ConnectionTestWindow(MainFrame& main, QWidget* parent = nullptr);

    QPushButton* cmdAnschluss;
    QLabel* lblInfo;
    QPushButton* cmdAktMessLaden;
    QPushButton* cmdRFMessLaden;
    QLabel* lblMsg;
    QLabel* Label2;
    std::array<QLineEdit*, 4> Text1{};
    QPushButton* Command1;

public slots:
    void cmdAnschluss_Click();
    void Command1_Click();
    void cmdAktMessLaden_Click();
    void cmdRFMessLaden_Click();

private:
    // Both load buttons: set the mode, free the side menu and open the saved measurement.
    void openSaved(MeasMode measMode);
    void showConnection(const ConnectionTest::Result& result);

    // A test of this window is running on the probe thread.
    bool testing_ = false;
};

} // namespace orma
