// Opening and closing ODBC connections, server detection and errors.
#include "db/connection.h"

#include <limits>

#include "base/exception.h"
#include "base/system_text.h"
#include "db/driver_socket.h"
#include "db/odbc_handle.h"
#include "db/statement.h"
#include "db/watchdog.h"

namespace korvel::db {

struct Connection::Handles {
  odbc::Handle environment;
  odbc::Handle connection;
  DriverSocket socket;
};

Connection::Connection(ErrorKind errorKind) : errorKind_(errorKind) {}

Connection::~Connection() = default;

bool Connection::connected() const { return handles_ != nullptr; }

void Connection::cutOff() const {
  if (handles_) handles_->socket.cutOff();
}

const odbc::Handle& Connection::odbcConnection() const {
  if (!handles_) fail("Database is not connected");
  return handles_->connection;
}

void Connection::fail(const std::string& message) const {
  if (errorKind_ == ErrorKind::OleDb) throw EOleException(message);
  throw EDBEngineError(message);
}

namespace {

ServerKind serverKindOf(const odbc::Handle& connection) {
  SQLCHAR name[256] = {};
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(connection.get(), SQL_DBMS_NAME, name, sizeof name, &length)))
    return ServerKind::Other;
  const std::string dbms(reinterpret_cast<const char*>(name));
  if (dbms.find("SQLite") != std::string::npos) return ServerKind::Sqlite;
  if (dbms.find("SQL Server") != std::string::npos) return ServerKind::SqlServer;
  return ServerKind::Other;
}

}  // namespace

void Connection::openOdbc(const std::string& connectionString, int loginTimeoutSeconds) {
  closeOdbc();
  // A closing ';' ends the last value for every parser: FreeTDS keeps the
  // closing brace of a braced value that ends the string.
  std::string text = utf8ToSystemText(connectionString);
  if (!text.empty() && text.back() != ';') text += ';';
  // The driver manager takes the length as a 16-bit number.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<SQLSMALLINT>::max()))
    fail("Строка подключения ODBC слишком длинная");
  auto handles = std::make_unique<Handles>();
  if (!handles->environment.allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE))
    fail("Cannot initialise the ODBC driver manager");
  SQLSetEnvAttr(handles->environment.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                0);
  if (!handles->connection.allocate(SQL_HANDLE_DBC, handles->environment.get()))
    fail(odbc::diagnostics(handles->environment));
  SQLHDBC dbc = handles->connection.get();
  // Both are requests: a driver without them still connects.
  SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
  SQLSetConnectAttr(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQLULEN{SQL_MODE_READ_ONLY}), 0);

  SQLCHAR completed[1024];
  SQLSMALLINT completedLength = 0;
  const auto socketsBefore = DriverSocket::openTcpSockets();
  SQLRETURN rc = SQL_ERROR;
  bool overran = false;
  {
    // FreeTDS's login timeout counts silence only: a server trickling its
    // answers is cut off at the socket when the time is up.
    const Watchdog watchdog({{std::chrono::seconds(loginTimeoutSeconds),
                              [&socketsBefore] { DriverSocket::openedSince(socketsBefore).cutOff(); }}});
    rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                          static_cast<SQLSMALLINT>(text.size()), completed, sizeof completed,
                          &completedLength, SQL_DRIVER_NOPROMPT);
    overran = watchdog.fired();
  }
  // A login that succeeded just as it was cut off is given up too.
  if (overran) fail("Сервер базы данных не ответил за " + std::to_string(loginTimeoutSeconds) + " с");
  if (!SQL_SUCCEEDED(rc)) {
    std::string message = odbc::diagnostics(handles->connection);
    // Not connected: the handle must not be disconnected on release.
    fail(message.empty() ? "Cannot connect to the database" : message);
  }
  handles->socket = DriverSocket::openedSince(socketsBefore);
  serverKind_ = serverKindOf(handles->connection);
  handles_ = std::move(handles);
  if (serverKind_ == ServerKind::Sqlite) prepareSqlite();
}

// SQLite opens any file lazily; reading its catalogue now turns a file that
// is not a database into a connection error instead of a failure of the
// first query. The driver ignores the read-only access mode, so the
// connection is also made read-only with SQLite's own setting.
void Connection::prepareSqlite() {
  try {
    runStatement(*this, "PRAGMA query_only = 1", {});
    runStatement(*this, "SELECT count(*) FROM sqlite_master", {});
  } catch (const EDatabaseError&) {
    closeOdbc();
    throw;
  }
}

void Connection::closeOdbc() { handles_.reset(); }

}  // namespace korvel::db
