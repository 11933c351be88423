#include "probe/HidapiTransport.h"

#include <QByteArray>
#include <algorithm>

namespace orma {

namespace {

// Input reports of the unit are 8 bytes; the larger buffer keeps a longer report from being cut
// somewhere we cannot see.
constexpr std::size_t ReadBufferSize = 64;
// Bounds the drain when a faulty unit keeps sending.
constexpr int MaxDrainedReports = 64;

} // namespace

HidapiTransport::HidapiTransport(HidDeviceIds ids, int readTimeoutMs, HidApi& api)
    : api_(api), ids_(std::move(ids)), readTimeoutMs_(std::max(1, readTimeoutMs)) {}

LangText HidapiTransport::initLibrary() {
    if (api_.libraryReady)
        return {};
    if (api_.init() != 0)
        return LangText(360, QStringLiteral("USB HID access could not be started: %1"),
                        {api_.error(nullptr)});
    api_.libraryReady = true;
    return {};
}

void HidapiTransport::exitLibrary() {
    if (api_.libraryReady && api_.openDevices == 0) {
        api_.exit();
        api_.libraryReady = false;
    }
}

HidapiTransport::~HidapiTransport() {
    close();
}

LangText HidapiTransport::notFoundText(const HidDeviceIds& ids) {
    return LangText(361,
                    QStringLiteral("DUR-Ira (USB %1) not found. Check that it is plugged in; "
                                   "other ids can be set in %2."),
                    {ids.text(), QString(QLatin1String(HidDeviceSettings::FileName))});
}

bool HidapiTransport::isOpen() const {
    return device_ != nullptr;
}

bool HidapiTransport::open() {
    if (device_)
        return true;
    shutdownPending_ = false;
    if (const LangText error = initLibrary(); !error.isEmpty()) {
        lastError_ = error;
        return false;
    }
    const std::vector<HidApi::DeviceInfo> found = api_.enumerate(ids_.vendorId, ids_.productId);
    if (found.empty()) {
        lastError_ = notFoundText(ids_);
        return false;
    }
    // Several of ours mean several units or interfaces; the first one is as good as any. A
    // board that only shares the ids is never written to.
    const auto unit = std::find_if(found.begin(), found.end(),
                                   [this](const auto& d) { return ids_.isUnit(d.product); });
    if (unit == found.end()) {
        lastError_ = LangText(
            691,
            QStringLiteral("Found a HID device with the same ids (USB %1) that "
                           "is not a DUR-Ira: \"%2\". It is left alone; the "
                           "DUR-Ira's product name is set in %3."),
            {ids_.text(), found.front().product, QString::fromLatin1(HidDeviceSettings::FileName)});
        return false;
    }
    const QByteArray path = unit->path;
    device_ = api_.openPath(path);
    if (!device_) {
        lastError_ = LangText(362,
                              QStringLiteral("DUR-Ira (USB %1) found at %2 but it cannot be "
                                             "opened: %3. On Linux the udev rule "
                                             "70-orma-durira.rules gives access."),
                              {ids_.text(), QString::fromLocal8Bit(path), api_.error(nullptr)});
        return false;
    }
    ++api_.openDevices;
    lastError_ = {};
    return true;
}

void HidapiTransport::close() {
    if (device_) {
        api_.close(device_);
        device_ = nullptr;
        --api_.openDevices;
    }
    if (shutdownPending_)
        exitLibrary();
}

void HidapiTransport::shutdown() {
    // The main window shuts down first and closes afterwards; hid_exit must wait for the close.
    shutdownPending_ = true;
    if (!device_)
        exitLibrary();
}

void HidapiTransport::lose(bool reading) {
    const QStringList values{ids_.text(), api_.error(device_)};
    lastError_ = reading ? LangText(363,
                                    QStringLiteral("DUR-Ira (USB %1): reading failed (%2); the "
                                                   "unit is taken as unplugged"),
                                    {values[0], values[1]})
                         : LangText(364,
                                    QStringLiteral("DUR-Ira (USB %1): writing failed (%2); the "
                                                   "unit is taken as unplugged"),
                                    {values[0], values[1]});
    close();
}

bool HidapiTransport::writeReport(const Report& report) {
    if (!device_) {
        lastError_ = LangText(365, QStringLiteral("DUR-Ira (USB %1) is not open"), {ids_.text()});
        return false;
    }
    // A reply that came too late for an earlier command must not pass as the answer to this one.
    unsigned char scrap[ReadBufferSize];
    for (int i = 0; i < MaxDrainedReports; ++i) {
        const int n = api_.readTimeout(device_, scrap, sizeof scrap, 0);
        if (n == 0)
            break;
        if (n < 0) {
            lose(true);
            return false;
        }
    }
    unsigned char out[1 + std::tuple_size_v<Report>];
    out[0] = 0; // the unit has no numbered reports
    std::copy(report.begin(), report.end(), out + 1);
    // Windows pads the write to the report length and returns that, so any positive count is a
    // complete report.
    const int written = api_.write(device_, out, sizeof out);
    if (written < 0) {
        lose(false);
        return false;
    }
    if (written == 0) {
        lastError_ = LangText(366, QStringLiteral("DUR-Ira (USB %1) took no data"), {ids_.text()});
        return false;
    }
    return true;
}

std::optional<HidTransport::Report> HidapiTransport::readReport() {
    if (!device_) {
        lastError_ = LangText(365, QStringLiteral("DUR-Ira (USB %1) is not open"), {ids_.text()});
        return std::nullopt;
    }
    unsigned char in[ReadBufferSize];
    const int n = api_.readTimeout(device_, in, sizeof in, readTimeoutMs_);
    if (n < 0) {
        lose(true);
        return std::nullopt;
    }
    if (n == 0) {
        lastError_ = LangText(367, QStringLiteral("DUR-Ira (USB %1): no reply within %2 ms"),
                              {ids_.text(), QString::number(readTimeoutMs_)});
        return std::nullopt;
    }
    // A short report is completed with zeros, as a report of the full length would carry them.
    Report reply{};
    std::copy_n(in, std::min<std::size_t>(static_cast<std::size_t>(n), reply.size()),
                reply.begin());
    return reply;
}

LangText HidapiTransport::lastError() const {
    return lastError_;
}

} // namespace orma
