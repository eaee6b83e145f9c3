// The host database is never written: both connections refuse writes, and
// a whole waybill run leaves the database file byte for byte as it was.
#include <fstream>
#include <iterator>

#include <sqlite3.h>

#include "base/exception.h"
#include "db/alias_connection.h"
#include "db/connection_string_connection.h"
#include "db/query.h"
#include "tests/hardening/hardening_host.h"

namespace korvel::testing {
namespace {

using ReadOnlyTest = DemoDatabaseTest;

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* const writes[] = {
    "UPDATE tbDocPrint SET NumDoc = 1",
    "DELETE FROM PrintString",
    "CREATE TABLE Intruder (x INTEGER)",
};

TEST_F(ReadOnlyTest, TheConnectionStringConnectionRefusesWrites) {
  const std::string before = contents(database);
  db::ConnectionStringConnection connection(folder);
  connection.setConnectionString(sqliteConnection(database));
  connection.open();
  for (const char* sql : writes) {
    SCOPED_TRACE(sql);
    db::Query query("Intruder", &connection);
    query.setSql({sql});
    EXPECT_THROW(query.open(), EDatabaseError);
  }
  connection.close();
  EXPECT_EQ(contents(database), before);
}

TEST_F(ReadOnlyTest, TheAliasConnectionRefusesWrites) {
  const std::string before = contents(database);
  db::AliasConnection connection;
  connection.setAliasName(alias);
  connection.connect();
  for (const char* sql : writes) {
    SCOPED_TRACE(sql);
    db::Query query("Intruder", &connection);
    query.setSql({sql});
    EXPECT_THROW(query.open(), EDatabaseError);
  }
  connection.disconnect();
  EXPECT_EQ(contents(database), before);
}

// A copy of the database with a journal left by a writer that died
// mid-transaction: opening it for writing would roll the journal back.
std::filesystem::path crashedCopy(const std::filesystem::path& database) {
  const auto live = database.parent_path() / "live.db";
  const auto crashed = database.parent_path() / "crashed.db";
  std::filesystem::copy_file(database, live, std::filesystem::copy_options::overwrite_existing);
  sqlite3* writer = nullptr;
  EXPECT_EQ(sqlite3_open(live.c_str(), &writer), SQLITE_OK);
  // A one-page cache spills the changes into the file before the commit.
  EXPECT_EQ(sqlite3_exec(writer,
                         "PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN;"
                         "CREATE TABLE Filler (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                         "FROM n WHERE i < 300) INSERT INTO Filler SELECT randomblob(200) FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::filesystem::copy_file(live, crashed, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(live.string() + "-journal", crashed.string() + "-journal",
                             std::filesystem::copy_options::overwrite_existing);
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
  return crashed;
}

// Whatever the data source asks for, the alias opens the file read-only
// from the start: no journal mode is switched, no journal rolled back, no
// missing file created, and no login line names another file.
TEST_F(ReadOnlyTest, TheAliasNeverWritesWhateverTheDataSourceSays) {
  const auto crashed = crashedCopy(database);
  const auto other = folder / "other.db";
  std::filesystem::copy_file(database, other);
  execSql(other, "DELETE FROM tbObl");
  const auto missing = folder / "missing.db";
  const struct {
    const char* name;
    std::string settings;
    std::string password;
    std::filesystem::path file;
  } cases[] = {
      {"write-ahead journal", "Database=" + database.string() + "\nJournalMode=WAL", "", database},
      {"hot journal", "Database=" + crashed.string(), "", crashed},
      {"missing file, creation allowed", "Database=" + missing.string() + "\nNoCreat=0", "", missing},
      {"password naming another file", "Database=" + database.string(), ";Database=" + other.string(),
       database},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string alias = "ReadOnly" + std::to_string(++number);
    defineAlias(alias, "Driver=SQLite3\n" + c.settings);
    const std::string before = contents(c.file);
    const std::string journal = contents(c.file.string() + "-journal");
    db::AliasConnection connection;
    connection.setAliasName(alias);
    connection.params() = {"USER NAME=", "PASSWORD=" + c.password};
    try {
      connection.connect();
      db::Query query("Regions", &connection);
      query.setSql({"SELECT count(*) AS n FROM tbObl"});
      query.open();
      EXPECT_EQ(query.asNumber("n"), 6) << "the data source's own file";
    } catch (const EDatabaseError&) {
      // Refusing is fine; writing is not.
    }
    connection.disconnect();
    EXPECT_EQ(std::filesystem::exists(c.file), c.file != missing);
    EXPECT_EQ(contents(c.file), before);
    EXPECT_EQ(contents(c.file.string() + "-journal"), journal);
    EXPECT_FALSE(std::filesystem::exists(c.file.string() + "-wal"));
  }
  EXPECT_FALSE(contents(crashed.string() + "-journal").empty()) << "the journal is still there";
}

TEST_F(ReadOnlyTest, AWholeRunLeavesTheDatabaseFileAsItWas) {
  const std::string before = contents(database);
  for (const std::int32_t document : {101, 102, 106, 107, 108}) {
    arguments.IdDoc = document;
    callAndClose();
  }
  EXPECT_EQ(host.previews.size(), 5u) << (host.errors.empty() ? "" : host.errors.front());
  EXPECT_EQ(contents(database), before);
  EXPECT_FALSE(std::filesystem::exists(database.string() + "-journal"));
  EXPECT_FALSE(std::filesystem::exists(database.string() + "-wal"));
}

}  // namespace
}  // namespace korvel::testing
