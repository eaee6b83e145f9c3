// The connection by database alias (the form's `mdb`): the alias is an ODBC
// data source name defined in odbc.ini (system, user, or the file named by
// ODBCINI); the "USER NAME=" and "PASSWORD=" lines of the parameter list
// give the login. A SQLite data source is opened by its file, read-only
// from the start; a FreeTDS one gets the settings every FreeTDS connection
// gets. Failures raise EDBEngineError with the driver's text.
#pragma once

#include <string>
#include <vector>

#include "db/connection.h"

namespace korvel::db {

class AliasConnection : public Connection {
 public:
  AliasConnection();

  void setAliasName(std::string alias) { aliasName_ = std::move(alias); }
  // The name by which the form's engine queries refer to it.
  const std::string& databaseName() const { return databaseName_; }
  void setDatabaseName(std::string name) { databaseName_ = std::move(name); }
  // Lines "NAME=value"; by default a user-name line and a password line.
  std::vector<std::string>& params() { return params_; }
  const std::vector<std::string>& params() const { return params_; }

  // How long a login or a wait for a locked database file may last.
  int loginTimeoutSeconds() const { return loginTimeoutSeconds_; }
  void setLoginTimeoutSeconds(int seconds) { loginTimeoutSeconds_ = seconds; }

  void connect();
  void disconnect();

 private:
  std::string aliasName_ = "MainDatabase";
  std::string databaseName_ = "mdb";
  std::vector<std::string> params_ = {"USER NAME=", "PASSWORD="};
  int loginTimeoutSeconds_ = defaultLoginTimeoutSeconds;
};

}  // namespace korvel::db
