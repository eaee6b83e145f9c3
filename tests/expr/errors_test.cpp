// Bad expressions: each gives an EReportError that quotes the expression
// and says what is wrong, never a crash or a silent value.
#include <gtest/gtest.h>

#include "fake_context.h"

namespace korvel::expr::test {
namespace {

struct ErrorCase {
  std::string source;
  const char* fragment;  // part of the message that says what is wrong
};

// Returns the EReportError message. If evaluate returns a value, that is logged as a failure and
// an empty string comes back, so the caller's checks fail as well.
std::string errorOf(const std::string& source, Context& context) {
  try {
    const Value value = evaluate(source, context);
    ADD_FAILURE() << "no error for " << source;
  } catch (const EReportError& error) {
    return error.message();
  }
  return {};
}

void expectQuotedError(const ErrorCase& c, Context& context) {
  const std::string message = errorOf(c.source, context);
  // rfind from position 0 matches only at the start, so the message must begin with the quoted
  // expression followed by ": ".
  EXPECT_EQ(message.rfind("Выражение \"" + c.source + "\": ", 0), 0u) << message;
  EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
}

class ParseErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrorTest, IsReportedWithTheExpression) {
  FakeContext context;
  expectQuotedError(GetParam(), context);
}

// Positions count characters: "1 +" reports 4, one past its three characters. In "'ы' ы" the
// second ы is character 5, while counting bytes would give 6.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseErrorTest,
    ::testing::Values(ErrorCase{"", "выражение пустое"}, ErrorCase{"   ", "выражение пустое"},
                      ErrorCase{"1 +", "выражение оборвалось, не хватает продолжения (символ 4)"},
                      ErrorCase{"(1 + 2", "ожидалось \")\", а выражение кончилось"},
                      ErrorCase{"1 + 2)", "здесь не может стоять \")\""},
                      ErrorCase{"1 2", "здесь не может стоять \"2\""},
                      ErrorCase{"1.2.3", "здесь не может стоять \".\""}, ErrorCase{"'abc", "не закрыт"},
                      ErrorCase{"<abc", "после \"<\" нет \">\""},
                      ErrorCase{"<abc + 1", "после \"<\" нет \">\""}, ErrorCase{"<>", "нет имени"},
                      ErrorCase{"ds.\"abc", "не закрыто"}, ErrorCase{"<ds.\"\">", "имя поля пустое"},
                      ErrorCase{"\"Field\"", "нужно имя набора данных"},
                      ErrorCase{"and 1", "здесь не может стоять \"and\""},
                      ErrorCase{"1 + not 1", "здесь не может стоять \"not\""},
                      ErrorCase{"1e999", "вне допустимого диапазона"},
                      ErrorCase{"1 # 2", "здесь не может стоять \"#\""}, ErrorCase{"'ы' ы", "(символ 5)"}));

// Argument counts and SUM rules are checked while parsing, so no context values are needed.
INSTANTIATE_TEST_SUITE_P(
    Functions, ParseErrorTest,
    ::testing::Values(ErrorCase{"Foo(1)", "неизвестная функция \"Foo\""},
                      ErrorCase{"IIF(1, 2)", "у IIF три аргумента"},
                      ErrorCase{"IIF(1, 2, 3, 4)", "у IIF три аргумента"},
                      ErrorCase{"FloatToStr()", "у FloatToStr один аргумент"},
                      ErrorCase{"IIF(1, 2; 3)", "ожидалось \",\" или \")\", а стоит \";\""},
                      ErrorCase{"SUM(SUM(1, B), B)", "SUM не может стоять внутри другого SUM"},
                      ErrorCase{"SUM(1)", "имя бэнда"}, ErrorCase{"SUM(1, )", "ожидалось имя бэнда"}));

// 201 parentheses exceed the limit, and 200 pass in the test below. A long unclosed run must still
// report nesting, not the missing ")". Unary minus, not and IIF each count as a level too.
INSTANTIATE_TEST_SUITE_P(
    Nesting, ParseErrorTest,
    ::testing::Values(ErrorCase{std::string(201, '(') + "1" + std::string(201, ')'),
                                "слишком глубокая вложенность"},
                      ErrorCase{std::string(100000, '(') + "1", "слишком глубокая вложенность"},
                      ErrorCase{std::string(300, '-') + "1", "слишком глубокая вложенность"},
                      ErrorCase{[] {
                                  std::string s;
                                  for (int i = 0; i < 300; ++i) s += "not ";
                                  return s + "1";
                                }(),
                                "слишком глубокая вложенность"},
                      ErrorCase{[] {
                                  std::string s;
                                  for (int i = 0; i < 300; ++i) s += "IIF(1,";
                                  return s + "1";
                                }(),
                                "слишком глубокая вложенность"}));

TEST(ParseNesting, TwoHundredLevelsAreAccepted) {
  FakeContext context;
  EXPECT_EQ(evaluate(std::string(200, '(') + "1" + std::string(200, ')'), context), I(1));
}

class EvaluationErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Time is fixed to a date so the date-misuse cases are deterministic, and ds.Flag supplies a
// logical value for the mixed-type case.
TEST_P(EvaluationErrorTest, IsReportedWithTheExpression) {
  FakeContext context;
  context.setVariable("Nothing", N());
  context.setSystem(SystemValue::Time, Value::dateTime({2024, 5, 6, 14, 30, 0, 0}));
  context.setField("ds", "Flag", B(true));
  expectQuotedError(GetParam(), context);
}

// 0/0 also reports division by zero instead of producing a value. "1e308 * 10" parses but
// overflows when computed.
INSTANTIATE_TEST_SUITE_P(
    Values, EvaluationErrorTest,
    ::testing::Values(ErrorCase{"1/0", "деление на ноль"}, ErrorCase{"0/0", "деление на ноль"},
                      ErrorCase{"1.5/0.0", "деление на ноль"}, ErrorCase{"1/<Nothing>", "деление на ноль"},
                      ErrorCase{"1e308 * 10", "слишком большое число"},
                      ErrorCase{"'abc' - 1", "'abc' — не число"}, ErrorCase{"2 * 'x'", "'x' — не число"},
                      ErrorCase{"-'abc'", "'abc' — не число"},
                      ErrorCase{"IIF('abc', 1, 2)", "'abc' — ни истина, ни ложь"},
                      ErrorCase{"not 'maybe'", "ни истина, ни ложь"},
                      ErrorCase{"IIF(Time, 1, 2)", "дата не бывает ни истиной, ни ложью"},
                      ErrorCase{"Time + 1", "нельзя применить \"+\" к дате и числу"},
                      ErrorCase{"'a' + Time", "нельзя применить \"+\" к тексту и дате"},
                      ErrorCase{"ds.\"Flag\" + 1", "нельзя применить \"+\" к логическому значению и числу"},
                      ErrorCase{"Time > 1", "нельзя применить \">\""},
                      ErrorCase{"-Time", "нельзя применить \"-\" к дате"},
                      ErrorCase{"FloatToStr('x')", "'x' — не число"},
                      ErrorCase{"FloatToStr(Time)", "FloatToStr: нужно число"},
                      ErrorCase{"<Unknown> + 1", "неизвестное имя \"Unknown\""},
                      ErrorCase{"Unknown", "неизвестное имя \"Unknown\""},
                      ErrorCase{"<ds.\"Missing\">", "unknown field Missing"}));

}  // namespace
}  // namespace korvel::expr::test
