/*
 * Plays a serial device on the master side of a pseudo-terminal. A notifier calls readMaster,
 * which cuts the incoming bytes into commands at each CR, announces them and schedules the
 * scripted reply chunks on timers. All of it needs a running event loop.
 */
#include "SimulatedSerialProbe.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace orma::test {

SimulatedSerialProbe::SimulatedSerialProbe(QObject* parent) : QObject(parent) {
    // Non-blocking, so a read with nothing waiting returns EAGAIN instead of stalling the test's
    // thread.
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    const char* name = nullptr;
    // The slave side can be opened only once it is granted and unlocked. On failure master_ stays
    // -1, which isOpen reports.
    if (grantpt(fd) != 0 || unlockpt(fd) != 0 || (name = ptsname(fd)) == nullptr) {
        ::close(fd);
        return;
    }
    master_ = fd;
    slavePath_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SimulatedSerialProbe::readMaster);
}

SimulatedSerialProbe::~SimulatedSerialProbe() {
    closeMaster();
}

SimulatedSerialProbe::LineSettings SimulatedSerialProbe::lineSettings() const {
    LineSettings s;
    termios t{};
    if (master_ < 0 || tcgetattr(master_, &t) != 0)
        return s;
    switch (cfgetospeed(&t)) {
    case B1200:
        s.baud = 1200;
        break;
    case B2400:
        s.baud = 2400;
        break;
    case B9600:
        s.baud = 9600;
        break;
    // -1 marks a speed not listed here; 0 means the settings could not be read.
    default:
        s.baud = -1;
        break;
    }
    switch (t.c_cflag & CSIZE) {
    case CS5:
        s.dataBits = 5;
        break;
    case CS6:
        s.dataBits = 6;
        break;
    case CS7:
        s.dataBits = 7;
        break;
    default:
        s.dataBits = 8;
        break;
    }
    s.parity = (t.c_cflag & PARENB) != 0;
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    return s;
}

void SimulatedSerialProbe::setReply(const QByteArray& command, const QByteArrayList& chunks) {
    replies_.insert(command, chunks);
}

void SimulatedSerialProbe::write(const QByteArray& bytes) {
    if (master_ >= 0)
        (void)!::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void SimulatedSerialProbe::closeMaster() {
    if (master_ < 0)
        return;
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete notifier_;
    notifier_ = nullptr;
    ::close(master_);
    master_ = -1;
}

void SimulatedSerialProbe::readMaster() {
    char buf[256];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) {
        if (n < 0 && errno == EAGAIN)
            return;
        // No slave side open (the port is closed): look again a little later rather than spin.
        notifier_->setEnabled(false);
        // closeMaster may run within these 20 ms, hence the test for null.
        QTimer::singleShot(20, this, [this] {
            if (notifier_)
                notifier_->setEnabled(true);
        });
        return;
    }
    received.append(buf, n);
    pending_.append(buf, n);
    qsizetype cr;
    // One read may hold several commands or part of one: "AB\rCD" yields AB and leaves CD in
    // pending_ for the next read.
    while ((cr = pending_.indexOf('\r')) >= 0) {
        const QByteArray command = pending_.left(cr);
        pending_.remove(0, cr + 1);
        commands.append(command);
        emit commandReceived(command);
        const QByteArrayList chunks = replies_.value(command);
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            // With a gap of 20 ms, three chunks leave at 20, 40 and 60 ms; those due after
            // closeMaster are dropped by write.
            const auto delay = gap_ * (i + 1);
            QTimer::singleShot(delay, this, [this, chunk = chunks[i]] { write(chunk); });
        }
    }
}

} // namespace orma::test
