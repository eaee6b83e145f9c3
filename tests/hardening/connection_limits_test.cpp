// Every wait for a database ends with a clear error: servers that accept
// and never answer, that trickle a byte at a time, a FreeTDS data source
// left at its automatic protocol version, an empty Connect Timeout, and a
// locked SQLite file. Timeouts are set to a second or two; a watchdog fails
// the test if a call does not return at all.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>

#include "base/exception.h"
#include "db/alias_connection.h"
#include "db/connection_string_connection.h"
#include "db/driver_locator.h"
#include "db/query.h"
#include "tests/hardening/hardening_host.h"

namespace korvel::testing {
namespace {

using ConnectionLimitsTest = DemoDatabaseTest;

// The error an action ends with. A call that has not returned after a
// minute cannot be stopped, so the test program ends there as a failure.
std::string errorOf(const std::function<void()>& action) {
  auto running = std::async(std::launch::async, [&]() -> std::string {
    try {
      action();
    } catch (const Exception& error) {
      return error.className() + ": " + error.message();
    }
    return "no error";
  });
  if (running.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    std::cerr << "FAILED: a database call has not returned after 60 s\n";
    std::_Exit(EXIT_FAILURE);
  }
  return running.get();
}

std::string freeTdsAlias(const std::string& name, int port, const std::string& more = "") {
  defineAlias(name, "Driver=" + db::odbcDriverFor(db::DriverKind::SqlServer) +
                        "\nServer=127.0.0.1\nPort=" + std::to_string(port) + "\n" + more);
  return name;
}

std::string sqlServerAt(int port, const std::string& timeout = "2") {
  return "Provider=SQLOLEDB.1;Data Source=127.0.0.1," + std::to_string(port) +
         ";User ID=sa;Password=secret;Initial Catalog=Sklad;Connect Timeout=" + timeout;
}

void connectAlias(const std::string& alias) {
  db::AliasConnection connection;
  connection.setAliasName(alias);
  connection.params() = {"USER NAME=sa", "PASSWORD=secret"};
  connection.setLoginTimeoutSeconds(2);
  connection.connect();
}

void openQuery(db::Connection& connection) {
  connection.setQueryTimeoutSeconds(2);
  db::Query query("PrCapQuery", &connection);
  query.setSql({"SELECT 1"});
  query.open();
}

TEST_F(ConnectionLimitsTest, LoginsGiveUpWhateverTheDataSourceSays) {
  const SilentServer silent;
  const struct {
    const char* name;
    std::function<void()> connect;
  } cases[] = {
      // FreeTDS's automatic version falls back to a login without timeout.
      {"FreeTDS source without a version", [&] { connectAlias(freeTdsAlias("TdsAuto", silent.port())); }},
      {"FreeTDS source of the Sybase protocol",
       [&] { connectAlias(freeTdsAlias("TdsSybase", silent.port(), "TDS_Version=5.0")); }},
      // ODBC reads a login timeout of 0 as "wait for ever".
      {"empty Connect Timeout",
       [&] {
         db::ConnectionStringConnection connection;
         connection.setConnectionString(sqlServerAt(silent.port(), ""));
         connection.open();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = errorOf(c.connect);
    EXPECT_TRUE(error.starts_with("EDBEngineError: ") || error.starts_with("EOleException: ")) << error;
  }
}

// FreeTDS's own timeouts count silence: a byte now and then kept a login
// or a query going without end.
TEST_F(ConnectionLimitsTest, ALoginEndsEvenWhenTheServerTrickles) {
  const StallingServer server(StallingServer::Stage::Login, std::chrono::milliseconds(300));
  db::ConnectionStringConnection connection;
  connection.setConnectionString(sqlServerAt(server.port()));
  EXPECT_EQ(errorOf([&] { connection.open(); }), "EOleException: Сервер базы данных не ответил за 2 с");
}

TEST_F(ConnectionLimitsTest, QueriesEndAtTheirTimeoutEvenWhenTheServerTrickles) {
  for (const auto trickle : {std::chrono::milliseconds(0), std::chrono::milliseconds(300)}) {
    SCOPED_TRACE(trickle.count());
    const StallingServer server(StallingServer::Stage::Query, trickle);
    db::ConnectionStringConnection connection;
    connection.setConnectionString(sqlServerAt(server.port()));
    const auto error = errorOf([&] {
      connection.open();
      openQuery(connection);
    });
    EXPECT_EQ(error, "EOleException: Превышено время ожидания ответа базы данных (2 с)");
  }
}

// Another program holds the file's write lock; the driver of the data
// source would wait 100 s for it, and did so twice.
TEST_F(ConnectionLimitsTest, ALockedDatabaseIsWaitedForNoLongerThanTheTimeout) {
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  defineAlias("LockedSqlite", "Driver=SQLite3\nDatabase=" + database.string() + "\nTimeout=100000");
  const auto error = errorOf([] {
    db::AliasConnection connection;
    connection.setAliasName("LockedSqlite");
    connection.setLoginTimeoutSeconds(1);
    connection.setQueryTimeoutSeconds(2);
    connection.connect();
    db::Query query("PrCapQuery", &connection);
    query.setSql({"SELECT count(*) FROM PrintString"});
    query.open();
  });
  EXPECT_TRUE(error.starts_with("EDBEngineError: ")) << error;
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
}

}  // namespace
}  // namespace korvel::testing
