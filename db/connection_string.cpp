// Parser of OLE DB connection strings.
#include "db/connection_string.h"

#include "base/exception.h"
#include "db/text_util.h"

#include <string>

namespace korvel::db {

// A repeated key keeps its first spelling and position and only its value changes, so items()
// lists each key once, in the order keys were first seen.
void ConnectionProperties::set(std::string key, std::string value) {
  for (auto& item : items_) {
    if (equalsIgnoreCase(item.first, key)) {
      item.second = std::move(value);
      return;
    }
  }
  items_.emplace_back(std::move(key), std::move(value));
}

// set() keeps keys unique without regard to case, so at most one item matches; the value is
// returned as a copy.
std::optional<std::string> ConnectionProperties::get(std::string_view key) const {
  for (const auto& item : items_)
    if (equalsIgnoreCase(item.first, key)) return item.second;
  return std::nullopt;
}

// The order of the synonyms decides, not their order in the string: with keys {"Data Source",
// "Server"} and both present, the "Data Source" value is returned.
std::optional<std::string> ConnectionProperties::getAny(std::initializer_list<std::string_view> keys) const {
  for (auto key : keys)
    if (auto value = get(key)) return value;
  return std::nullopt;
}

namespace {

// Reads a quoted value starting at text[pos] (the opening quote); returns the
// value and leaves pos after the closing quote.
std::string readQuoted(std::string_view text, std::size_t& pos) {
  // The opening character, '"' or '\'', is the only one that closes the value; the other quote
  // kind is kept as an ordinary character.
  const char quote = text[pos++];
  std::string value;
  while (true) {
    if (pos >= text.size()) throw EOleException("Invalid connection string: a quoted value is not closed");
    if (text[pos] == quote) {
      // A doubled quote stands for one quote, so 'it''s' reads as it's.
      if (pos + 1 < text.size() && text[pos + 1] == quote) {
        value += quote;
        pos += 2;
        continue;
      }
      ++pos;
      return value;
    }
    value += text[pos++];
  }
}

}  // namespace

ConnectionProperties parseConnectionString(std::string_view text) {
  ConnectionProperties properties;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // If a ';' comes before any '=', the piece up to it has no key/value pair.
    const std::size_t end = text.find_first_of(";=", pos);
    if (end == std::string_view::npos || text[end] == ';') {
      // A piece without '=' is only acceptable when blank (";;" or a trailing ';').
      const auto piece = trimBlanks(text.substr(pos, end == std::string_view::npos ? text.npos : end - pos));
      // Given "abc;x=1", the piece "abc" is refused, and the message reports position 1 because
      // pos is counted from 0.
      if (!piece.empty())
        throw EOleException("Invalid connection string: the part at position " + std::to_string(pos + 1) +
                            " has no '='");
      if (end == std::string_view::npos) break;
      pos = end + 1;
      continue;
    }
    const auto key = trimBlanks(text.substr(pos, end - pos));
    if (key.empty()) throw EOleException("Invalid connection string: a value has no key");
    pos = end + 1;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    std::string value;
    // A value is read as quoted only when the quote is its first non-blank character, so
    // Password=a"b keeps its quote as it is.
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
      value = readQuoted(text, pos);
      while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
      // After the closing quote, only blanks may come before the ';' or the end of the text.
      if (pos < text.size() && text[pos] != ';')
        throw EOleException("Invalid connection string: text after the quoted value of '" + std::string(key) +
                            "'");
    } else {
      // An unquoted value runs to the next ';' and keeps any '=', so "a=b=c" gives key "a" the
      // value "b=c".
      const std::size_t valueEnd = text.find(';', pos);
      value = std::string(trimBlanks(text.substr(pos, valueEnd == text.npos ? text.npos : valueEnd - pos)));
      pos = valueEnd == text.npos ? text.size() : valueEnd;
    }
    if (pos < text.size()) ++pos;  // the ';'
    // set() makes a later duplicate key replace the earlier value.
    properties.set(std::string(key), std::move(value));
  }
  return properties;
}

std::string valueForMessage(std::string_view value) {
  // Any '=' suppresses the value entirely, so no part of a glued-on pair is echoed.
  if (value.find('=') != std::string_view::npos) return "";
  return ": '" + std::string(value) + "'";
}

}  // namespace korvel::db
