// Trimming for the database layer.
#include "db/text_util.h"

#include <algorithm>
#include <cstdint>

namespace korvel::db {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

// Strips spaces, tabs, CR and LF from both ends by narrowing the view; an all-blank text gives an
// empty view, and nothing is copied.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace korvel::db
