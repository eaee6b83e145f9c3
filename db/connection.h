// A database connection over ODBC, the common part of the two kinds the
// waybill form uses (by alias, by connection string). Connections are
// opened read-only where the driver allows it, with login and query
// timeouts, and raise their own kind of error with the driver's text. No
// message is built from a connection string, so none holds a password.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "db/sql_dialect.h"

namespace korvel::db {

namespace odbc {
class Handle;
}

class Connection {
 public:
  virtual ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool connected() const;
  // The kind of server, from the driver (valid while connected).
  ServerKind serverKind() const { return serverKind_; }

  // Raises this connection's kind of error (EDBEngineError or
  // EOleException) with the message.
  [[noreturn]] void fail(const std::string& message) const;

  // For the queries of this layer.
  const odbc::Handle& odbcConnection() const;
  // Breaks the network connection under a call that overran its time and
  // that the driver would not end; the connection is then of no more use.
  // Safe from another thread while the call runs.
  void cutOff() const;

  static constexpr int defaultLoginTimeoutSeconds = 15;
  // How long before its time a call is cancelled through the driver, which
  // may end it more gently than cutting the connection off at the time.
  static constexpr std::chrono::milliseconds cancelAhead{1000};
  static constexpr int defaultQueryTimeoutSeconds = 30;
  // The longest a statement may run, reading its result included.
  int queryTimeoutSeconds() const { return queryTimeoutSeconds_; }
  void setQueryTimeoutSeconds(int seconds) { queryTimeoutSeconds_ = seconds; }

 protected:
  enum class ErrorKind { DatabaseEngine, OleDb };
  explicit Connection(ErrorKind errorKind);

  // Connects with an ODBC connection string.
  void openOdbc(const std::string& connectionString, int loginTimeoutSeconds);
  void closeOdbc();

 private:
  struct Handles;
  void prepareSqlite();

  ErrorKind errorKind_;
  int queryTimeoutSeconds_ = defaultQueryTimeoutSeconds;
  ServerKind serverKind_ = ServerKind::Other;
  std::unique_ptr<Handles> handles_;
};

}  // namespace korvel::db
