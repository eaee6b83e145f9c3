// Internal to the database layer: the TCP socket a network driver opened
// while connecting. A call that overruns its deadline is cut off there when
// the driver itself keeps waiting for a server that trickles bytes, its own
// timeouts counting silence only. Found on Linux; elsewhere nothing is found
// and the driver's timeouts alone apply.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <vector>

namespace korvel::db {

class DriverSocket {
 public:
  // The TCP sockets of the process now.
  static std::vector<int> openTcpSockets();
  // The one TCP socket opened since `before`; none when there are several
  // (another thread of the host connected meanwhile) or none at all.
  static DriverSocket openedSince(const std::vector<int>& before);

  // Shuts the socket down, if it is still the one found: the driver's
  // waiting read returns and the driver gives the connection up.
  void cutOff() const;

 private:
  struct Ends {
    sockaddr_storage local{}, peer{};
    bool operator==(const Ends& other) const;
  };
  static bool endsOf(int fd, Ends& ends);

  int fd_ = -1;
  Ends ends_;
};

}  // namespace korvel::db
