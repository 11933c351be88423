/*
 * Queries Qt for the ports anew on every call and keeps a USB flag beside each entry just long
 * enough to sort by it.
 */
#include "probe/SerialPortList.h"

#include <QCollator>
#include <QSerialPortInfo>
#include <algorithm>

namespace orma {

QList<SerialPortEntry> availableSerialPorts() {
    struct Found {
        SerialPortEntry entry;
        bool usb = false;
    };
    QList<Found> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QStringList about;
        if (!info.description().isEmpty())
            about.append(info.description());
        if (!info.manufacturer().isEmpty())
            about.append(info.manufacturer());
        // A port counts as USB when the system reports a vendor id for it. Without a description
        // or maker the text stays empty.
        found.append(
            {{info.portName(), about.join(QLatin1String(", "))}, info.hasVendorIdentifier()});
    }
    QCollator collator;
    collator.setNumericMode(true); // COM2 before COM10
    // Ports whose names compare equal keep the order Qt gave.
    std::stable_sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
        if (a.usb != b.usb)
            return a.usb;
        return collator.compare(a.entry.name, b.entry.name) < 0;
    });
    QList<SerialPortEntry> ports;
    for (const Found& f : found)
        ports.append(f.entry);
    return ports;
}

} // namespace orma
