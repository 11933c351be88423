/*
 * Keeps one shared GridSession, created when instance() is first called.
 */
#include "GridSession.h"

namespace orma {

GridSession& GridSession::instance() {
    static GridSession session;
    return session;
}

} // namespace orma
