// The built-in functions of scripts: whole numbers in 64 bits, numbers as
// text in the current decimal separator (base/number_text.h), and text
// functions counting UTF-8 characters, with the first character at 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/ascii.h"
#include "base/number_text.h"
#include "expr/script_nodes.h"

namespace korvel::expr {
namespace {

using Args = std::span<Value>;
// 2^63 as a double. A double in [-2^63, 2^63) converts to a 64-bit integer without overflow; the
// upper bound is exclusive because 2^63 itself does not fit.
constexpr double kTwoTo63 = 9223372036854775808.0;

// Null reads as 0, a number as its double, and text as the number numberFromText reads from it.
// Text that is no number, and any other type, raises EReportError with the function's name in
// front.
double numberArgument(const Value& value, const char* function) {
  switch (value.type()) {
    case ValueType::Null:
      return 0;
    case ValueType::Integer:
    case ValueType::Float:
      return value.toNumber();
    case ValueType::Text:
      if (auto read = numberFromText(value.asText())) return read->toNumber();
      throw EReportError(std::string(function) + ": '" + value.asText() + "' — не число");
    default:
      throw EReportError(std::string(function) + ": нужен число");
  }
}

// Numbers become numberText's text, booleans "True" or "False", and null or any other type empty
// text.
std::string textArgument(const Value& value) {
  switch (value.type()) {
    case ValueType::Text:
      return value.asText();
    case ValueType::Integer:
    case ValueType::Float:
      return numberText(value);
    case ValueType::Boolean:
      return value.asBoolean() ? "True" : "False";
    default:
      return {};
  }
}

// convertTo with Variant hands the value back as it is, so an integer passes straight through.
// Anything else must be a whole double within range: 3.0 and "7" give 3 and 7, while 2.5 raises.
std::int64_t wholeArgument(const Value& value, const char* function) {
  const Value n = convertTo(VarType::Variant, value);
  if (n.type() == ValueType::Integer) return n.asInteger();
  const double d = numberArgument(n, function);
  if (d != std::trunc(d) || !(d >= -kTwoTo63 && d < kTwoTo63))
    throw EReportError(std::string(function) + ": нужно целое число, а не " + FloatToStr(d));
  return static_cast<std::int64_t>(d);
}

// Names NaN and the infinities in range errors; finite values go through FloatToStr.
std::string describe(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  return FloatToStr(x);
}

// Every double below 2^63 in magnitude is kept exactly; beyond, an error.
Value whole(double value, const char* function, double x) {
  // Written as a negated range test so that NaN also fails it, since every comparison with NaN is
  // false.
  if (!(value >= -kTwoTo63 && value < kTwoTo63))
    throw EReportError(std::string(function) + ": " + describe(x) + " вне диапазона целых чисел");
  return Value::integer(static_cast<std::int64_t>(value));
}

// Rounds toward zero into a 64-bit integer: -2.7 gives -2, and 1e19 raises.
Value Trunc(Args a) {
  const double x = numberArgument(a[0], "Trunc");
  return whole(std::trunc(x), "Trunc", x);
}

// Ties go to the even neighbour.
Value Round(Args a) {
  const double x = numberArgument(a[0], "Round");
  double result = std::trunc(x);
  const double rest = x - result;  // exact: both share x's binary exponent or less
  if (std::abs(rest) > 0.5 || (std::abs(rest) == 0.5 && std::fmod(result, 2.0) != 0))
    result += x < 0 ? -1 : 1;
  return whole(result, "Round", x);
}

// Unlike Trunc, keeps a double, so there is no range error: 1e20 stays 1e20.
Value Int(Args a) { return Value::floating(std::trunc(numberArgument(a[0], "Int"))); }

// The result keeps x's sign: -2.75 gives -0.75.
Value Frac(Args a) {
  const double x = numberArgument(a[0], "Frac");
  return Value::floating(x - std::trunc(x));
}

// Integers stay integers, except INT64_MIN, whose negation would overflow; it takes the double
// path and gives 2^63 as a float.
Value Abs(Args a) {
  if (a[0].type() == ValueType::Integer && a[0].asInteger() != INT64_MIN)
    return Value::integer(a[0].asInteger() < 0 ? -a[0].asInteger() : a[0].asInteger());
  return Value::floating(std::fabs(numberArgument(a[0], "Abs")));
}

// Whole numbers only: 2.5 raises, and "42" gives "42".
Value IntToStr(Args a) { return Value::text(std::to_string(wholeArgument(a[0], "IntToStr"))); }

// Every number of a script is a double: written as FloatToStr writes one.
Value FloatToStrFunction(Args a) { return Value::text(FloatToStr(numberArgument(a[0], "FloatToStr"))); }

// A number only becomes a double; anything else goes to StrToFloat as text.
Value StrToFloatFunction(Args a) {
  if (a[0].isNumber()) return Value::floating(a[0].toNumber());
  return Value::floating(StrToFloat(textArgument(a[0])));
}

// A number must be whole (3.0 gives 3); anything else goes to StrToInt as text.
Value StrToIntFunction(Args a) {
  if (a[0].isNumber()) return Value::integer(wholeArgument(a[0], "StrToInt"));
  return Value::integer(StrToInt(textArgument(a[0])));
}

// The first argument is the pattern as text, the second the number to format.
Value FormatFloatFunction(Args a) {
  return Value::text(FormatFloat(textArgument(a[0]), numberArgument(a[1], "FormatFloat")));
}

// Byte offset of the character at 0-based `index`, or the text's size.
std::size_t offsetOf(const std::string& text, std::int64_t index) {
  // Each step passes the lead byte and then every continuation byte (10xxxxxx). An index past the
  // end stops at the size. For "éa", where é takes 2 bytes, index 1 gives 2.
  std::size_t at = 0;
  for (std::int64_t i = 0; i < index && at < text.size(); ++i) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// Counts each byte that is not a continuation byte, that is, one per character: "éa" has 3 bytes
// and gives 2.
std::int64_t characters(const std::string& text) {
  std::int64_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

Value Length(Args a) { return Value::integer(characters(textArgument(a[0]))); }

// An index below 1 is taken as 1, and a missing count means the rest of the text. Copy("abcdef",
// 2, 3) gives first 1 and last 4, so "bcd". With the index past the end, first and last are both
// the size, giving empty text. Testing count against the length keeps index - 1 + count from
// overflowing when count is INT64_MAX.
Value Copy(Args a) {
  const std::string text = textArgument(a[0]);
  const std::int64_t index = std::max<std::int64_t>(wholeArgument(a[1], "Copy"), 1);
  const std::int64_t count = a.size() > 2 ? wholeArgument(a[2], "Copy") : INT64_MAX;
  if (count <= 0) return Value::text("");
  const std::size_t first = offsetOf(text, index - 1);
  const std::size_t last = count > characters(text) ? text.size() : offsetOf(text, index - 1 + count);
  return Value::text(text.substr(first, last - std::min(first, last)));
}

// Searches bytes, then turns the byte offset into a 1-based character position. Pos("c", "abc")
// gives 3. An empty part or no match gives 0.
Value Pos(Args a) {
  const std::string part = textArgument(a[0]), text = textArgument(a[1]);
  if (part.empty()) return Value::integer(0);
  const std::size_t at = text.find(part);
  return Value::integer(at == std::string::npos ? 0 : characters(text.substr(0, at)) + 1);
}

// With an index outside 1..length or a count of 0 or less, returns before writing, so the target
// keeps even a non-text value. Delete of 3 at 2 turns 'abcdef' into 'aef'.
void Delete(Value& target, Args a) {
  std::string text = textArgument(target);
  const std::int64_t index = wholeArgument(a[0], "Delete"), count = wholeArgument(a[1], "Delete");
  if (index < 1 || count <= 0 || index > characters(text)) return;
  const std::size_t first = offsetOf(text, index - 1);
  const std::size_t last = count > characters(text) ? text.size() : offsetOf(text, index - 1 + count);
  text.erase(first, last - first);
  target = Value::text(std::move(text));
}

// Adds through applyBinary, so integer and double results follow the expression rules. The step
// defaults to 1.
void Inc(Value& target, Args a) {
  target = applyBinary(BinaryOp::Add, Value(target), a.empty() ? Value::integer(1) : a[0]);
}

void Dec(Value& target, Args a) {
  target = applyBinary(BinaryOp::Subtract, Value(target), a.empty() ? Value::integer(1) : a[0]);
}

// Blanks and control characters.
Value Trim(Args a) {
  const std::string text = textArgument(a[0]);
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return Value::text(text.substr(first, last - first));
}

Value UpperCase(Args a) { return Value::text(toUpperAscii(textArgument(a[0]))); }

Value LowerCase(Args a) {
  std::string lower;
  appendLowerAscii(lower, textArgument(a[0]));
  return Value::text(std::move(lower));
}

// Only 0..127, so the result is a single byte.
Value Chr(Args a) {
  const std::int64_t code = wholeArgument(a[0], "Chr");
  if (code < 0 || code > 127) throw EReportError("Chr: код " + std::to_string(code) + " вне 0..127");
  return Value::text(std::string(1, static_cast<char>(code)));
}

// True only when the value itself is null.
Value VarIsNull(Args a) { return Value::boolean(a[0].isNull()); }

// Compares through applyBinary, so mixed types compare as in expressions. On a tie the first
// argument is returned; Max does the same.
Value Min(Args a) { return applyBinary(BinaryOp::LessEqual, Value(a[0]), a[1]).asBoolean() ? a[0] : a[1]; }

Value Max(Args a) { return applyBinary(BinaryOp::GreaterEqual, Value(a[0]), a[1]).asBoolean() ? a[0] : a[1]; }

// Each entry sets one of function or procedure. A procedure's counts leave out its target
// variable, so Delete's 2 are the index and the count.
constexpr Builtin kBuiltins[] = {
    {"Trunc", 1, 1, Trunc, nullptr},
    {"Round", 1, 1, Round, nullptr},
    {"Int", 1, 1, Int, nullptr},
    {"Frac", 1, 1, Frac, nullptr},
    {"Abs", 1, 1, Abs, nullptr},
    {"Min", 2, 2, Min, nullptr},
    {"Max", 2, 2, Max, nullptr},
    {"IntToStr", 1, 1, IntToStr, nullptr},
    {"FloatToStr", 1, 1, FloatToStrFunction, nullptr},
    {"StrToFloat", 1, 1, StrToFloatFunction, nullptr},
    {"StrToInt", 1, 1, StrToIntFunction, nullptr},
    {"FormatFloat", 2, 2, FormatFloatFunction, nullptr},
    {"Length", 1, 1, Length, nullptr},
    {"Copy", 2, 3, Copy, nullptr},
    {"Pos", 2, 2, Pos, nullptr},
    {"Trim", 1, 1, Trim, nullptr},
    {"UpperCase", 1, 1, UpperCase, nullptr},
    {"LowerCase", 1, 1, LowerCase, nullptr},
    {"Chr", 1, 1, Chr, nullptr},
    {"VarIsNull", 1, 1, VarIsNull, nullptr},
    {"Delete", 2, 2, nullptr, Delete},
    {"Inc", 0, 1, nullptr, Inc},
    {"Dec", 0, 1, nullptr, Dec},
};

// Keeps every entry within the fixed argument array that BuiltinNode and BuiltinProcedureNode
// fill.
static_assert(std::all_of(std::begin(kBuiltins), std::end(kBuiltins), [](const Builtin& builtin) {
  return builtin.maxArguments <= kMaxBuiltinArguments;
}));

}  // namespace

// A linear, case-insensitive search; nullptr for an unknown name.
const Builtin* findBuiltin(std::string_view name) {
  for (const Builtin& builtin : kBuiltins)
    if (equalsIgnoringCase(builtin.name, name)) return &builtin;
  return nullptr;
}

}  // namespace korvel::expr

namespace korvel::expr {

// Format(pattern, [arguments]): %s, %d and %f (also %n, %g) with an
// optional "-", width and precision; %% for a percent sign.
Value FormatNode::evaluate(Evaluation& evaluation) const {
  // The pattern is evaluated first; each argument is evaluated only when a format consumes it,
  // left to right, so arguments beyond the last format are never evaluated.
  const std::string pattern = textArgument(pattern_->evaluate(evaluation));
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
      continue;
    }
    // start stays on the '%', so spec holds it too, e.g. "%-8.2".
    const std::size_t start = i++;
    if (i < pattern.size() && pattern[i] == '%') {
      out += '%';
      continue;
    }
    // Accepts '-', '.' and digits in any order; they are read as flag, width and precision below.
    while (i < pattern.size() &&
           (pattern[i] == '-' || pattern[i] == '.' || (pattern[i] >= '0' && pattern[i] <= '9')))
      ++i;
    // A pattern that ends inside a format raises.
    if (i >= pattern.size()) throw EReportError("Format: незаконченный формат в \"" + pattern + "\"");
    // More formats than arguments raises.
    if (next >= arguments_.size()) throw EReportError("Format: аргументов меньше, чем форматов");
    const Value argument = arguments_[next++]->evaluate(evaluation);
    const std::string spec = pattern.substr(start, i - start);
    // The kind is matched without regard to case, so %D works as %d.
    const char kind = asciiLower(pattern[i]);
    std::string piece;
    if (kind == 'd') {
      piece = std::to_string(wholeArgument(argument, "Format"));
    } else if (kind == 's') {
      piece = textArgument(argument);
    } else if (kind == 'f' || kind == 'n') {
      // %f and %n pass the whole spec, with "f" appended, to formatDisplay using the current
      // decimal separator, and skip the padding below.
      piece = formatDisplay(spec + "f", numberArgument(argument, "Format"), decimalSeparator());
      out += piece;
      continue;
    } else if (kind == 'g') {
      piece = FloatToStr(numberArgument(argument, "Format"));
    } else {
      throw EReportError(std::string("Format: неизвестный формат %") + pattern[i]);
    }
    // Width and "-" for %d, %s and %g: blanks on the left, or the right.
    const bool left = spec.size() > 1 && spec[1] == '-';
    // Width digits are read after '-' and up to '.', capped at 1000. "%5s" with "ab" gives "
    // ab", and "%-5s" gives "ab   ".
    std::size_t width = 0;
    for (std::size_t k = left ? 2 : 1; k < spec.size() && spec[k] != '.'; ++k)
      width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(spec[k] - '0'), 1000);
    // Width counts characters, not bytes.
    const auto length = static_cast<std::size_t>(characters(piece));
    if (length < width) piece.insert(left ? piece.size() : 0, width - length, ' ');
    out += piece;
  }
  return Value::text(std::move(out));
}

}  // namespace korvel::expr
