#pragma once

#include <array>

namespace orma {

// The grid state that outlives the grid window for the whole run: the random walk of the
// simulated readings and the map's quantity. Zero at program start.
struct GridSession {
    std::array<float, 3> DemoWalk{};
    float DemoCounter = 0.0f;
    short ComponentIndex = 0; // 0 resultant, 1 x, 2 y, 3 z

    // The one instance of the run.
    static GridSession& instance();
};

} // namespace orma
