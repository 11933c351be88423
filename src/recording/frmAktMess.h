#pragma once

#include "PendingWindow.h"

namespace orma {

// The recording window; its content follows in a later stage.
class frmAktMess : public PendingWindow {
    Q_OBJECT
public:
    explicit frmAktMess(MainFrame& main, QWidget* parent = nullptr);
};

} // namespace orma
