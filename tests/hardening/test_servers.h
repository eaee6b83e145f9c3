// TCP peers on 127.0.0.1 that stand in for SQL Servers the tests cannot
// have: one that accepts and never answers, one that refuses every login
// (and tells which login it was given), one that stalls the login or every
// query, and a port where nothing listens.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  // The passwords of the logins received so far, as the server read them.
  std::vector<std::string> passwords() const;
  // The ENCRYPTION option of each pre-login received: 0 "available, off",
  // 1 "on", 2 "not supported", 3 "required"; -1 when it was missing.
  std::vector<int> encryptionOptions() const;

 private:
  void serve();
  void answer(int client);

  LocalListener listener_;
  mutable std::mutex mutex_;
  std::vector<std::string> passwords_;
  std::vector<int> encryptionOptions_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Never finishes a reply, either to the pre-login (so the login stalls)
// or, having accepted the login, to each query: it stays silent, or, given
// an interval, sends one byte of an endless reply at each interval, so a
// driver that times out on silence alone waits for ever.
class StallingServer {
 public:
  enum class Stage { Login, Query };
  explicit StallingServer(Stage stage, std::chrono::milliseconds trickle = std::chrono::milliseconds(0));
  ~StallingServer();
  int port() const { return listener_.port(); }

 private:
  void serve();
  void answer(int client);
  void stall(int client);

  LocalListener listener_;
  Stage stage_;
  std::chrono::milliseconds trickle_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connections are refused.
int closedPort();

}  // namespace korvel::testing
