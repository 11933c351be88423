#pragma once

namespace orma {

// Seconds of a recording that hold no reading of their own but the last usable value repeated
// (the probe failed, or no tick came): samples `first` to `last`, both included.
struct FilledSpan {
    int first = 0;
    int last = 0;
    int seconds() const { return last - first + 1; }
    bool operator==(const FilledSpan&) const = default;
};

} // namespace orma
