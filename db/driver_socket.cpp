// Finding and cutting off a driver's TCP socket.
#include "db/driver_socket.h"

#include <netinet/in.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace korvel::db {

// Both Ends start zero-filled through their member initializers, so bytes past what getsockname
// and getpeername wrote stay zero and a bytewise compare matches equal addresses.
bool DriverSocket::Ends::operator==(const Ends& other) const {
  return std::memcmp(&local, &other.local, sizeof local) == 0 &&
         std::memcmp(&peer, &other.peer, sizeof peer) == 0;
}

// A connected TCP socket's two addresses; false for anything else.
bool DriverSocket::endsOf(int fd, Ends& ends) {
  struct stat status {};
  // The descriptors under /proc include files and pipes; only sockets pass this check.
  if (fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode)) return false;
  int type = 0;
  socklen_t length = sizeof type;
  // Datagram sockets are rejected here.
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) return false;
  socklen_t localLength = sizeof ends.local, peerLength = sizeof ends.peer;
  // getpeername fails on a socket that is not connected, which drops unconnected ones.
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&ends.local), &localLength) != 0 ||
      getpeername(fd, reinterpret_cast<sockaddr*>(&ends.peer), &peerLength) != 0)
    return false;
  // Unix-domain stream sockets are left out.
  return ends.local.ss_family == AF_INET || ends.local.ss_family == AF_INET6;
}

namespace {

int listeningPort(int fd) {
  int listening = 0;
  socklen_t length = sizeof listening;
  sockaddr_storage local{};
  socklen_t localLength = sizeof local;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
    return -1;
  if (local.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
  if (local.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port);
  return -1;
}

// This is only called with ends accepted by endsOf, which are IPv4 or IPv6, so anything that is
// not AF_INET is IPv6.
int localPort(const sockaddr_storage& local) {
  if (local.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
  return ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port);
}

}  // namespace

// Connections the process accepted on a listener of its own are left out:
// a driver's connections are outgoing.
std::vector<int> DriverSocket::openTcpSockets() {
  std::vector<std::pair<int, Ends>> connected;
  std::vector<int> listeningPorts;
  std::error_code error;
  // A listing error ends the scan with whatever has been gathered so far.
  for (std::filesystem::directory_iterator entry("/proc/self/fd", error), end; !error && entry != end;
       entry.increment(error)) {
    int fd = -1;
    try {
      // Entry names that are not numbers are skipped.
      fd = std::stoi(entry->path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    Ends ends;
    if (endsOf(fd, ends))
      connected.emplace_back(fd, ends);
    else if (const int port = listeningPort(fd); port >= 0)
      listeningPorts.push_back(port);
  }
  std::vector<int> sockets;
  // A socket whose local port is one of this process's listening ports was accepted, not opened
  // outward: with a listener on 8080, accepted sockets have local port 8080.
  for (const auto& [fd, ends] : connected)
    if (std::find(listeningPorts.begin(), listeningPorts.end(), localPort(ends.local)) ==
        listeningPorts.end())
      sockets.push_back(fd);
  // The result is sorted so openedSince can binary_search a snapshot taken by an earlier call.
  std::sort(sockets.begin(), sockets.end());
  return sockets;
}

DriverSocket DriverSocket::openedSince(const std::vector<int>& before) {
  DriverSocket found;
  int count = 0;
  for (int fd : openTcpSockets()) {
    if (std::binary_search(before.begin(), before.end(), fd)) continue;
    // A second new socket makes the result ambiguous, so an empty DriverSocket (fd_ -1) is
    // returned.
    if (++count > 1) return DriverSocket();
    found.fd_ = fd;
    // The addresses are recorded so cutOff can tell whether the descriptor still holds the same
    // connection.
    endsOf(fd, found.ends_);
  }
  return found;
}

void DriverSocket::cutOff() const {
  Ends now;
  // shutdown is used rather than close, so the descriptor stays the driver's; if its number now
  // belongs to a different connection, the ends differ and nothing is done.
  if (fd_ >= 0 && endsOf(fd_, now) && now == ends_) shutdown(fd_, SHUT_RDWR);
}

}  // namespace korvel::db
