// Classification of SQL text into code, literals and comments.
#include "db/sql_scanner.h"

#include "base/ascii.h"
#include "db/text_util.h"

namespace korvel::db {

// One flag per byte of the text, false inside quoted strings, bracketed names and comments,
// delimiters included. An unclosed literal or comment runs to the end of the text. A line comment
// stops before its newline, which stays code.
std::vector<bool> codeMask(std::string_view sql) {
  std::vector<bool> code(sql.size(), true);
  std::size_t pos = 0;
  // Advances pos as it marks, so the main loop resumes right after the marked span.
  auto markUntil = [&](std::size_t end) {
    for (; pos < end && pos < sql.size(); ++pos) code[pos] = false;
  };
  while (pos < sql.size()) {
    const char c = sql[pos];
    const char nextChar = pos + 1 < sql.size() ? sql[pos + 1] : '\0';
    if (c == '\'' || c == '"' || c == '[') {
      const char close = c == '[' ? ']' : c;
      std::size_t end = pos + 1;
      while (true) {
        end = sql.find(close, end);
        if (end == std::string_view::npos) {
          end = sql.size();
          break;
        }
        // A doubled closing character stands for itself inside the literal.
        if (end + 1 < sql.size() && sql[end + 1] == close) {
          // In 'it''s' the doubled quote is skipped, and the literal ends only at the single quote
          // after s.
          end += 2;
          continue;
        }
        ++end;
        break;
      }
      markUntil(end);
    } else if (c == '-' && nextChar == '-') {
      const std::size_t end = sql.find('\n', pos);
      markUntil(end == std::string_view::npos ? sql.size() : end);
    } else if (c == '/' && nextChar == '*') {
      const std::size_t end = sql.find("*/", pos + 2);
      markUntil(end == std::string_view::npos ? sql.size() : end + 2);
    } else {
      ++pos;
    }
  }
  return code;
}

bool isIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// True only for a whole word at pos: "select" matches in "select a" but not in "selected" or
// "preselect". Only the first byte is checked against the code mask.
bool keywordAt(std::string_view sql, const std::vector<bool>& code, std::size_t pos,
               std::string_view keyword) {
  if (pos + keyword.size() > sql.size() || !code[pos]) return false;
  if (pos > 0 && isIdentifierChar(sql[pos - 1])) return false;
  if (!equalsIgnoringCase(sql.substr(pos, keyword.size()), keyword)) return false;
  const std::size_t after = pos + keyword.size();
  return after == sql.size() || !isIdentifierChar(sql[after]);
}

}  // namespace korvel::db
