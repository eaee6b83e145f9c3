// Locale-independent conversions of driver values.
#include "db/value_conversion.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/ascii.h"
#include "db/text_util.h"

namespace korvel::db {

// Accepts what std::from_chars reads as a double after trimming and dropping one leading '+',
// which from_chars itself refuses: "+1.5" gives 1.5, "1e3" gives 1000.
std::optional<double> parseDecimal(std::string_view text) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Blank text, a lone "+", a value out of double range and trailing characters such as "1.5x" all
  // give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  text = trimBlanks(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only a text read wholly as an int64 returns here; "+7" fails, since integer from_chars takes
  // no plus sign, and falls through to the decimal path.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return value;
  // A whole number written as a decimal ("3.0").
  const auto decimal = parseDecimal(text);
  // The bound keeps the cast inside int64, whose limit is about 9.22e18: "3.0" and "+7" give 3 and
  // 7, while "3.5" and "99999999999999999999" give nothing.
  if (decimal && std::trunc(*decimal) == *decimal && std::fabs(*decimal) < 9.2e18)
    return static_cast<std::int64_t>(*decimal);
  return std::nullopt;
}

namespace {

// Reads a field of exactly `digits` characters as an int and moves pos past it; on failure pos
// stays where it was.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
  if (pos + digits > text.size()) return false;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
  if (error != std::errc() || end != text.data() + pos + digits) return false;
  pos += digits;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

// Accepts a date "YYYY-MM-DD", optionally followed by a space or 'T' and "HH:MM", then an optional
// ":SS" and fraction of a second; anything after that is refused.
std::optional<DateTime> parseDateTime(std::string_view text) {
  text = trimBlanks(text);
  DateTime t;
  // A date alone therefore comes out at midnight.
  t.hour = t.minute = t.second = t.millisecond = 0;
  std::size_t pos = 0;
  if (!readNumber(text, pos, 4, t.year) || !expect(text, pos, '-') || !readNumber(text, pos, 2, t.month) ||
      !expect(text, pos, '-') || !readNumber(text, pos, 2, t.day))
    return std::nullopt;
  // Days are checked only against 31, not against the month's length.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return std::nullopt;
  if (pos == text.size()) return t;
  if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
  ++pos;
  if (!readNumber(text, pos, 2, t.hour) || !expect(text, pos, ':') || !readNumber(text, pos, 2, t.minute))
    return std::nullopt;
  // Seconds are optional, but a colon must be followed by two digits.
  if (pos < text.size() && text[pos] == ':' && !(++pos, readNumber(text, pos, 2, t.second)))
    return std::nullopt;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::size_t digits = 0;
    int fraction = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (digits < 3) fraction = fraction * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Only the first three fraction digits count, scaled to milliseconds: ".5" gives 500, ".05"
    // gives 50, ".1239" gives 123 without rounding.
    for (std::size_t d = digits; d < 3; ++d) fraction *= 10;
    t.millisecond = fraction;
  }
  if (pos != text.size() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

namespace {

std::string numberText(const Value& value) {
  // Floats take to_chars' shortest round-trip form, independent of the locale, so 0.1 becomes
  // "0.1".
  if (value.type() == ValueType::Integer) return std::to_string(value.asInteger());
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.asFloat());
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::optional<Value> convertTo(const Value& value, FieldType type) {
  // A null value passes through unchanged for every target type.
  if (value.isNull()) return value;
  switch (valueTypeOf(type)) {
    case ValueType::Text:
      if (value.type() == ValueType::Text) return value;
      if (value.isNumber()) return Value::text(numberText(value));
      return std::nullopt;
    case ValueType::Integer:
      if (value.type() == ValueType::Integer) return value;
      if (value.type() == ValueType::Boolean) return Value::integer(value.asBoolean() ? 1 : 0);
      // Only whole floats within the int64 bound convert; 2.5 gives nothing.
      if (value.type() == ValueType::Float && std::trunc(value.asFloat()) == value.asFloat() &&
          std::fabs(value.asFloat()) < 9.2e18)
        return Value::integer(static_cast<std::int64_t>(value.asFloat()));
      if (value.type() == ValueType::Text)
        if (auto number = parseInteger(value.asText())) return Value::integer(*number);
      return std::nullopt;
    case ValueType::Float:
      if (value.isNumber()) return Value::floating(value.toNumber());
      if (value.type() == ValueType::Text)
        if (auto number = parseDecimal(value.asText())) return Value::floating(*number);
      return std::nullopt;
    case ValueType::Boolean:
      if (value.type() == ValueType::Boolean) return value;
      if (value.type() == ValueType::Integer) return Value::boolean(value.asInteger() != 0);
      if (value.type() == ValueType::Text) {
        // Numeric text is tried first, so "0" is false and "2" or "1.0" true; then "true" or
        // "false" in any case, with blanks around.
        if (auto number = parseInteger(value.asText())) return Value::boolean(*number != 0);
        if (equalsIgnoringCase(trimBlanks(value.asText()), "true")) return Value::boolean(true);
        if (equalsIgnoringCase(trimBlanks(value.asText()), "false")) return Value::boolean(false);
      }
      return std::nullopt;
    case ValueType::DateTime:
      if (value.type() == ValueType::DateTime) return value;
      if (value.type() == ValueType::Text)
        if (auto time = parseDateTime(value.asText())) return Value::dateTime(*time);
      return std::nullopt;
    // A field type that maps to Null converts nothing, as does any pairing not listed, such as a
    // float to Boolean.
    case ValueType::Null:
      break;
  }
  return std::nullopt;
}

}  // namespace korvel::db
