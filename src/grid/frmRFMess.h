#pragma once

#include "PendingWindow.h"

namespace orma {

// The grid window; its content follows in a later stage.
class frmRFMess : public PendingWindow {
    Q_OBJECT
public:
    explicit frmRFMess(MainFrame& main, QWidget* parent = nullptr);
};

} // namespace orma
