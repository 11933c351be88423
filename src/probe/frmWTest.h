#pragma once

#include "PendingWindow.h"

namespace orma {

// The diagnosis window; its content follows in a later stage.
class frmWTest : public PendingWindow {
    Q_OBJECT
public:
    explicit frmWTest(MainFrame& main, QWidget* parent = nullptr);
};

} // namespace orma
