#pragma once

namespace orma {

// Window places and sizes are designed in twips; 15 twips are one pixel at 96 dpi and Qt's
// high-DPI scaling does the rest.
constexpr int tw(int twips) {
    return (twips + 7) / 15;
}

} // namespace orma
