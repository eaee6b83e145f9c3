// Both connections against the real driver manager and SQLite3 ODBC driver:
// what opens, what fails and with which error, and that nothing is written.
#include <gtest/gtest.h>

#include "base/exception.h"
#include "db/alias_connection.h"
#include "db/connection_string_connection.h"
#include "db/query.h"
#include "odbc_test_sources.h"

namespace korvel::db {
namespace {

// Each test's body is framed by a byte snapshot of the demo database file, taken in SetUp and
// compared in TearDown, so every test also proves that nothing it did changed that file.
class Connections : public ::testing::Test {
 protected:
  void SetUp() override {
    // Called first, before the demo file is read or any connection is made; its return value is
    // not used here.
    test::odbcTestFolder();
    demoBefore_ = test::fileBytes(KORVEL_DEMO_DB);
    // A fatal check: with an empty snapshot TearDown would have nothing useful to compare against,
    // so the test stops here instead.
    ASSERT_FALSE(demoBefore_.empty());
  }
  void TearDown() override {
    // Whole contents are compared, so even a write that leaves the file size unchanged fails the
    // test; this runs after the body, even when a fatal assertion ended it early.
    EXPECT_TRUE(test::fileBytes(KORVEL_DEMO_DB) == demoBefore_) << "demo database changed";
  }

  // The folder holding the demo database, given to ConnectionStringConnection; the second test
  // opens the database through it by bare file name.
  static std::filesystem::path demoFolder() { return std::filesystem::path(KORVEL_DEMO_DB).parent_path(); }

  // Runs the action and returns the message of an exception of type Error; exceptions of other
  // types pass through to the test. If nothing is thrown, it records a non-fatal failure and
  // returns an empty string, so the callers' checks that a text is present fail as well.
  template <typename Error, typename Action>
  static std::string failure(Action action) {
    try {
      action();
    } catch (const Error& e) {
      return e.what();
    }
    ADD_FAILURE() << "no error of the expected kind";
    return "";
  }

  std::string demoBefore_;
};

TEST_F(Connections, AliasConnectsToTheDataSource) {
  AliasConnection mdb;
  EXPECT_EQ(mdb.databaseName(), "mdb");
  mdb.setAliasName("KorvelDemo");
  // Slots 0 and 1 are written by index, which relies on a fresh connection's params() already
  // holding at least two entries.
  mdb.params()[0] = "USER NAME=sklad";
  mdb.params()[1] = "PASSWORD=Sekret123";
  mdb.connect();
  EXPECT_TRUE(mdb.connected());
  EXPECT_EQ(mdb.serverKind(), ServerKind::Sqlite);
  mdb.disconnect();
  EXPECT_FALSE(mdb.connected());
}

TEST_F(Connections, ConnectionStringOpensTheFileBesideTheHost) {
  ConnectionStringConnection connection(demoFolder());
  // Before any connection string is set, provider() already reads this value.
  EXPECT_EQ(connection.provider(), "SQLOLEDB.1");
  // Only the file name is given; open() finds the file because the connection was built with the
  // demo folder.
  connection.setConnectionString("Provider=SQLite;Data Source=" +
                                 std::filesystem::path(KORVEL_DEMO_DB).filename().string());
  connection.open();
  EXPECT_EQ(connection.serverKind(), ServerKind::Sqlite);
  connection.close();
  EXPECT_FALSE(connection.connected());
}

TEST_F(Connections, AliasFailuresAreDatabaseEngineErrors) {
  AliasConnection mdb;
  mdb.params() = {"USER NAME=sa", "PASSWORD=Sekret123"};
  mdb.setAliasName("NoSuchAlias");
  // The password goes in through params() and must not come back in the engine error's text, while
  // the driver manager's own wording must.
  const auto unknown = failure<EDBEngineError>([&] { mdb.connect(); });
  EXPECT_NE(unknown.find("Data source name not found"), std::string::npos) << unknown;
  EXPECT_EQ(unknown.find("Sekret123"), std::string::npos);
  mdb.setAliasName("");
  // An empty alias name is also an engine error, and its message mentions the alias.
  EXPECT_NE(failure<EDBEngineError>([&] { mdb.connect(); }).find("alias"), std::string::npos);
  mdb.setAliasName("KorvelBroken");
  // This data source's file is rejected by SQLite; after that failure the connection stays closed.
  EXPECT_NE(failure<EDBEngineError>([&] { mdb.connect(); }).find("not a database"), std::string::npos);
  EXPECT_FALSE(mdb.connected());
  mdb.setAliasName("KorvelMissing");
  // For this alias, only a non-empty message is required, not any particular wording.
  EXPECT_FALSE(failure<EDBEngineError>([&] { mdb.connect(); }).empty());
}

TEST_F(Connections, ConnectionStringFailuresAreOleErrors) {
  struct Case {
    std::string connectionString;
    std::string message;
  };
  // Whitespace alone counts as empty. An unknown provider, a missing Data Source key, a file that
  // is not found, a file that is not a database and an unknown data source name each give their
  // own message; the last row shows that another provider name also demands Data Source.
  const Case cases[] = {
      {"", "The connection string is empty"},
      {"   ", "The connection string is empty"},
      {"Provider=Foo.Bar;Data Source=x", "Provider cannot be found"},
      {"Provider=SQLite", "'Data Source' is missing"},
      {"Provider=SQLite;Data Source=missing.db", "Database file not found: "},
      {"Provider=SQLite;Data Source=" + (test::odbcTestFolder() / "not-a-database.db").string(),
       "not a database"},
      {"Provider=MSDASQL;Data Source=NoSuchDsn", "Data source name not found"},
      {"Provider=SQLOLEDB.1;Initial Catalog=x", "'Data Source' is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connectionString);
    // Each row gets a fresh connection, so no state from an earlier failure carries over.
    ConnectionStringConnection connection(demoFolder());
    connection.setConnectionString(c.connectionString);
    const auto message = failure<EOleException>([&] { connection.open(); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // Whatever the reason for the failure, the connection stays closed.
    EXPECT_FALSE(connection.connected());
  }
}

// Messages are the driver's own words, never masked: masking a short
// password garbled them and still showed a password equal to the user name.
TEST_F(Connections, MessagesAreNeitherMaskedNorShowAPassword) {
  AliasConnection mdb;
  mdb.setAliasName("KorvelBroken");
  // User name and password are equal and one letter long.
  mdb.params() = {"USER NAME=a", "PASSWORD=a"};
  const auto alias = failure<EDBEngineError>([&] { mdb.connect(); });
  EXPECT_NE(alias.find("file is not a database"), std::string::npos) << alias;
  ConnectionStringConnection ole(demoFolder());
  // With no ';' before it, the password text runs on inside the Data Source value; the file is
  // then reported missing, but the message must not repeat the password.
  ole.setConnectionString("Provider=SQLite;Data Source=missing.db Password=secret123");
  const auto glued = failure<EOleException>([&] { ole.open(); });
  EXPECT_NE(glued.find("Database file not found"), std::string::npos) << glued;
  EXPECT_EQ(glued.find("secret123"), std::string::npos) << glued;
}

TEST_F(Connections, NothingCanBeWritten) {
  AliasConnection mdb;
  mdb.setAliasName("KorvelDemo");
  mdb.connect();
  ConnectionStringConnection ole(demoFolder());
  ole.setConnectionString("Provider=SQLite;Data Source=" + std::string(KORVEL_DEMO_DB));
  ole.open();
  // Both kinds are used through the Connection pointer that Query takes, so both go through the
  // same Query path.
  for (Connection* connection : std::initializer_list<Connection*>{&mdb, &ole}) {
    for (const char* sql : {"DELETE FROM tbObl", "CREATE TABLE x (a INTEGER)"}) {
      Query query("WriteQuery", connection);
      query.setSql({sql});
      // A deletion and a table creation must each fail at open() with EDatabaseError or a type
      // derived from it; TearDown then confirms that the file bytes are unchanged.
      EXPECT_THROW(query.open(), EDatabaseError) << sql;
    }
  }
}

}  // namespace
}  // namespace korvel::db
