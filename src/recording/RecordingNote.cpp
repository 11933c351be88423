/*
 * Hands out one shared note, built on the first call.
 */
#include "RecordingNote.h"

namespace orma {

RecordingNote& RecordingNote::current() {
    static RecordingNote note;
    return note;
}

} // namespace orma
