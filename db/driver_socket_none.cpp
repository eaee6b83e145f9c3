// Where a driver's socket cannot be found (no /proc): none is, and a call
// that overruns its deadline is left to the driver's own timeouts.
#include "db/driver_socket.h"

namespace korvel::db {

std::vector<int> DriverSocket::openTcpSockets() { return {}; }

DriverSocket DriverSocket::openedSince(const std::vector<int>&) { return DriverSocket(); }

void DriverSocket::cutOff() const {}

}  // namespace korvel::db
