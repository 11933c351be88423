#pragma once

#include "probe/HidTransport.h"

#include <optional>
#include <string_view>

// The command reports the DUR-Ira understands. Unused bytes are blanks.
namespace orma::DurIraReports {

using Report = HidTransport::Report;

constexpr Report make(std::string_view command) {
    Report r{0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    for (std::size_t i = 0; i < command.size() && i < r.size(); ++i)
        r[i] = static_cast<std::uint8_t>(command[i]);
    return r;
}

inline constexpr int AxisCount = 3;
inline constexpr int RangeCount = 3;
inline constexpr int FilterCount = 4;

// Measuring commands end in CR.
inline constexpr std::array<Report, AxisCount> read{make("MMX\r"), make("MMY\r"), make("MMZ\r")};
// Indexed like the range list: "20000 nT", "  2000 nT", "   200 nT".
inline constexpr std::array<Report, RangeCount> range{make("MV1\r"), make("MV2\r"), make("MV3\r")};
// Indexed like the filter list: "f < 30 Hz", "f < 70 Hz", "f > 2 kHz", "Breitband".
inline constexpr std::array<Report, FilterCount> filter{make("MF16\r"), make("MF50\r"),
                                                        make("MFH\r"), make("MFA\r")};

// The connection test sends its commands without CR; the unit answers them all the same.
inline constexpr Report testRange = make("MV3");
inline constexpr Report testFilter = make("MFA");
inline constexpr std::array<Report, AxisCount> testRead{make("MMX"), make("MMY"), make("MMZ")};

inline std::optional<Report> rangeAt(int index) {
    if (index < 0 || index >= RangeCount)
        return std::nullopt;
    return range[static_cast<std::size_t>(index)];
}

inline std::optional<Report> filterAt(int index) {
    if (index < 0 || index >= FilterCount)
        return std::nullopt;
    return filter[static_cast<std::size_t>(index)];
}

} // namespace orma::DurIraReports
