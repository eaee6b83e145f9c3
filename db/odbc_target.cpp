// Mapping of OLE DB connection properties to ODBC connection strings.
#include "db/odbc_target.h"

#include <array>
#include <cstdio>

#include "base/ascii.h"
#include "base/exception.h"
#include "base/system_text.h"
#include "db/text_util.h"

namespace korvel::db {

std::string odbcValue(std::string_view value) {
  // Only a ';', a leading '{' or blanks around the value need braces. A '}'
  // elsewhere stays as it is: FreeTDS (1.3) does not undo the doubled '}}'
  // of a braced value, so bracing it would change the password.
  const bool needsBraces =
      value.find(';') != std::string_view::npos ||
      (!value.empty() && (value.front() == '{' || value.front() == ' ' || value.back() == ' '));
  if (!needsBraces) return std::string(value);
  std::string braced = "{";
  for (char c : value) {
    braced += c;
    if (c == '}') braced += '}';
  }
  return braced + "}";
}

std::string sqliteReadOnlyUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // UTF-8 with forward slashes on every system.
  for (const char8_t c : file.generic_u8string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c >= 0x80;
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?mode=ro";
}

// The driver waits for a lock once while connecting and once more at the
// first read, so each wait gets half the time.
std::string sqliteConnectionString(const std::string& driver, const std::filesystem::path& file,
                                   int timeoutSeconds) {
  return "DRIVER=" + driver + ";Database=" + odbcValue(sqliteReadOnlyUri(file)) +
         ";NoCreat=1;Timeout=" + std::to_string(timeoutSeconds * 500);
}

namespace {

bool isSqlServerProvider(std::string_view provider) {
  const std::string name = toUpperAscii(provider);
  static constexpr std::array<std::string_view, 4> exact = {"SQLOLEDB", "SQLOLEDB.1", "MSOLEDBSQL",
                                                            "MSOLEDBSQL19"};
  for (auto candidate : exact)
    if (name == candidate) return true;
  return name.rfind("SQLNCLI", 0) == 0;
}

// A FreeTDS driver, named or by its library, against Microsoft's own.
bool isFreeTdsDriver(std::string_view driver) {
  const std::string name = toUpperAscii(driver);
  return name.find("FREETDS") != std::string::npos || name.find("TDSODBC") != std::string::npos;
}

std::string required(const ConnectionProperties& properties, std::initializer_list<std::string_view> keys) {
  if (auto value = properties.getAny(keys); value && !value->empty()) return *value;
  throw EOleException("Invalid connection string: '" + std::string(*keys.begin()) + "' is missing");
}

// ODBC takes 0 for "wait for ever", which would hang the host's window on
// a silent server, so it is refused like an empty value.
int loginTimeout(const ConnectionProperties& properties) {
  constexpr int longest = 100000;
  const auto text = properties.getAny({"Connect Timeout", "Connection Timeout"});
  if (!text) return Connection::defaultLoginTimeoutSeconds;
  int seconds = 0;
  for (char c : *text) {
    if (c < '0' || c > '9' || seconds > longest) {
      seconds = 0;
      break;
    }
    seconds = seconds * 10 + (c - '0');
  }
  if (seconds < 1 || seconds > longest)
    throw EOleException(
        "Неверная строка подключения: Connect Timeout должно быть целым числом секунд от 1 до " +
        std::to_string(longest));
  return seconds;
}

OdbcTarget sqlServerTarget(const ConnectionProperties& properties, const DriverResolver& driverFor) {
  std::string server = required(properties, {"Data Source", "Server", "Address", "Addr", "Network Address"});
  if (server.rfind("tcp:", 0) == 0) server.erase(0, 4);
  std::string port;
  if (const auto comma = server.find(','); comma != std::string::npos) {
    port = std::string(trimBlanks(std::string_view(server).substr(comma + 1)));
    server = std::string(trimBlanks(std::string_view(server).substr(0, comma)));
  }
  if (server == "." || equalsIgnoringCase(server, "(local)")) server = "localhost";

  OdbcTarget target;
  std::string& text = target.connectionString;
  const std::string driver = driverFor(DriverKind::SqlServer);
  const bool freeTds = isFreeTdsDriver(driver);
  // FreeTDS takes the port as a keyword of its own; Microsoft's drivers
  // take it after the host, as the OLE DB string wrote it.
  text = "DRIVER=" + driver + ";SERVER=" + odbcValue(freeTds || port.empty() ? server : server + "," + port);
  if (freeTds && !port.empty()) text += ";PORT=" + odbcValue(port);
  if (auto database = properties.getAny({"Initial Catalog", "Database"}))
    text += ";DATABASE=" + odbcValue(*database);
  const auto integrated = properties.get("Integrated Security");
  if (integrated && (equalsIgnoringCase(*integrated, "SSPI") || equalsIgnoringCase(*integrated, "true"))) {
    text += ";Trusted_Connection=Yes";
  } else {
    text += ";UID=" + odbcValue(properties.getAny({"User ID", "UID", "User"}).value_or(""));
    text += ";PWD=" + odbcValue(properties.getAny({"Password", "PWD"}).value_or(""));
  }
  // Microsoft's drivers pass texts in the system's code page, which db/
  // converts; they encrypt the login whenever the server can, and, like the
  // OLE DB provider, the rest only when the server asks.
  text += freeTds ? ";ClientCharset=UTF-8" + std::string(freeTdsSettings) : std::string(";Encrypt=no");
  return target;
}

OdbcTarget odbcDataSourceTarget(const ConnectionProperties& properties) {
  OdbcTarget target;
  if (auto extended = properties.get("Extended Properties"); extended && !extended->empty()) {
    target.connectionString = *extended;
  } else {
    target.connectionString = "DSN=" + odbcValue(required(properties, {"Data Source", "DSN"}));
  }
  if (auto user = properties.getAny({"User ID", "UID"}))
    target.connectionString += ";UID=" + odbcValue(*user);
  if (auto password = properties.getAny({"Password", "PWD"}))
    target.connectionString += ";PWD=" + odbcValue(*password);
  return target;
}

OdbcTarget sqliteTarget(const ConnectionProperties& properties, const std::filesystem::path& baseFolder,
                        const DriverResolver& driverFor) {
  std::filesystem::path file = pathFromUtf8(required(properties, {"Data Source", "Database"}));
  if (file.is_relative()) file = baseFolder / file;
  OdbcTarget target;
  target.databaseFile = file.lexically_normal();
  target.connectionString =
      sqliteConnectionString(driverFor(DriverKind::Sqlite), target.databaseFile, loginTimeout(properties));
  return target;
}

}  // namespace

OdbcTarget odbcTargetFor(const ConnectionProperties& properties, std::string_view provider,
                         const std::filesystem::path& baseFolder, const DriverResolver& driverFor) {
  const std::string chosen = properties.get("Provider").value_or(std::string(provider));
  OdbcTarget target;
  if (isSqlServerProvider(chosen))
    target = sqlServerTarget(properties, driverFor);
  else if (equalsIgnoringCase(chosen, "MSDASQL") || equalsIgnoringCase(chosen, "MSDASQL.1"))
    target = odbcDataSourceTarget(properties);
  else if (equalsIgnoringCase(chosen, "SQLite"))
    target = sqliteTarget(properties, baseFolder, driverFor);
  else
    throw EOleException("Provider cannot be found. It may not be properly installed" +
                        valueForMessage(chosen));
  target.loginTimeoutSeconds = loginTimeout(properties);
  return target;
}

}  // namespace korvel::db
