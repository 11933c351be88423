#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QObject>
#include <QString>
#include <chrono>

class QSocketNotifier;

namespace orma::test {

// A probe on the far end of a serial line: the master side of a pseudo-terminal pair, whose
// slave path a QSerialPort opens like a real port. It records every command (the text before
// each CR) and answers the scripted ones in chunks; an unscripted command gets no answer.
class SimulatedSerialProbe : public QObject {
    Q_OBJECT
public:
    explicit SimulatedSerialProbe(QObject* parent = nullptr);
    ~SimulatedSerialProbe() override;

    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }

    struct LineSettings {
        int baud = 0;
        int dataBits = 0;
        bool parity = true;
        int stopBits = 0;
    };
    // The line settings the port has put on the pair.
    LineSettings lineSettings() const;

    // The reply to `command`, written as these chunks one `gap` apart (the first one `gap`
    // after the command), so that each arrives as a read of its own.
    void setReply(const QByteArray& command, const QByteArrayList& chunks);
    void setGap(std::chrono::milliseconds gap) { gap_ = gap; }
    void write(const QByteArray& bytes);
    // Closes the master side: to the port this is the adapter pulled out.
    void closeMaster();

    QByteArrayList commands; // in order, without their CR
    QByteArray received;     // every byte, CRs included

signals:
    void commandReceived(const QByteArray& command);

private:
    void readMaster();

    int master_ = -1;
    QString slavePath_;
    QSocketNotifier* notifier_ = nullptr;
    QHash<QByteArray, QByteArrayList> replies_;
    std::chrono::milliseconds gap_{20};
    QByteArray pending_;
};

} // namespace orma::test
