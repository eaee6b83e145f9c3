// Built-in functions of scripts: 64-bit whole numbers and the text helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/exception.h"
#include "expr/script.h"
#include "script_host.h"

namespace korvel::expr::test {
namespace {

// Calls a built-in through a script function F(x) that returns it.
Value apply(const char* call, const std::vector<Value>& arguments) {
  // Programs are cached by call text for the whole process, so each distinct call is parsed once.
  static std::map<std::string, std::shared_ptr<const ScriptProgram>> programs;
  // operator[] inserts a null pointer on first use, and that triggers the parse below.
  auto& program = programs[call];
  if (!program)
    program = parseScript(std::string("function F(x, y, z: Variant): Variant;\nbegin\n  Result := ") + call +
                          ";\nend;\n");
  std::vector<Value> all = arguments;
  // F always takes three parameters, so the missing ones are padded with default Values.
  all.resize(3);
  // A fresh host serves each call; only the parsed program is reused.
  FakeScriptHost host;
  return ScriptRun(program).call("F", host, all);
}

std::int64_t Trunc(double x) { return apply("Trunc(x)", {Value::floating(x)}).asInteger(); }
std::int64_t Round(double x) { return apply("Round(x)", {Value::floating(x)}).asInteger(); }
double Int(double x) { return apply("Int(x)", {Value::floating(x)}).asFloat(); }

TEST(ScriptTrunc, DropsTheFractionTowardZeroInSixtyFourBits) {
  struct Case {
    double x;
    std::int64_t expected;
  };
  // The values sit at the 2^31 and 2^32 boundaries. 9007199254740993.0 already reads as 2^53 as a
  // double, and -9223372036854775808.0 is exactly -2^63, the int64 minimum.
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.0, 0},
      {2147483648.0, 2147483648LL},  // 2^31: a 32-bit whole number wraps here
      {21474836.48 * 100, 2147483648LL},
      {-2147483649.5, -2147483649LL},
      {4294967296.75, 4294967296LL},             // 2^32: the low 32 bits would read 0
      {9007199254740993.0, 9007199254740992LL},  // beyond 2^53: the double itself
      {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(Trunc(c.x), c.expected) << c.x;
}

TEST(ScriptRound, GoesToTheNearestWholeNumberWithTiesToEven) {
  struct Case {
    double x;
    std::int64_t expected;
  };
  // Ties go to the even neighbour for both signs, while 2.4999 and 2.5001 show that values off a
  // tie round normally.
  const Case cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {0.0, 0},
      {2147483648.5, 2147483648LL},  // tie, even below
      {2147483649.5, 2147483650LL},  // tie, even above
      {-3000000000.7, -3000000001LL},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << c.x;
}

TEST(ScriptTruncRound, OutOfRangeIsAClearError) {
  // 2^63 is one past the int64 maximum and -1e19 lies below the minimum. Infinity and NaN have no
  // whole value.
  for (double x : {9223372036854775808.0, -1e19, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(Trunc(x), ScriptError) << x;
    EXPECT_THROW(Round(x), ScriptError) << x;
  }
  try {
    Trunc(1e19);
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 3);
    EXPECT_NE(error.detail().find("Trunc: 1E19 вне диапазона целых чисел"), std::string::npos)
        << error.detail();
  }
}

// Int keeps a floating result, so 1e300, far beyond int64, comes back unchanged instead of
// failing.
TEST(ScriptInt, KeepsTheWholePartAsAFloatingValue) {
  EXPECT_EQ(Int(20.0), 20.0);
  EXPECT_EQ(Int(9.5), 9.0);
  EXPECT_EQ(Int(-9.5), -9.0);
  EXPECT_EQ(Int(1e300), 1e300);
}

// Positions count characters, not bytes: Cyrillic takes two bytes each.
TEST(ScriptText, PosCopyDeleteLengthTrim) {
  auto text = [](const char* call, Value x, Value y = {}, Value z = {}) {
    return apply(call, {x, y, z}).asText();
  };
  auto number = [](const char* call, Value x, Value y = {}) { return apply(call, {x, y}).asInteger(); };
  // Pos(sub, s) is 1-based. It returns 0 when sub is absent or empty, and the first match wins:
  // "bc" in "abcbc" gives 2.
  EXPECT_EQ(number("Pos(x, y)", Value::text(","), Value::text("12,345")), 3);
  EXPECT_EQ(number("Pos(x, y)", Value::text("."), Value::text("12,345")), 0);
  EXPECT_EQ(number("Pos(x, y)", Value::text(""), Value::text("abc")), 0);
  EXPECT_EQ(number("Pos(x, y)", Value::text("bc"), Value::text("abcbc")), 2);
  EXPECT_EQ(number("Pos(x, y)", Value::text("ив"), Value::text("Привет")), 3);
  EXPECT_EQ(number("Length(x)", Value::text("Привет")), 6);
  // Copy(s, start, count) counts characters from 1. A count past the end stops there, and a start
  // past the end gives "".
  EXPECT_EQ(text("Copy(x, y, z)", Value::text("Привет"), Value::integer(2), Value::integer(3)), "рив");
  EXPECT_EQ(text("Copy(x, y, z)", Value::text("abc"), Value::integer(2), Value::integer(99)), "bc");
  EXPECT_EQ(text("Copy(x, y, z)", Value::text("abc"), Value::integer(5), Value::integer(1)), "");

  struct Case {
    const char* text;
    int index, count;
    const char* expected;
  };
  const Case deletes[] = {
      {"1,2345", 5, 6, "1,23"},  // count past the end stops there
      {"1,2", 5, 1, "1,2"},      // index past the end removes nothing
      {"abc", 0, 2, "abc"},      // index before the start removes nothing
      {"abc", 1, 0, "abc"},     {"abc", 3, 1, "ab"}, {"Привет", 2, 2, "Пвет"},
  };
  // Delete changes its var parameter in place, so it runs in its own procedure-style program that
  // then returns s.
  const auto program = parseScript(
      "function F(s: String; i, n: Integer): String;\nbegin\n  Delete(s, i, n);\n  Result := s;\nend;\n");
  for (const auto& d : deletes) {
    FakeScriptHost host;
    EXPECT_EQ(ScriptRun(program)
                  .call("F", host, {Value::text(d.text), Value::integer(d.index), Value::integer(d.count)})
                  .asText(),
              d.expected)
        << d.text << " " << d.index << " " << d.count;
  }

  // Spaces, tabs, CR and LF go from both ends; inner spaces stay.
  EXPECT_EQ(text("Trim(x)", Value::text("  2.00 \r\n")), "2.00");
  EXPECT_EQ(text("Trim(x)", Value::text("\t \r\n")), "");
  EXPECT_EQ(text("Trim(x)", Value::text("физ. вес ")), "физ. вес");
  EXPECT_EQ(text("UpperCase(x) + LowerCase(y)", Value::text("abc"), Value::text("DeF")), "ABCdef");
}

}  // namespace
}  // namespace korvel::expr::test
