// Small text helpers of the database layer: case-insensitive comparison of
// ASCII names (keys, field and parameter names) and trimming.
#pragma once

#include <string>
#include <string_view>

namespace korvel::db {

bool equalsIgnoreCase(std::string_view a, std::string_view b);
// A hash under which names that equalsIgnoreCase holds equal are equal.
std::size_t hashIgnoringCase(std::string_view name);
std::string toUpperAscii(std::string_view text);
std::string_view trimBlanks(std::string_view text);

}  // namespace korvel::db
