/*
 * Hands out the session's own probe link by reference.
 */
#include "base/MainFrame.h"

#include "base/MeasurementSession.h"

namespace orma {

DurIraLink& MainFrame::probe() {
    return session().link();
}

} // namespace orma
