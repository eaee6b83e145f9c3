// Trimming for the database layer; names compare through base/ascii.h.
#pragma once

#include <string>
#include <string_view>

namespace korvel::db {

std::string_view trimBlanks(std::string_view text);

}  // namespace korvel::db
