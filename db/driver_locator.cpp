// Location of the SQL Server and SQLite3 ODBC drivers: known library paths
// first (Debian and other Linux layouts), then the names registered with the
// driver manager (odbcinst.ini, or the ODBC administrator on Windows).
#include "db/driver_locator.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/exception.h"
#include "base/system_text.h"
#include "db/odbc_handle.h"

namespace korvel::db {

namespace {

// The paths are tried in order before the names; the description only appears in the not-installed
// message.
struct DriverCandidates {
  std::string_view description;
  std::vector<std::string_view> paths;
  std::vector<std::string_view> names;
};

DriverCandidates candidatesFor(DriverKind kind) {
  // Any kind other than Sqlite gets the SQL Server list, whose names put FreeTDS ahead of
  // Microsoft's drivers.
  if (kind == DriverKind::Sqlite)
    return {"SQLite3 ODBC driver",
            {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
             "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib64/libsqlite3odbc.so",
             "/usr/lib/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"},
            {"SQLite3", "SQLite3 ODBC Driver"}};
  return {"SQL Server ODBC driver (FreeTDS)",
          {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
           "/usr/lib64/libtdsodbc.so", "/usr/lib/libtdsodbc.so", "/usr/local/lib/libtdsodbc.so"},
          {"FreeTDS", "ODBC Driver 18 for SQL Server", "ODBC Driver 17 for SQL Server", "SQL Server"}};
}

std::vector<std::string> registeredDrivers() {
  std::vector<std::string> names;
  odbc::Handle environment;
  // An empty list is returned when no environment can be had, so odbcDriverFor then goes on to its
  // not-installed error.
  if (!environment.allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE)) return names;
  // The driver manager expects the ODBC version to be set on an environment before the environment
  // is used.
  SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[256];
  SQLCHAR attributes[1024];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  // The first call asks for SQL_FETCH_FIRST and later calls for SQL_FETCH_NEXT; the loop stops at
  // SQL_NO_DATA or at any failure.
  while (SQL_SUCCEEDED(SQLDrivers(environment.get(), direction, name, sizeof name, &nameLength, attributes,
                                  sizeof attributes, &attributesLength))) {
    names.push_back(systemTextToUtf8(reinterpret_cast<const char*>(name)));
    direction = SQL_FETCH_NEXT;
  }
  return names;
}

}  // namespace

std::string odbcDriverFor(DriverKind kind) {
  const DriverCandidates candidates = candidatesFor(kind);
  // A library file that is found is returned as a bare path, while a registered driver is returned
  // braced, for example "{FreeTDS}".
  for (auto path : candidates.paths) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return std::string(path);
  }
  const auto registered = registeredDrivers();
  // The wanted names are the outer loop, so the candidate order decides which driver wins, not the
  // order of registration.
  for (auto wanted : candidates.names)
    for (const auto& name : registered)
      if (name == wanted) return "{" + name + "}";
  throw EOleException("The " + std::string(candidates.description) + " is not installed");
}

}  // namespace korvel::db
