#pragma once

#include <QString>

namespace orma {

// The main window's status-bar panels 4, 5 and 6 (axis 0, 1, 2 = x, y, z). Their texts are the
// memory of the last usable reading of each axis, so the link reads and writes them directly.
class AxisPanels {
public:
    virtual ~AxisPanels() = default;
    virtual QString panelText(int axis) const = 0;
    virtual void setPanelText(int axis, const QString& text) = 0;
};

} // namespace orma
