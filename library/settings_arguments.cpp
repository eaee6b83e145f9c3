// Copying the export's arguments.
#include "library/settings_arguments.h"

#include "base/number_text.h"
#include "base/system_text.h"

namespace korvel::library {

// The host's texts are in the system's code page (1251 on the users'
// Windows machines); ours are UTF-8.
std::string copyText(const char* text) { return text ? systemTextToUtf8(text) : std::string(); }

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
    ++end;
    // Continuation bytes belong to the character just started.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

bool copyArgument(form::option_kind::Flag, unsigned char flag) { return flag != 0; }

std::string copyArgument(form::option_kind::Text, const char* text) { return copyText(text); }

std::int32_t copyArgument(form::option_kind::Number, std::int32_t number) { return number; }

// Strict: an empty or partly numeric text is an error the user sees.
std::int32_t copyArgument(form::option_kind::Count, const char* text) { return StrToInt(copyText(text)); }

std::string copyArgument(form::option_kind::Login, const char* text) {
  return firstCharacters(copyText(text), form::dbParamLength);
}

}  // namespace korvel::library
