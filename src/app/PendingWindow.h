#pragma once

#include "WorkingWindow.h"

namespace orma {

// A working window whose content is not built yet: its title and a short notice, so that every
// mode switch already reaches a real window with its own name.
class PendingWindow : public WorkingWindow {
    Q_OBJECT
public:
    PendingWindow(MainFrame& main, const QString& objectName, const QString& title,
                  QWidget* parent = nullptr);
};

} // namespace orma
