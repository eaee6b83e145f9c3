// Texts and paths at the operating system's edge. Texts are UTF-8 inside;
// the host's 8-bit texts and the ODBC functions that take 8-bit texts use
// the system's code page: the ANSI code page on Windows (1251 on the users'
// machines), the locale's, which is UTF-8, elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel {

// A text in the system's code page as UTF-8. Bytes the code page does not
// define become U+FFFD.
std::string systemTextToUtf8(std::string_view text);

// A UTF-8 text in the system's code page. A character the code page lacks
// becomes '?'; a byte that is not UTF-8 is taken as U+FFFD first.
std::string utf8ToSystemText(std::string_view text);

// Paths from and to UTF-8, whatever code page the system uses for narrow
// paths (on Windows a path made from a std::string is read in the ANSI code
// page, so a Cyrillic folder name would not survive).
std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

}  // namespace korvel
