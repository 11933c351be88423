/*
 * Runs one exchange at a time over a serial port, driven by the Qt event loop. Send writes the
 * command, ReadReply starts the deadline, and onReadyRead feeds arriving chunks to the SerialReply
 * until it is complete. The flag waiting_ ties these steps together: it blocks a second command
 * and is cleared before the signal that ends the wait. A failing line goes through loseLine, which
 * closes the port later from the event loop.
 */
#include "probe/SerialProbe.h"

namespace orma {

SerialProbe::SerialProbe(std::chrono::milliseconds replyTimeout, QObject* parent)
    : QObject(parent), port_(this), deadline_(this), replyTimeout_(replyTimeout) {
    deadline_.setSingleShot(true);
    deadline_.setInterval(replyTimeout_);
    connect(&deadline_, &QTimer::timeout, this, &SerialProbe::onDeadline);
    connect(&port_, &QSerialPort::readyRead, this, &SerialProbe::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialProbe::onError);
}

SerialProbe::~SerialProbe() {
    close();
}

std::optional<QString> SerialProbe::open(const QString& portName) {
    close();
    losing_ = false;
    // A close that loseLine queued for the previous port compares this number and then leaves the
    // new port alone.
    ++openings_;
    portName_ = portName;
    port_.setPortName(portName);
    port_.setBaudRate(QSerialPort::Baud2400);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString reason = port_.errorString();
        port_.clearError();
        return reason;
    }
    return std::nullopt;
}

void SerialProbe::close() {
    waiting_ = false;
    deadline_.stop();
    if (port_.isOpen())
        port_.close();
}

bool SerialProbe::Send(const QByteArray& command) {
    if (waiting_ || !port_.isOpen() || losing_)
        return false;
    port_.clear(QSerialPort::Input);
    port_.readAll();
    const QByteArray frame = command + '\r';
    // The write normally just fills Qt's buffer, so a failure during the actual transmission
    // arrives later through onError.
    if (port_.write(frame) != frame.size()) {
        loseLine(port_.errorString());
        return false;
    }
    return true;
}

bool SerialProbe::ReadReply() {
    if (waiting_ || !port_.isOpen() || losing_)
        return false;
    // This discards the previous reply, so a caller must be done with reply() before it waits
    // again.
    reply_ = SerialReply();
    waiting_ = true;
    deadline_.start();
    return true;
}

void SerialProbe::onReadyRead() {
    const QByteArray chunk = port_.readAll();
    // Characters that come while nothing is awaited are late parts of an earlier reply.
    if (!waiting_ || chunk.isEmpty())
        return;
    const QStringList lines = reply_.addChunk(chunk);
    // Kept in a local because a slot on chunkReceived may call back into this object and change
    // reply_.
    const bool complete = reply_.isComplete();
    if (complete) {
        waiting_ = false;
        deadline_.stop();
    }
    emit chunkReceived(static_cast<int>(chunk.size()), lines);
    if (complete)
        emit replyReceived();
}

void SerialProbe::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    // These codes do not mean that the line is gone, so the port stays open.
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
    case QSerialPort::UnsupportedOperationError:
        return;
    default:
        break;
    }
    // Failures while opening are reported by open() itself.
    if (port_.isOpen())
        loseLine(port_.errorString());
}

void SerialProbe::onDeadline() {
    if (!waiting_)
        return;
    waiting_ = false;
    emit replyFailed(Failure::NoAnswer);
}

void SerialProbe::loseLine(const QString& reason) {
    if (losing_)
        return;
    losing_ = true;
    // The port reports the failure from inside its own notifier, so it is closed once that
    // has returned; until then the repeated reports of a vanished line are ignored.
    QMetaObject::invokeMethod(
        this,
        [this, reason, opening = openings_] {
            if (opening != openings_)
                return; // the port has been opened anew meanwhile
            // Read before close(), which clears the flag; it decides whether a replyFailed
            // precedes portLost.
            const bool wasWaiting = waiting_;
            close();
            losing_ = false;
            if (wasWaiting)
                emit replyFailed(Failure::ConnectionLost);
            emit portLost(reason);
        },
        Qt::QueuedConnection);
}

} // namespace orma
