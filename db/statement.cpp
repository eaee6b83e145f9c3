// Execution of a statement and reading of its result over ODBC. Exact
// decimals are read as the driver's text and converted, so no digit is lost
// on the way; SQLite computed columns carry no type and are read as text.
#include "db/statement.h"

#include <algorithm>

#include "base/exception.h"
#include "base/system_text.h"
#include "db/odbc_handle.h"
#include "db/value_conversion.h"
#include "db/watchdog.h"

namespace korvel::db {

namespace {

// Storage the driver reads from when the statement runs, so each value must stay put until the
// statement has executed; the indicator carries the text length or the null marker.
struct BoundParameter {
  std::int64_t integer = 0;
  double floating = 0;
  unsigned char boolean = 0;
  std::string text;
  SQL_TIMESTAMP_STRUCT timestamp{};
  SQLLEN indicator = 0;
};

// Reports through the connection's fail, with the statement's diagnostics or, when they are empty,
// a fixed message.
void check(SQLRETURN rc, const Connection& connection, const odbc::Handle& statement) {
  if (!SQL_SUCCEEDED(rc)) {
    const std::string message = odbc::diagnostics(statement);
    connection.fail(message.empty() ? "The database reported an error without a message" : message);
  }
}

// Binds values as input parameters numbered from 1 in order, each with a C type, an SQL type and a
// buffer inside bound[i].
void bindParameters(const Connection& connection, const odbc::Handle& statement,
                    const std::vector<Value>& values, std::vector<BoundParameter>& bound) {
  bound.resize(values.size());  // sized once: the driver keeps pointers into it
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& value = values[i];
    BoundParameter& p = bound[i];
    const auto number = static_cast<SQLUSMALLINT>(i + 1);
    SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR;
    SQLULEN columnSize = 0;
    SQLSMALLINT digits = 0;
    SQLPOINTER buffer = nullptr;
    SQLLEN bufferLength = 0;
    switch (value.type()) {
      case ValueType::Null:
        p.indicator = SQL_NULL_DATA;
        // A null still needs a type and a buffer; only the indicator makes it NULL.
        sqlType = SQL_INTEGER;
        cType = SQL_C_SLONG;
        buffer = &p.integer;
        break;
      case ValueType::Boolean:
        p.boolean = value.asBoolean() ? 1 : 0;
        cType = SQL_C_BIT;
        sqlType = SQL_BIT;
        buffer = &p.boolean;
        break;
      case ValueType::Integer:
        p.integer = value.asInteger();
        cType = SQL_C_SBIGINT;
        // The C buffer is always 64 bits, while the declared SQL type narrows when the value fits:
        // 5 is sent as INTEGER, 3000000000 as BIGINT.
        sqlType = (p.integer >= INT32_MIN && p.integer <= INT32_MAX) ? SQL_INTEGER : SQL_BIGINT;
        buffer = &p.integer;
        break;
      case ValueType::Float:
        p.floating = value.asFloat();
        cType = SQL_C_DOUBLE;
        sqlType = SQL_DOUBLE;
        buffer = &p.floating;
        break;
      case ValueType::Text:
        // Text is passed in the system encoding with its byte length as indicator; an empty string
        // declares column size 1 with length 0.
        p.text = utf8ToSystemText(value.asText());
        p.indicator = static_cast<SQLLEN>(p.text.size());
        columnSize = p.text.empty() ? 1 : p.text.size();
        buffer = p.text.data();
        bufferLength = static_cast<SQLLEN>(p.text.size());
        break;
      case ValueType::DateTime: {
        const DateTime& t = value.asDateTime();
        p.timestamp = {static_cast<SQLSMALLINT>(t.year),
                       static_cast<SQLUSMALLINT>(t.month),
                       static_cast<SQLUSMALLINT>(t.day),
                       static_cast<SQLUSMALLINT>(t.hour),
                       static_cast<SQLUSMALLINT>(t.minute),
                       static_cast<SQLUSMALLINT>(t.second),
                       static_cast<SQLUINTEGER>(t.millisecond) * 1000000u};
        cType = SQL_C_TYPE_TIMESTAMP;
        sqlType = SQL_TYPE_TIMESTAMP;
        // 23 characters is "yyyy-mm-dd hh:mm:ss.fff", with 3 fractional digits.
        columnSize = 23;
        digits = 3;
        buffer = &p.timestamp;
        break;
      }
    }
    check(SQLBindParameter(statement.get(), number, SQL_PARAM_INPUT, cType, sqlType, columnSize, digits,
                           buffer, bufferLength, &p.indicator),
          connection, statement);
  }
}

// Describes column number (1-based) as a kind that drives reading and a type name used in mismatch
// messages. Names are read into a 512-byte buffer; unknown SQL types fall to Other and are read as
// text.
ResultColumn describeColumn(const odbc::Handle& statement, SQLUSMALLINT number, bool sqliteServer) {
  SQLCHAR name[512] = {};
  SQLSMALLINT nameLength = 0, sqlType = 0, scale = 0, nullable = 0;
  SQLULEN size = 0;
  SQLDescribeCol(statement.get(), number, name, sizeof name, &nameLength, &sqlType, &size, &scale, &nullable);
  ResultColumn column;
  column.name = systemTextToUtf8(reinterpret_cast<const char*>(name));
  column.scale = scale;
  SQLLEN isUnsigned = SQL_FALSE;
  SQLColAttribute(statement.get(), number, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
  switch (sqlType) {
    case SQL_CHAR:
      column.kind = ColumnKind::Text;
      column.typeName = "FixedChar";
      break;
    case SQL_VARCHAR:
      column.kind = ColumnKind::Text;
      column.typeName = "String";
      break;
    case SQL_LONGVARCHAR:
      column.kind = ColumnKind::Text;
      column.typeName = "Memo";
      break;
    case SQL_WCHAR:
      column.kind = ColumnKind::Text;
      column.typeName = "FixedWideChar";
      break;
    case SQL_WVARCHAR:
      column.kind = ColumnKind::Text;
      column.typeName = "WideString";
      break;
    case SQL_WLONGVARCHAR:
      column.kind = ColumnKind::Text;
      column.typeName = "WideMemo";
      break;
    case SQL_BIT:
      column.kind = ColumnKind::Boolean;
      column.typeName = "Boolean";
      break;
    case SQL_TINYINT:
      column.kind = ColumnKind::Integer;
      column.typeName = "Word";
      break;
    case SQL_SMALLINT:
      column.kind = ColumnKind::Integer;
      column.typeName = isUnsigned == SQL_TRUE ? "Word" : "Smallint";
      break;
    case SQL_INTEGER:
      column.kind = ColumnKind::Integer;
      column.typeName = "Integer";
      break;
    case SQL_BIGINT:
      column.kind = ColumnKind::Integer;
      column.typeName = "Largeint";
      break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      column.kind = ColumnKind::Float;
      column.typeName = "Float";
      break;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      column.kind = ColumnKind::Decimal;
      column.typeName = "BCD";
      break;
    case SQL_TYPE_DATE:
    case SQL_DATE:
      column.kind = ColumnKind::DateTime;
      column.typeName = "Date";
      break;
    case SQL_TYPE_TIME:
    case SQL_TIME:
      column.kind = ColumnKind::DateTime;
      column.typeName = "Time";
      break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      column.kind = ColumnKind::DateTime;
      column.typeName = "DateTime";
      break;
    default:
      column.kind = ColumnKind::Other;
      column.typeName = "Unknown";
      break;
  }
  if (sqliteServer) {
    // SQLite types a computed column by its first value only (or not at all
    // when there is no row); such a column has no table.
    SQLCHAR table[256] = {};
    SQLSMALLINT tableLength = 0;
    SQLColAttribute(statement.get(), number, SQL_DESC_TABLE_NAME, table, sizeof table, &tableLength, nullptr);
    // Untyped columns are read as text. Numeric columns that keep a table are read as text and
    // parsed, not through the driver's numeric conversion.
    if (table[0] == '\0') column.kind = ColumnKind::Untyped;
    column.numberFromText = column.kind == ColumnKind::Integer || column.kind == ColumnKind::Boolean ||
                            column.kind == ColumnKind::Float;
  }
  return column;
}

// Reads the value in 4096-byte pieces. For 5000 bytes the first call reports 5000, so 4095 bytes
// are kept; the second reports 905, which is appended, and reading stops. The encoding is
// converted only once all pieces are joined, so a character split between pieces comes out whole.
Value readText(const Connection& connection, const odbc::Handle& statement, SQLUSMALLINT number) {
  std::string text;
  char chunk[4096];
  while (true) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(statement.get(), number, SQL_C_CHAR, chunk, sizeof chunk, &indicator);
    if (rc == SQL_NO_DATA) break;
    check(rc, connection, statement);
    if (indicator == SQL_NULL_DATA) return Value();
    // Each piece but the last fills the buffer, less the terminating zero.
    const bool more = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof chunk);
    text.append(chunk, more ? sizeof chunk - 1 : static_cast<std::size_t>(indicator));
    if (!more) break;
  }
  return Value::text(systemTextToUtf8(text));
}

// Reads a fixed-size value straight into out; false means NULL, and callers then return a null
// Value.
template <typename T>
bool readFixed(const Connection& connection, const odbc::Handle& statement, SQLUSMALLINT number,
               SQLSMALLINT cType, T& out) {
  SQLLEN indicator = 0;
  check(SQLGetData(statement.get(), number, cType, &out, sizeof out, &indicator), connection, statement);
  return indicator != SQL_NULL_DATA;
}

// Integer and boolean kinds parse as integers, a boolean being true when nonzero ("0" gives false,
// "2" true); the float kind goes through parseDecimal. Text that does not parse fails the read.
Value readNumberFromText(const Connection& connection, const odbc::Handle& statement, SQLUSMALLINT number,
                         const ResultColumn& column) {
  const Value text = readText(connection, statement, number);
  if (text.isNull()) return text;
  if (column.kind != ColumnKind::Float) {
    if (auto value = parseInteger(text.asText()))
      return column.kind == ColumnKind::Boolean ? Value::boolean(*value != 0) : Value::integer(*value);
  } else if (auto value = parseDecimal(text.asText())) {
    return Value::floating(*value);
  }
  connection.fail("Поле " + column.name + ": значение «" + text.asText() + "» не является числом");
}

// The column's kind picks the C type. Decimal goes through text, and date and time columns are all
// read as timestamps.
Value readValue(const Connection& connection, const odbc::Handle& statement, SQLUSMALLINT number,
                const ResultColumn& column) {
  if (column.numberFromText) return readNumberFromText(connection, statement, number, column);
  switch (column.kind) {
    case ColumnKind::Integer: {
      std::int64_t value = 0;
      return readFixed(connection, statement, number, SQL_C_SBIGINT, value) ? Value::integer(value) : Value();
    }
    case ColumnKind::Boolean: {
      unsigned char value = 0;
      return readFixed(connection, statement, number, SQL_C_BIT, value) ? Value::boolean(value != 0)
                                                                        : Value();
    }
    case ColumnKind::Float: {
      double value = 0;
      return readFixed(connection, statement, number, SQL_C_DOUBLE, value) ? Value::floating(value) : Value();
    }
    case ColumnKind::Decimal: {
      const Value text = readText(connection, statement, number);
      if (text.isNull()) return text;
      if (auto value = parseDecimal(text.asText())) return Value::floating(*value);
      connection.fail("Invalid decimal value '" + text.asText() + "' in column '" + column.name + "'");
    }
    case ColumnKind::DateTime: {
      SQL_TIMESTAMP_STRUCT t{};
      if (!readFixed(connection, statement, number, SQL_C_TYPE_TIMESTAMP, t)) return Value();
      // The nanosecond fraction is cut to milliseconds: 123456789 gives 123.
      return Value::dateTime(DateTime{t.year, t.month, t.day, t.hour, t.minute, t.second,
                                      static_cast<int>(t.fraction / 1000000u)});
    }
    case ColumnKind::Text:
    case ColumnKind::Untyped:
    case ColumnKind::Other:
      break;
  }
  return readText(connection, statement, number);
}

}  // namespace

namespace {

// The driver's own timeout, in seconds of silence. FreeTDS waits that long
// once more for the server to acknowledge its cancel, so it gets half.
SQLULEN driverQueryTimeout(const Connection& connection) {
  // Rounds up when halving for SQL Server: 30 s gives 15, 31 gives 16. Other servers get the full
  // time.
  const int seconds = connection.queryTimeoutSeconds();
  return static_cast<SQLULEN>(connection.serverKind() == ServerKind::SqlServer ? (seconds + 1) / 2 : seconds);
}

// Runs the text directly with the parameters bound first; the bound buffers live in this frame
// until the rows are read.
ResultSet execute(const Connection& connection, const odbc::Handle& statement, const std::string& sql,
                  const std::vector<Value>& parameters) {
  std::vector<BoundParameter> bound;
  bindParameters(connection, statement, parameters, bound);
  std::string text = utf8ToSystemText(sql);
  const SQLRETURN rc = SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(text.data()),
                                     static_cast<SQLINTEGER>(text.size()));
  ResultSet result;
  // SQL_NO_DATA from the execution gives an empty result with no columns.
  if (rc == SQL_NO_DATA) return result;
  check(rc, connection, statement);

  SQLSMALLINT columnCount = 0;
  check(SQLNumResultCols(statement.get(), &columnCount), connection, statement);
  const bool sqlite = connection.serverKind() == ServerKind::Sqlite;
  for (SQLSMALLINT i = 1; i <= columnCount; ++i)
    result.columns.push_back(describeColumn(statement, static_cast<SQLUSMALLINT>(i), sqlite));
  // A statement without a result set, such as an update, returns its columns list empty and reads
  // no rows.
  if (columnCount == 0) return result;

  result.rows = PackedRows(result.columns.size());
  std::vector<Value> row;
  while (true) {
    const SQLRETURN fetched = SQLFetch(statement.get());
    if (fetched == SQL_NO_DATA) break;
    check(fetched, connection, statement);
    row.clear();
    for (std::size_t i = 0; i < result.columns.size(); ++i)
      row.push_back(readValue(connection, statement, static_cast<SQLUSMALLINT>(i + 1), result.columns[i]));
    result.rows.append(row);
  }
  return result;
}

}  // namespace

// Each call uses its own statement handle, with the connection's timeout given to the driver and
// enforced by a watchdog too.
ResultSet runStatement(const Connection& connection, const std::string& sql,
                       const std::vector<Value>& parameters) {
  odbc::Handle statement;
  if (!statement.allocate(SQL_HANDLE_STMT, connection.odbcConnection().get()))
    connection.fail(odbc::diagnostics(connection.odbcConnection()));
  SQLSetStmtAttr(statement.get(), SQL_ATTR_QUERY_TIMEOUT,
                 reinterpret_cast<SQLPOINTER>(driverQueryTimeout(connection)), 0);
  const std::chrono::milliseconds limit = std::chrono::seconds(connection.queryTimeoutSeconds());
  // The driver's cancel first; when it does not end the call (a server
  // trickling its reply), the connection is cut off under it at the time.
  const Watchdog watchdog({{limit - std::min(Connection::cancelAhead, limit / 2),
                            [handle = statement.get()] { SQLCancel(handle); }},
                           {limit, [&connection] { connection.cutOff(); }}});
  try {
    return execute(connection, statement, sql, parameters);
  } catch (const EDatabaseError&) {
    // An error while no watchdog step has fired is passed on unchanged; one after a step fired is
    // reported as a timeout instead.
    if (!watchdog.fired()) throw;
  }
  connection.fail("Превышено время ожидания ответа базы данных (" +
                  std::to_string(connection.queryTimeoutSeconds()) + " с)");
}

}  // namespace korvel::db
