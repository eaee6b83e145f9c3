// Shared pieces of the hardening tests: demo-database copies that a test
// may break on purpose, the test DSN pointing at them, and reading the
// headless preview.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/hardening/test_servers.h"
#include "tests/library/library_host.h"

namespace korvel::testing {

// Runs SQL on a SQLite file (not through the library); fails the test on
// an error.
void execSql(const std::filesystem::path& database, const std::string& sql);
// Every column name of a table or view.
std::vector<std::string> columnsOf(const std::filesystem::path& database, const std::string& table);
// Replaces the stored SQL of a view (text replaced once, must be present).
void editView(const std::filesystem::path& database, const std::string& view, const std::string& from,
              const std::string& to);

// (Re)defines a data source in the test odbc.ini; settings are its
// "Key=value" lines.
void defineAlias(const std::string& name, const std::string& settings);

// Every text of the prepared pages of a preview dump.
std::vector<std::string> printedTexts(const std::string& dumpJson);
int printedCopies(const std::string& dumpJson);

// A program folder with a copy of the demo database that both connections
// use (MDBConnect.ini and the alias), document 101 by default.
// Its members are public so tables of cases can arrange them from plain
// functions and lambdas.
class DemoDatabaseTest : public LibraryTest {
 public:
  DemoDatabaseTest();
  using LibraryTest::arguments;
  using LibraryTest::closeForm;
  using LibraryTest::folder;
  using LibraryTest::form;
  using LibraryTest::host;
  using LibraryTest::library;
  using LibraryTest::sqliteConnection;
  using LibraryTest::writeIni;

  // The single preview of the last call; fails the test if there is none or
  // an error was reported.
  const RecordingApplication::Preview& onlyPreview() const;
  void callAndClose();

  std::filesystem::path database;
  // A data source of this test's own: the ODBC installer library keeps what
  // it read of a data source for 20 s, so a name redefined sooner would
  // still lead to an earlier test's file.
  std::string alias;
};

}  // namespace korvel::testing
