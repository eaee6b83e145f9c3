// The exports' parameter lists made from the call-option table, and the
// compile-time check that the public headers spell out the same list: the
// same types (the function types compared) and the same names in the same
// order (the header's text, embedded by the build, read at compile time).
// A reordered or renamed parameter in either place stops the build.
#pragma once

#include <span>
#include <string_view>

#include "form/call_options.h"
#include "korvel/application.h"

// ", type name" per option, for a parameter list after the application.
#define KORVEL_PARAMETER(number, name, kind, ...) , ::korvel::form::option_kind::kind::Argument name
// ", type" per option, for a function type.
#define KORVEL_PARAMETER_TYPE(number, name, kind, ...) , ::korvel::form::option_kind::kind::Argument
// ", \"name\"" per option, for the list of names.
#define KORVEL_PARAMETER_NAME(number, name, ...) , #name

namespace korvel::library {

using CurrentExportType = void(Application* KORVEL_CALL_OPTIONS(KORVEL_PARAMETER_TYPE));
using EarlierExportType = void(Application* KORVEL_EARLIER_CALL_OPTIONS(KORVEL_PARAMETER_TYPE));

inline constexpr std::string_view currentParameterNames[] = {
    "application" KORVEL_CALL_OPTIONS(KORVEL_PARAMETER_NAME)};
inline constexpr std::string_view earlierParameterNames[] = {
    "application" KORVEL_EARLIER_CALL_OPTIONS(KORVEL_PARAMETER_NAME)};

namespace detail {

constexpr bool identifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace detail

// Whether the parameter list that starts at the header's first
// "korvel::Application* application" names exactly `names`, in order: the
// name of a parameter is its last word before the comma or the closing
// parenthesis; comments are skipped.
constexpr bool declaresParameters(std::string_view header, std::span<const std::string_view> names) {
  std::size_t at = header.find("korvel::Application* application");
  if (at == std::string_view::npos) return false;
  auto expected = names.begin();
  std::string_view lastWord;
  while (at < header.size()) {
    const char c = header[at];
    if (header.substr(at, 2) == "//") {
      at = header.find('\n', at);
      if (at == std::string_view::npos) return false;
      continue;
    }
    if (detail::identifierCharacter(c)) {
      const std::size_t start = at;
      while (at < header.size() && detail::identifierCharacter(header[at])) ++at;
      lastWord = header.substr(start, at - start);
      continue;
    }
    if (c == ',' || c == ')') {
      if (expected == names.end() || lastWord != *expected) return false;
      ++expected;
      if (c == ')') return expected == names.end();
    }
    ++at;
  }
  return false;
}

}  // namespace korvel::library
