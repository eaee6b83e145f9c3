// Connection by ODBC data source name with a BDE-style parameter list.
#include "db/alias_connection.h"

#include <system_error>

#include "db/connection_string.h"
#include "db/data_source.h"
#include "db/odbc_target.h"
#include "db/text_util.h"

namespace korvel::db {

AliasConnection::AliasConnection() : Connection(ErrorKind::DatabaseEngine) {}

namespace {

// The value of the first "NAME=value" line whose name matches, if any.
std::optional<std::string> paramValue(const std::vector<std::string>& lines, std::string_view name) {
  for (const auto& line : lines) {
    const auto equals = line.find('=');
    if (equals != std::string::npos &&
        equalsIgnoreCase(trimBlanks(std::string_view(line).substr(0, equals)), name))
      return line.substr(equals + 1);
  }
  return std::nullopt;
}

}  // namespace

void AliasConnection::connect() {
  if (connected()) return;
  if (trimBlanks(aliasName_).empty()) fail("Unknown database alias: the alias name is empty");
  std::string login;
  if (const auto user = paramValue(params_, "USER NAME")) login += ";UID=" + odbcValue(*user);
  if (const auto password = paramValue(params_, "PASSWORD")) login += ";PWD=" + odbcValue(*password);
  const auto source = lookUpDataSource(aliasName_);
  if (source && source->kind == DataSourceDriver::Sqlite) {
    // Whatever the data source says of journal modes or creating a missing
    // file, opening the file itself read-only leaves it as it is. The login
    // goes after the file, so a value the driver misreads cannot name another.
    if (source->databaseFile.empty()) fail("The data source " + aliasName_ + " names no database file");
    std::error_code error;
    if (!std::filesystem::is_regular_file(source->databaseFile, error))
      fail("Database file not found" + valueForMessage(source->databaseFile.string()));
    openOdbc(sqliteConnectionString(source->driver, source->databaseFile, loginTimeoutSeconds_) + login,
             loginTimeoutSeconds_);
    return;
  }
  std::string text = "DSN=" + odbcValue(aliasName_);
  if (source && source->kind == DataSourceDriver::FreeTds) text += freeTdsSettings;
  openOdbc(text + login, loginTimeoutSeconds_);
}

void AliasConnection::disconnect() { closeOdbc(); }

}  // namespace korvel::db
