// Operators of the expression language on typed values.
#include "expr/value_ops.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/ascii.h"
#include "base/exception.h"
#include "base/number_text.h"

namespace korvel::expr {
namespace {

using Int = std::int64_t;

// In the dative, as the messages put it: "нельзя применить ... к числу".
const char* typeName(const Value& value) {
  // Gives the dative noun phrase that typeError puts after "к" and "и". Integer and Float share
  // one phrase, so a message never tells the two number types apart.
  switch (value.type()) {
    case ValueType::Null:
      return "пустому значению";
    case ValueType::Boolean:
      return "логическому значению";
    case ValueType::Integer:
    case ValueType::Float:
      return "числу";
    case ValueType::Text:
      return "тексту";
    case ValueType::DateTime:
      return "дате";
  }
  // Reached only when the type holds a value outside the listed enumerators.
  return "значению";
}

// Gives the operator as a script writes it, for the messages of typeError and wholeOperand.
const char* symbol(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add:
      return "+";
    case BinaryOp::Subtract:
      return "-";
    case BinaryOp::Multiply:
      return "*";
    case BinaryOp::Divide:
      return "/";
    case BinaryOp::IntegerDivide:
      return "div";
    case BinaryOp::Modulo:
      return "mod";
    case BinaryOp::Or:
      return "or";
    case BinaryOp::Xor:
      return "xor";
    case BinaryOp::Equal:
      return "=";
    case BinaryOp::NotEqual:
      return "<>";
    case BinaryOp::Less:
      return "<";
    case BinaryOp::Greater:
      return ">";
    case BinaryOp::LessEqual:
      return "<=";
    case BinaryOp::GreaterEqual:
      return ">=";
  }
  return "?";
}

// Marked noreturn, so callers such as arithmeticOperand can end a switch branch with it and need
// no return after it.
[[noreturn]] void typeError(BinaryOp op, const Value& left, const Value& right) {
  throw EReportError(std::string("нельзя применить \"") + symbol(op) + "\" к " + typeName(left) + " и " +
                     typeName(right));
}

std::string_view trimmed(std::string_view text) {
  // Only space, tab, CR and LF count as blanks. isTrue and numberFromText both trim with it, so "
  // 12 " reads as 12.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

Value checkedFloat(double d) {
  // Every floating result of + - * / passes through here, so an infinity or NaN never becomes a
  // Value. For example, 1e308 * 10 gives inf and raises the error.
  if (!std::isfinite(d)) throw EReportError("результат — слишком большое число");
  return Value::floating(d);
}

// A number operand of - * /; nothing counts as 0, texts must hold a number.
Value arithmeticOperand(BinaryOp op, const Value& value, const Value& other) {
  // Null becomes Integer 0, so null - 5 gives -5. The text '3' becomes Integer 3 through
  // numberFromText, and 'abc' raises "не число". Boolean and DateTime raise typeError with both
  // operands.
  switch (value.type()) {
    case ValueType::Null:
      return Value::integer(0);
    case ValueType::Integer:
    case ValueType::Float:
      return value;
    case ValueType::Text:
      if (auto number = numberFromText(value.asText())) return *number;
      throw EReportError("'" + value.asText() + "' — не число");
    default:
      typeError(op, value, other);
  }
}

Value integerArithmetic(BinaryOp op, Int a, Int b) {
  constexpr Int maxInt = std::numeric_limits<Int>::max();
  constexpr Int minInt = std::numeric_limits<Int>::min();
  // The result is worked out in double up front and used only when the Int result would not fit.
  // For example, maxInt + 1 yields the Float 9.223372036854775808e18 instead of wrapping.
  const double exact = op == BinaryOp::Add        ? static_cast<double>(a) + static_cast<double>(b)
                       : op == BinaryOp::Subtract ? static_cast<double>(a) - static_cast<double>(b)
                                                  : static_cast<double>(a) * static_cast<double>(b);
  switch (op) {
    case BinaryOp::Add:
      // The overflow test never performs the overflowing addition. With a = maxInt - 1 and b = 2,
      // maxInt - b is less than a, so the result goes to Float.
      if ((b > 0 && a > maxInt - b) || (b < 0 && a < minInt - b)) return checkedFloat(exact);
      return Value::integer(a + b);
    case BinaryOp::Subtract:
      if ((b < 0 && a > maxInt + b) || (b > 0 && a < minInt + b)) return checkedFloat(exact);
      return Value::integer(a - b);
    default:
      // Past 2^62 the product may not fit; such sizes are floating anyway.
      if (std::fabs(exact) >= 4.6e18) return checkedFloat(exact);
      return Value::integer(a * b);
  }
}

// Reads a div or mod operand as Int. Integers pass as they are, 4.0 becomes 4, and 4.5, or
// anything out of range, raises the error.
Int wholeOperand(BinaryOp op, const Value& value, const Value& other) {
  const Value number = arithmeticOperand(op, value, other);
  if (number.type() == ValueType::Integer) return number.asInteger();
  const double d = number.asFloat();
  // Whole floating values are accepted; 2^63 itself is not representable.
  if (d != std::trunc(d) || !(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
    throw EReportError(std::string("\"") + symbol(op) + "\" needs whole numbers, not " + numberText(number));
  return static_cast<Int>(d);
}

Value wholeArithmetic(BinaryOp op, const Value& left, const Value& right) {
  const Int a = wholeOperand(op, left, right), b = wholeOperand(op, right, left);
  // Zero is checked for div and mod alike, before any division, so 7 mod 0 also raises the error.
  if (b == 0) throw EReportError("деление на ноль");
  // Divisor -1 is handled here. For a = minInt, a / -1 and a % -1 would not fit in Int, so div
  // goes through negate, which makes that case the Float 2^63, and mod is always 0.
  if (b == -1) return op == BinaryOp::Modulo ? Value::integer(0) : negate(Value::integer(a));
  // C++ truncates toward zero: -7 div 2 gives -3, and -7 mod 2 gives -1, taking the sign of the
  // dividend.
  return Value::integer(op == BinaryOp::Modulo ? a % b : a / b);
}

Value arithmetic(BinaryOp op, const Value& left, const Value& right) {
  // Null stays Null only when both sides are null. A single null is read as 0 by
  // arithmeticOperand.
  if (left.isNull() && right.isNull()) return Value();
  const Value a = arithmeticOperand(op, left, right);
  const Value b = arithmeticOperand(op, right, left);
  // Division always yields Float, so 6 / 3 gives 2.0. The zero test runs on the converted operand,
  // so the text '0' as divisor also raises the error.
  if (op == BinaryOp::Divide) {
    if (b.toNumber() == 0.0) throw EReportError("деление на ноль");
    return checkedFloat(a.toNumber() / b.toNumber());
  }
  // Two integers keep Int arithmetic with the overflow fallback. A Float on either side switches
  // to double.
  if (a.type() == ValueType::Integer && b.type() == ValueType::Integer)
    return integerArithmetic(op, a.asInteger(), b.asInteger());
  const double x = a.toNumber(), y = b.toNumber();
  return checkedFloat(op == BinaryOp::Add ? x + y : op == BinaryOp::Subtract ? x - y : x * y);
}

// Texts join, numbers add, nothing leaves the other side as it is; a
// number joined to a text is written as numberText writes it.
Value add(Value&& left, const Value& right) {
  // A null side returns the other side untouched, whatever its type, so null + true gives true
  // without a type check.
  if (right.isNull()) return std::move(left);
  if (left.isNull()) return right;
  const bool leftText = left.type() == ValueType::Text, rightText = right.type() == ValueType::Text;
  // When a text is involved, the other side must be a text or a number. 'No ' + 5 gives "No 5",
  // while 5 + '3' gives the text "53", not 8. A Boolean or date beside a text raises typeError.
  if (leftText || rightText) {
    const Value& other = leftText ? right : left;
    if (other.type() != ValueType::Text && !other.isNumber()) typeError(BinaryOp::Add, left, right);
    if (leftText) {
      // `left` is our own temporary: take its text instead of copying it.
      std::string joined = std::move(const_cast<std::string&>(left.asText()));
      joined += rightText ? right.asText() : numberText(right);
      return Value::text(std::move(joined));
    }
    return Value::text(numberText(left) + right.asText());
  }
  // With no text on either side, both operands must be numbers. A Boolean or DateTime raises the
  // error here, before arithmetic.
  if (!left.isNumber() || !right.isNumber()) typeError(BinaryOp::Add, left, right);
  return arithmetic(BinaryOp::Add, left, right);
}

template <typename T>
int order(const T& a, const T& b) {
  // Uses only operator< and returns -1, 0 or 1.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Two integers are compared exactly. Any other pair is compared after converting both to double.
int compareNumbers(const Value& a, const Value& b) {
  if (a.type() == ValueType::Integer && b.type() == ValueType::Integer)
    return order(a.asInteger(), b.asInteger());
  return order(a.toNumber(), b.toNumber());
}

// Turns isTrue's error into nullopt, so comparing a Boolean with an unreadable text leaves them
// unordered instead of raising.
std::optional<bool> truthOf(const Value& value) {
  try {
    return isTrue(value);
  } catch (const EReportError&) {
    return std::nullopt;
  }
}

// Three-way comparison; nullopt when the two cannot be ordered (then they
// are simply unequal).
std::optional<int> compare(const Value& a, const Value& b) {
  const ValueType ta = a.type(), tb = b.type();
  if (ta == ValueType::Null && tb == ValueType::Null) return 0;
  // A DateTime orders only against another DateTime. The fields are compared from year down to
  // millisecond, and the first difference decides.
  if (ta == ValueType::DateTime || tb == ValueType::DateTime) {
    if (ta != tb) return std::nullopt;
    const DateTime &x = a.asDateTime(), &y = b.asDateTime();
    const int xs[] = {x.year, x.month, x.day, x.hour, x.minute, x.second, x.millisecond};
    const int ys[] = {y.year, y.month, y.day, y.hour, y.minute, y.second, y.millisecond};
    for (int i = 0; i < 7; ++i)
      if (xs[i] != ys[i]) return order(xs[i], ys[i]);
    return 0;
  }
  // A Boolean against anything goes through isTrue on both sides, and false sorts below true. true
  // = 1 and true = 'TRUE' are equal, while true = 'Yes' is unordered and so unequal.
  if (ta == ValueType::Boolean || tb == ValueType::Boolean) {
    const auto x = truthOf(a), y = truthOf(b);
    if (!x || !y) return std::nullopt;
    return order(*x, *y);
  }
  // Null stands for "" against a text and for 0 against a number. The Null-with-Null, DateTime and
  // Boolean cases were settled above.
  if (ta == ValueType::Null) return compare(tb == ValueType::Text ? Value::text("") : Value::integer(0), b);
  if (tb == ValueType::Null) return compare(a, ta == ValueType::Text ? Value::text("") : Value::integer(0));
  // Two texts compare bytewise through std::string's ordering, so case counts.
  if (ta == ValueType::Text && tb == ValueType::Text) return order(a.asText(), b.asText());
  if (ta == ValueType::Text || tb == ValueType::Text) {
    // A text against a number: as numbers when the text holds one, else
    // as texts.
    const Value& text = ta == ValueType::Text ? a : b;
    const Value& number = ta == ValueType::Text ? b : a;
    int result;
    // '10' against 9 compares the numbers 10 and 9. 'abc' against 9 compares the texts 'abc' and
    // '9'.
    if (auto read = numberFromText(text.asText()))
      result = compareNumbers(*read, number);
    else
      result = order(std::string_view(text.asText()), std::string_view(numberText(number)));
    // result is worked out as text against number, and its sign is flipped when the text was the
    // right operand.
    return ta == ValueType::Text ? result : -result;
  }
  return compareNumbers(a, b);
}

// Equal and NotEqual never raise: pairs that cannot be ordered are simply unequal. The ordering
// operators raise typeError for them, as in date < 5.
Value comparison(BinaryOp op, const Value& left, const Value& right) {
  const std::optional<int> c = compare(left, right);
  if (op == BinaryOp::Equal) return Value::boolean(c == 0);
  if (op == BinaryOp::NotEqual) return Value::boolean(c != 0);
  if (!c) typeError(op, left, right);
  switch (op) {
    case BinaryOp::Less:
      return Value::boolean(*c < 0);
    case BinaryOp::Greater:
      return Value::boolean(*c > 0);
    case BinaryOp::LessEqual:
      return Value::boolean(*c <= 0);
    // Covers GreaterEqual. applyBinary sends only comparison operators here.
    default:
      return Value::boolean(*c >= 0);
  }
}

}  // namespace

bool isTrue(const Value& value) {
  switch (value.type()) {
    case ValueType::Null:
      return false;
    case ValueType::Boolean:
      return value.asBoolean();
    case ValueType::Integer:
      return value.asInteger() != 0;
    case ValueType::Float:
      return value.asFloat() != 0.0;
    case ValueType::Text: {
      // The text is trimmed, and "true" and "false" match in any case. A numeric text goes back
      // through isTrue as a number, so "-1" is true and "0.0" is false. Any other text raises the
      // error.
      const std::string_view text = trimmed(value.asText());
      if (text.empty() || equalsIgnoringCase(text, "false")) return false;
      if (equalsIgnoringCase(text, "true")) return true;
      if (auto number = numberFromText(text)) return isTrue(*number);
      throw EReportError("'" + value.asText() + "' — ни истина, ни ложь");
    }
    case ValueType::DateTime:
      break;
  }
  // DateTime, and a type outside the enumerators, end here.
  throw EReportError("дата не бывает ни истиной, ни ложью");
}

std::optional<Value> numberFromText(std::string_view text) {
  text = trimmed(text);
  // Digits go through from_chars, which always expects '.'.
  char buffer[64];
  // Texts of 64 or more characters are refused before anything is copied, so the copy into buffer
  // below always fits.
  if (text.empty() || text.size() >= sizeof buffer) return std::nullopt;
  const char separator = decimalSeparator();
  std::size_t i = 0;
  bool integral = true, digits = false;
  // The scan only checks shape before from_chars runs. It allows one sign, digits, and one '.' or
  // separator before any exponent. 'e' counts only after a digit, and it must be followed by
  // something other than its sign, so "1e" and "1e+" are refused.
  if (text[i] == '-' || text[i] == '+') ++i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == separator) && integral) {
      integral = false;
    } else if ((c == 'e' || c == 'E') && digits) {
      integral = false;
      if (i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == '+')) ++i;
      if (i + 1 >= text.size()) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  std::size_t length = 0;
  // The current separator becomes '.', so with ',' as separator "1,5" becomes "1.5" and reads as
  // Float 1.5.
  for (char c : text) buffer[length++] = c == separator ? '.' : c;
  // from_chars takes no leading '+', so it is skipped.
  const char* first = buffer[0] == '+' ? buffer + 1 : buffer;
  const char* last = buffer + length;
  if (integral) {
    Int i64 = 0;
    auto [end, error] = std::from_chars(first, last, i64);
    // An integral text must be consumed whole as Int. One too long for Int, such as
    // "99999999999999999999", falls through to the double parse and gives 1e20.
    if (error == std::errc() && end == last) return Value::integer(i64);
  }
  double d = 0;
  auto [end, error] = std::from_chars(first, last, d);
  // The double must consume the whole copy and be finite.
  if (error != std::errc() || end != last || !std::isfinite(d)) return std::nullopt;
  return Value::floating(d);
}

std::string numberText(const Value& number) {
  if (number.type() == ValueType::Integer) {
    // 24 bytes hold the longest Int, which is 20 characters including the minus sign.
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number.asInteger());
    (void)error;
    return std::string(buffer, end);
  }
  // Every non-integer goes through toNumber and FloatToStr.
  return FloatToStr(number.toNumber());
}

namespace {

// Two numbers, not both whole: the common case of report arithmetic, worked
// out without the conversions above and with the same results.
std::optional<Value> floatingBinary(BinaryOp op, const Value& left, const Value& right) {
  // applyBinary calls this only when one side is Float and the other is Float or Integer. div,
  // mod, or and xor return nullopt and take the general path.
  const double x = left.toNumber(), y = right.toNumber();
  switch (op) {
    case BinaryOp::Add:
      return checkedFloat(x + y);
    case BinaryOp::Subtract:
      return checkedFloat(x - y);
    case BinaryOp::Multiply:
      return checkedFloat(x * y);
    case BinaryOp::Divide:
      if (y == 0.0) throw EReportError("деление на ноль");
      return checkedFloat(x / y);
    case BinaryOp::Equal:
      return Value::boolean(order(x, y) == 0);
    case BinaryOp::NotEqual:
      return Value::boolean(order(x, y) != 0);
    case BinaryOp::Less:
      return Value::boolean(order(x, y) < 0);
    case BinaryOp::Greater:
      return Value::boolean(order(x, y) > 0);
    case BinaryOp::LessEqual:
      return Value::boolean(order(x, y) <= 0);
    case BinaryOp::GreaterEqual:
      return Value::boolean(order(x, y) >= 0);
    default:
      return std::nullopt;
  }
}

}  // namespace

Value applyBinary(BinaryOp op, Value&& left, const Value& right) {
  const ValueType lt = left.type(), rt = right.type();
  // Fast path for floating operands. Every other pair is dispatched by operator below.
  if ((lt == ValueType::Float && (rt == ValueType::Float || rt == ValueType::Integer)) ||
      (lt == ValueType::Integer && rt == ValueType::Float))
    if (std::optional<Value> result = floatingBinary(op, left, right)) return std::move(*result);
  switch (op) {
    case BinaryOp::Add:
      return add(std::move(left), right);
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
    case BinaryOp::Divide:
      return arithmetic(op, left, right);
    case BinaryOp::IntegerDivide:
    case BinaryOp::Modulo:
      return wholeArithmetic(op, left, right);
    case BinaryOp::Or:
      // Both operands already hold values, and each one goes through isTrue. An unreadable text on
      // either side raises the error.
      return Value::boolean(isTrue(left) || isTrue(right));
    case BinaryOp::Xor:
      return Value::boolean(isTrue(left) != isTrue(right));
    default:
      return comparison(op, left, right);
  }
}

Value negate(const Value& value) {
  switch (value.type()) {
    case ValueType::Null:
      return Value();
    case ValueType::Integer:
      // +2^63 has no Int, so the negation of minInt becomes a Float.
      if (value.asInteger() == std::numeric_limits<Int>::min()) return Value::floating(-value.toNumber());
      return Value::integer(-value.asInteger());
    case ValueType::Float:
      return Value::floating(-value.asFloat());
    case ValueType::Text:
      // A numeric text is negated as a number, so '-5' gives 5. Null stays Null, and Boolean or
      // DateTime raise the error.
      if (auto number = numberFromText(value.asText())) return negate(*number);
      throw EReportError("'" + value.asText() + "' — не число");
    default:
      throw EReportError(std::string("нельзя применить \"-\" к ") + typeName(value));
  }
}

}  // namespace korvel::expr
