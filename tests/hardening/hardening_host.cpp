// The hardening tests' database copies, test DSN and preview reading.
#include "tests/hardening/hardening_host.h"

#include <sqlite3.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <sstream>

namespace korvel::testing {

namespace {

// Helpers for the hardening tests that work on SQLite copies directly through sqlite3 rather than
// the library, rewrite one data source's section in the test odbc.ini, and read preview dumps as
// JSON. Database holds one handle for the span of a single helper and closes it when that scope
// ends, so each helper opens the file afresh. DemoDatabaseTest ties these together: it makes a
// writable copy of the demo database and points both MDBConnect.ini and an alias of its own at
// that copy.
struct Database {
  explicit Database(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &handle) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(handle);
  }
  ~Database() { sqlite3_close(handle); }
  sqlite3* handle = nullptr;
};

}  // namespace

void execSql(const std::filesystem::path& database, const std::string& sql) {
  Database db(database);
  char* error = nullptr;
  if (sqlite3_exec(db.handle, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << (error ? error : "?");
    // The message is allocated by sqlite and must be released with sqlite3_free.
    sqlite3_free(error);
  }
}

std::vector<std::string> columnsOf(const std::filesystem::path& database, const std::string& table) {
  Database db(database);
  std::vector<std::string> columns;
  sqlite3_stmt* statement = nullptr;
  // Each row of table_info holds a column's name in field 1; an unknown table yields no rows and
  // so an empty vector.
  const std::string sql = "PRAGMA table_info(" + table + ")";
  sqlite3_prepare_v2(db.handle, sql.c_str(), -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  sqlite3_finalize(statement);
  return columns;
}

void editView(const std::filesystem::path& database, const std::string& view, const std::string& from,
              const std::string& to) {
  std::string sql;
  {
    Database db(database);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.handle, "SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?", -1,
                       &statement, nullptr);
    sqlite3_bind_text(statement, 1, view.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW)
      sql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  const auto at = sql.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in view " << view;
  // Only the first occurrence is replaced; the drop and the changed CREATE VIEW run in one exec.
  sql.replace(at, from.size(), to);
  execSql(database, "DROP VIEW " + view + "; " + sql);
}

void defineAlias(const std::string& name, const std::string& settings) {
  const auto ini = odbcFolder() / "odbc.ini";
  std::ifstream in(ini);
  std::string kept, line;
  bool inSection = false;
  while (std::getline(in, line)) {
    // A header line opens a section, and lines of the named one are dropped: with [A] and [B]
    // present, defining A keeps [B] and appends a fresh [A] at the end.
    if (line.starts_with("[")) inSection = line == "[" + name + "]";
    if (!inSection) kept += line + "\n";
  }
  in.close();
  std::ofstream(ini) << kept << "[" << name << "]\n" << settings << "\n";
}

std::vector<std::string> printedTexts(const std::string& dumpJson) {
  std::vector<std::string> texts;
  const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(dumpJson));
  EXPECT_TRUE(document.isObject()) << "the preview dump is not JSON";
  for (const auto page : document.object()["pages"].toArray())
    for (const auto item : page.toObject()["items"].toArray())
      if (item.toObject()["kind"].toString() == "text")
        texts.push_back(item.toObject()["text"].toString().toStdString());
  return texts;
}

int printedCopies(const std::string& dumpJson) {
  // A dump without a copies field, or not JSON at all, gives -1.
  return QJsonDocument::fromJson(QByteArray::fromStdString(dumpJson)).object()["copies"].toInt(-1);
}

DemoDatabaseTest::DemoDatabaseTest()
    : database(folder / "demo.db"), alias("Hardening_" + folder.filename().string()) {
  std::filesystem::copy_file(KORVEL_DEMO_DB, database);
  // The copy may keep a read-only mode from the source, so owner write is added.
  std::filesystem::permissions(database, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  writeIni(sqliteConnection(database));
  defineAlias(alias, "Driver=SQLite3\nDatabase=" + database.string());
  arguments.AliasName = alias;
  arguments.IdDoc = 101;
}

const RecordingApplication::Preview& DemoDatabaseTest::onlyPreview() const {
  // Returned when there is no preview, so callers still get a dump of "{}".
  static const RecordingApplication::Preview none{0, "{}"};
  // The streamed front() is evaluated only when the expectation fails, that is, when the list is
  // not empty.
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
  EXPECT_TRUE(host.messages.empty()) << host.messages.front();
  EXPECT_EQ(host.previews.size(), 1u);
  return host.previews.empty() ? none : host.previews.back();
}

void DemoDatabaseTest::callAndClose() {
  library.call(&host, arguments);
  closeForm();
}

}  // namespace korvel::testing
