// What an ODBC data source name stands for, read from odbc.ini the way the
// driver manager reads it (user, then system data sources): its driver and,
// for SQLite, its database file. The alias connection uses it to open a
// SQLite file read-only and to give FreeTDS safe settings, whatever the
// data source says.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvel::db {

enum class DataSourceDriver { Sqlite, FreeTds, Other };

struct DataSource {
  std::string driver;  // the value for DRIVER=: a braced name or a library path
  DataSourceDriver kind = DataSourceDriver::Other;
  std::filesystem::path databaseFile;  // SQLite: its "Database" setting, may be empty
};

// nullopt when no data source of that name is defined.
std::optional<DataSource> lookUpDataSource(const std::string& name);

// The driver a library file name belongs to ("libtdsodbc.so" is FreeTDS).
DataSourceDriver driverOfLibrary(const std::string& library);

}  // namespace korvel::db
