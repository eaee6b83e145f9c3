// TCP peers on 127.0.0.1 that stand in for SQL Servers the tests cannot
// have: one that accepts and never answers, one that refuses every login,
// and a port where nothing listens.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace korvel::testing {

// A listening socket on 127.0.0.1 on a free port, closed with the object.
class LocalListener {
 public:
  LocalListener();
  ~LocalListener();
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;
  int socket() const { return socket_; }
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// Takes connections and never answers: the kernel completes the
// handshakes, nobody ever reads or writes.
class SilentServer {
 public:
  int port() const { return listener_.port(); }

 private:
  LocalListener listener_;
};

// Speaks just enough TDS 7.4 to refuse each login the way SQL Server does:
// a pre-login answer without encryption, then error 18456 with the
// message below.
class LoginRefusingServer {
 public:
  static constexpr const char* message = "Login failed for user 'sa'.";

  LoginRefusingServer();
  ~LoginRefusingServer();
  int port() const { return listener_.port(); }

 private:
  void serve();
  void answer(int client);

  LocalListener listener_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connections are refused.
int closedPort();

}  // namespace korvel::testing
