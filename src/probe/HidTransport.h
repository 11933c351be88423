#pragma once

#include "common/LangText.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace orma {

// The USB HID interface unit as the probe protocol sees it: one 8-byte report out, one 8-byte
// report back. Implemented over hidapi for the real unit and by a simulation for --simulate.
class HidTransport {
public:
    using Report = std::array<std::uint8_t, 8>;

    virtual ~HidTransport() = default;

    virtual bool isOpen() const = 0;
    // On failure lastError() says why in words a user can act on.
    virtual bool open() = 0;
    virtual void close() = 0;
    // The last call before the program ends; releases whatever the backend holds globally.
    virtual void shutdown() = 0;
    virtual bool writeReport(const Report& report) = 0;
    // Empty on a time-out or when the unit is gone.
    virtual std::optional<Report> readReport() = 0;
    virtual LangText lastError() const = 0;
};

} // namespace orma
