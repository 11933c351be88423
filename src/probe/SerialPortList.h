#pragma once

#include <QList>
#include <QString>

namespace orma {

struct SerialPortEntry {
    QString name;        // what QSerialPort opens: "ttyUSB0", "COM3", or a device path
    QString description; // the adapter's own description and maker, when the system knows them
};

// The serial ports this computer has. USB adapters come first, as the probe is normally
// reached through one, then the other ports; each group by name.
QList<SerialPortEntry> availableSerialPorts();

} // namespace orma
