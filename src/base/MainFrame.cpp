#include "MainFrame.h"

#include "MeasurementSession.h"

namespace orma {

DurIraLink& MainFrame::probe() {
    return session().link();
}

} // namespace orma
