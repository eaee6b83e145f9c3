// Owned ODBC handles and diagnostics.
#include "db/odbc_handle.h"

#include "base/system_text.h"

namespace korvel::db::odbc {

bool Handle::allocate(SQLSMALLINT type, SQLHANDLE parent) {
  // Any handle already held is freed first; on failure the object stays empty.
  reset();
  SQLHANDLE handle = SQL_NULL_HANDLE;
  if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle))) return false;
  type_ = type;
  handle_ = handle;
  return true;
}

void Handle::reset() {
  if (handle_ == SQL_NULL_HANDLE) return;
  // A connection handle is disconnected before it is freed, because ODBC refuses to free a
  // connection that is still connected.
  if (type_ == SQL_HANDLE_DBC) SQLDisconnect(handle_);
  SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

std::string diagnostics(const Handle& handle) {
  std::string text;
  if (!handle) return text;
  // Diagnostic records are numbered from 1, and the loop ends when the driver reports no more
  // records.
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRec(handle.type(), handle.get(), record, state, &nativeError, message,
                                       sizeof message, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (!text.empty()) text += '\n';
    // Only the message text is kept; the SQLSTATE and the native error code are discarded.
    text += systemTextToUtf8(reinterpret_cast<const char*>(message));
  }
  return text;
}

}  // namespace korvel::db::odbc
