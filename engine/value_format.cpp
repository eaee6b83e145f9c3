// Value to text for printing.
#include "engine/value_format.h"

#include "base/date_time_text.h"
#include "base/number_text.h"

namespace korvel::engine {
// Null, Boolean, Text and DateTime return at once. Numbers go on: hideZeros blanks an integer or
// float equal to 0. A non-empty format is applied with the object's separator, or the default when
// it has none. Otherwise integers print through to_string and floats through FloatToStr.
std::string formatValue(const Value& value, const TextObject& object) {
  switch (value.type()) {
    case ValueType::Null:
      return {};
    case ValueType::Boolean:
      return value.asBoolean() ? "True" : "False";
    case ValueType::Text:
      return value.asText();
    case ValueType::DateTime:
      return dateTimeText(value.asDateTime());
    case ValueType::Integer:
    case ValueType::Float:
      break;
  }
  double number = value.toNumber();
  if (object.hideZeros && number == 0) return {};
  if (!object.format.empty())
    return formatDisplay(object.format, number, object.decimalSeparator.value_or(decimalSeparator()));
  if (value.type() == ValueType::Integer) return std::to_string(value.asInteger());
  return FloatToStr(number);
}

// A non-empty numberFormat replaces the object's format for numbers only. For "0,00", the comma
// becomes a point, giving pattern "0.00" printed with separator ','. A pattern with neither '.'
// nor ',' uses the default separator.
std::string formatValue(const Value& value, const TextObject& object, std::string_view numberFormat) {
  if (numberFormat.empty() || !value.isNumber()) return formatValue(value, object);
  // The place of the point in the pattern holds the separator to print.
  const std::size_t separator = numberFormat.find_first_of(".,");
  if (separator == std::string_view::npos)
    return formatDisplay(numberFormat, value.toNumber(), decimalSeparator());
  std::string pattern(numberFormat);
  pattern[separator] = '.';
  return formatDisplay(pattern, value.toNumber(), numberFormat[separator]);
}

}  // namespace korvel::engine
