// Internal to the database layer: runs one SQL statement with bound
// parameter values on a connection and reads its whole result.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"
#include "db/connection.h"
#include "db/packed_rows.h"

namespace korvel::db {

enum class ColumnKind { Text, Integer, Boolean, Float, Decimal, DateTime, Untyped, Other };

struct ResultColumn {
  std::string name;
  ColumnKind kind = ColumnKind::Other;
  int scale = 0;         // decimals of an exact-decimal column
  std::string typeName;  // for messages ("String", "Integer", ...)
  // SQLite keeps any value in any column: a number is read from its text,
  // so a text that is no number is an error rather than a 0.
  bool numberFromText = false;
};

struct ResultSet {
  std::vector<ResultColumn> columns;
  PackedRows rows;
};

// sql has '?' markers, one per parameter value. Driver errors are raised
// through the connection's fail().
ResultSet runStatement(const Connection& connection, const std::string& sql,
                       const std::vector<Value>& parameters);

}  // namespace korvel::db
