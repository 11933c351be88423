#pragma once

#include "PendingWindow.h"

namespace orma {

// The calibration window; its content follows in a later stage.
class frmKalibF : public PendingWindow {
    Q_OBJECT
public:
    explicit frmKalibF(MainFrame& main, QWidget* parent = nullptr);
};

} // namespace orma
