#pragma once

#include "probe/SerialReply.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <chrono>
#include <optional>

namespace orma {

// The probe's text protocol on a serial line: commands ended by CR, replies ended by "?". A
// reply is awaited without blocking the user interface and never longer than the time limit;
// while it is awaited no further command is sent. A line that fails while open (adapter
// unplugged) closes the port and ends the wait.
class SerialProbe : public QObject {
    Q_OBJECT
public:
    enum class Failure { NoAnswer, ConnectionLost };
    Q_ENUM(Failure)

    static constexpr std::chrono::milliseconds DefaultReplyTimeout{3000};

    explicit SerialProbe(std::chrono::milliseconds replyTimeout = DefaultReplyTimeout,
                         QObject* parent = nullptr);
    ~SerialProbe() override;

    // Opens the port at 2400 baud, 8 data bits, no parity, 1 stop bit, closing the one open
    // before. Gives the system's reason when the port cannot be opened.
    std::optional<QString> open(const QString& portName);
    // Closes the port; a reply still awaited is given up without a signal.
    void close();
    bool isOpen() const { return port_.isOpen(); }
    QString portName() const { return portName_; }
    bool isWaiting() const { return waiting_; }
    std::chrono::milliseconds replyTimeout() const { return replyTimeout_; }

    // Writes the command followed by CR; input not yet read belongs to an earlier command and
    // is dropped. Refused while a reply is awaited or the port is closed; a failed write closes
    // the port as a lost line does (portLost).
    bool Send(const QByteArray& command);
    // Starts waiting for the reply to the command just sent: chunkReceived for every chunk,
    // then replyReceived once a "?" came, or replyFailed at the time limit or when the line is
    // lost. Refused when the port is closed or a reply is already awaited.
    bool ReadReply();
    // The reply awaited or last received.
    const SerialReply& reply() const { return reply_; }

signals:
    void chunkReceived(int length, const QStringList& logLines);
    void replyReceived();
    void replyFailed(orma::SerialProbe::Failure failure);
    // The port failed while open and has been closed.
    void portLost(const QString& reason);

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void onDeadline();
    void loseLine(const QString& reason);

    QSerialPort port_;
    QTimer deadline_;
    std::chrono::milliseconds replyTimeout_;
    QString portName_;
    SerialReply reply_;
    bool waiting_ = false;
    bool losing_ = false;
    quint64 openings_ = 0;
};

} // namespace orma
