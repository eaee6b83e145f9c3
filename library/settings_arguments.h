// The export's arguments as a Settings record: texts copied (null is
// empty), Booleans from one byte, the copies converted strictly and the
// login lines cut to their first characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "form/settings.h"

namespace korvel::library {

std::string copyText(const char* text);
// The first `count` characters of a UTF-8 text, never splitting one.
std::string firstCharacters(std::string_view text, std::size_t count);

// One argument as Settings keeps it, by the option's kind.
bool copyArgument(form::option_kind::Flag, unsigned char flag);
std::string copyArgument(form::option_kind::Text, const char* text);
std::int32_t copyArgument(form::option_kind::Number, std::int32_t number);
std::int32_t copyArgument(form::option_kind::Count, const char* text);
std::string copyArgument(form::option_kind::Login, const char* text);

// Every argument of the current export, in the call's order.
#define KORVEL_COPY_ARGUMENT(number, name, kind, ...) \
  settings.name = ::korvel::library::copyArgument(::korvel::form::option_kind::kind{}, name);

}  // namespace korvel::library
