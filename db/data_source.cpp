// Data source settings through the driver manager's installer library
// (unixODBC's odbcinst, Windows' odbccp32).
#include "db/data_source.h"

// Windows' ODBC headers use its base types without including them.
#ifdef _WIN32
#include <windows.h>
#endif
#include <odbcinst.h>

#include "base/ascii.h"
#include "base/system_text.h"
#include "db/odbc_target.h"
#include "db/text_util.h"

namespace korvel::db {

namespace {

std::string profileString(const std::string& section, const char* key, const char* file) {
  char value[4096] = {};
  const std::string systemSection = utf8ToSystemText(section);
  const int length = SQLGetPrivateProfileString(systemSection.c_str(), key, "", value, sizeof value, file);
  return length > 0 ? systemTextToUtf8(value) : std::string();
}

}  // namespace

DataSourceDriver driverOfLibrary(const std::string& library) {
  const std::string name = toUpperAscii(pathToUtf8(pathFromUtf8(library).filename()));
  if (name.find("SQLITE3ODBC") != std::string::npos) return DataSourceDriver::Sqlite;
  if (name.find("TDSODBC") != std::string::npos) return DataSourceDriver::FreeTds;
  return DataSourceDriver::Other;
}

std::optional<DataSource> lookUpDataSource(const std::string& name) {
  const std::string driver = profileString(name, "Driver", "odbc.ini");
  if (driver.empty()) return std::nullopt;
  DataSource source;
  // "Driver" is a library path or the name of a driver in odbcinst.ini.
  const bool isPath = driver.find('/') != std::string::npos || driver.find('\\') != std::string::npos;
  source.driver = odbcValue(driver);
  source.kind = driverOfLibrary(isPath ? driver : profileString(driver, "Driver", "odbcinst.ini"));
  if (source.kind == DataSourceDriver::Sqlite)
    source.databaseFile = pathFromUtf8(profileString(name, "Database", "odbc.ini"));
  return source;
}

}  // namespace korvel::db
