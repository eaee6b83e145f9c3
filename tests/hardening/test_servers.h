// TCP peers on 127.0.0.1 that stand in for SQL Servers the tests cannot
// have: one that accepts and never answers, one that refuses every login,
// and a port where nothing listens.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace korvel::testing {

// Takes connections and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// Speaks just enough TDS 7.4 to refuse each login the way SQL Server does:
// a pre-login answer without encryption, then error 18456 with the
// message below.
class LoginRefusingServer {
 public:
  static constexpr const char* message = "Login failed for user 'sa'.";

  LoginRefusingServer();
  ~LoginRefusingServer();
  LoginRefusingServer(const LoginRefusingServer&) = delete;
  LoginRefusingServer& operator=(const LoginRefusingServer&) = delete;
  int port() const { return port_; }

 private:
  void serve();
  void answer(int client);

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connections are refused.
int closedPort();

}  // namespace korvel::testing
