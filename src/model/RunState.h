#pragma once

namespace orma {

// Where a measuring mode's data stands in its life.
enum class RunState {
    Idle,      // nothing measured or opened
    Running,   // measuring
    Finished,  // measured, stopped or at its end, not saved
    Saved,     // measured here and saved
    Opened,    // read from a file
    Recovered, // read back from the buffer files after a crash, not saved
};

} // namespace orma
