// ASCII case folding for names: field, object, variable, key and keyword
// names compare without regard to the case of their Latin letters, whatever
// the process locale (the C library's tolower follows it). Inline, because
// a preparation compares names in every look-up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvel {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// A hash under which names that equalsIgnoringCase holds equal are equal;
// FNV-1a over 64 bits, the same on every platform.
inline std::size_t hashIgnoringCase(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(asciiLower(c))) * 1099511628211ull;
  return static_cast<std::size_t>(hash);
}

inline void appendLowerAscii(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.append(text);
  std::transform(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                 out.begin() + static_cast<std::ptrdiff_t>(start), asciiLower);
}

inline std::string toUpperAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), asciiUpper);
  return upper;
}

}  // namespace korvel
