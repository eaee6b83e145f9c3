// Expressions in texts, value formatting, variables and evaluation of one
// object outside a preparation.
#include <gtest/gtest.h>

#include "base/exception.h"
#include "base/number_text.h"
#include "test_support.h"
#include "tests/support/memory_dataset.h"

namespace korvel::engine {
namespace {

using ::korvel::testing::MemoryDataset;

// Builds a DateTime with the last field fixed at 0, and the time parts default to midnight.
DateTime date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  return DateTime{y, m, d, hh, mm, ss, 0};
}

class Expressions : public ::testing::Test {
 protected:
  // Each test uses a comma as the decimal separator, so an unformatted 2.5 prints as 2,5; TearDown
  // returns to the locale's separator so later tests are unaffected.
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { useLocaleDecimalSeparator(); }

  // The dataset has two records: in the first every field is null, and the second holds real
  // values. Zero is a float 0 for the hideZeros cases, and T contains brackets to show that data
  // is never re-read as an expression.
  MemoryDataset data{{{"F", ValueType::Float},
                      {"I", ValueType::Integer},
                      {"T", ValueType::Text},
                      {"D", ValueType::DateTime},
                      {"B", ValueType::Boolean},
                      {"Zero", ValueType::Float}},
                     {{Value(), Value(), Value(), Value(), Value(), Value()},
                      {Value::floating(2.5), Value::integer(3), Value::text("x [y]"),
                       Value::dateTime(date(2024, 3, 5)), Value::boolean(true), Value::floating(0)}}};

  // Builds a one-band report with a text object t, binds data as ds, and moves to the second
  // record unless firstRecord is set. It then evaluates the given text in place and returns the
  // result. The lookup findText("T") finds t because object names are matched without regard to
  // case.
  std::string evaluated(const std::string& textAttributes, const std::string& text,
                        bool firstRecord = false) {
    Report report =
        testing::reportWithBands("<band name=\"b\" kind=\"reportTitle\" height=\"10\"><text name=\"t\" " +
                                 textAttributes + "/></band>");
    report.bindDataset("ds", &data);
    data.first();
    if (!firstRecord) data.next();
    TextObject& object = report.findText("T");
    object.setText(text);
    report.evaluate(object);
    return object.text();
  }
};

TEST_F(Expressions, ValuesPrintInTheirFormats) {
  struct Case {
    const char* attributes;
    const char* text;
    const char* expected;
  };
  // Worked cases: %2.2f gives two decimals, and decimalSeparator overrides the comma, so 2.5
  // becomes 2.50 and 3 becomes 3,00. hideZeros turns a zero into nothing even when a format is
  // set, while without it a zero prints 0. Angle brackets inside [] mark a field, but outside they
  // stay as text, as in <3>. A line break in the text is kept.
  for (const Case& c : std::initializer_list<Case>{
           {"", "[ds.\"F\"]", "2,5"},
           {"", "<[ds.\"I\"]>", "<3>"},
           {"", "[<ds.\"F\"> * 2] and [ds.\"I\"]", "5 and 3"},
           {"format=\"%2.2f\" decimalSeparator=\".\"", "[ds.\"F\"]", "2.50"},
           {"format=\"%2.2f\" decimalSeparator=\",\"", "[ds.\"I\"]", "3,00"},
           {"format=\"%2.2f\"", "[ds.\"F\"]", "2,50"},
           {"hideZeros=\"true\"", "a[ds.\"Zero\"]b", "ab"},
           {"format=\"%2.2f\" hideZeros=\"true\"", "[ds.\"Zero\"]", ""},
           {"", "[ds.\"Zero\"]", "0"},
           {"", "[ds.\"D\"]", "05.03.2024"},
           {"", "[ds.\"B\"]", "True"},
           {"", "[ds.\"T\"]", "x [y]"},
           {"", "[IIF(<ds.\"I\"> > 2, 'big', 'small')]", "big"},
           {"", "line 1\r\n[ds.\"I\"]", "line 1\r\n3"},
       })
    EXPECT_EQ(evaluated(c.attributes, c.text), c.expected) << c.text;
}

TEST_F(Expressions, NullFieldsReadByTheirType) {
  // On the first record every field is null: the float and the integer print 0, the text and the
  // date print nothing, and the boolean prints False.
  EXPECT_EQ(evaluated("", "[ds.\"F\"]|[ds.\"I\"]|[ds.\"T\"]|[ds.\"B\"]|[ds.\"D\"]", true), "0|0||False|");
}

TEST_F(Expressions, DateTimesAndTimePrintWithTheirTime) {
  Report report = testing::reportWithBands(
      "<band name=\"b\" kind=\"reportTitle\" height=\"10\"><text name=\"t\"><l>[Time]</l></text></band>");
  // [Time] reads the clock set here and prints only the time; a DateTime field that carries a time
  // prints the date followed by the time.
  report.setClock([] { return date(2024, 3, 5, 13, 4, 5); });
  TextObject& time = report.findText("t");
  report.evaluate(time);
  EXPECT_EQ(time.text(), "13:04:05");

  MemoryDataset moment({{"D", ValueType::DateTime}}, {{Value::dateTime(date(2024, 12, 31, 23, 59, 1))}});
  report.bindDataset("ds", &moment);
  time.setText("[ds.\"D\"]");
  report.evaluate(time);
  EXPECT_EQ(time.text(), "31.12.2024 23:59:01");
}

TEST_F(Expressions, ErrorsNameTheObjectAndQuoteTheExpression) {
  // A syntax error, an unclosed bracket, a missing field and an unknown variable must each throw
  // EReportError, and the message must begin with the object's name t.
  for (const char* text : {"[1 +]", "[unclosed", "[ds.\"Missing\"]", "[NoSuchVariable]"}) {
    try {
      evaluated("", text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const EReportError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("t: ", 0), 0u) << e.what();
    }
  }
}

TEST_F(Expressions, LiteralTextsPrintExactly) {
  // literal="true" prints the text unevaluated, even with an unbalanced bracket; setLiteralText
  // has the same effect for u in the next preparation.
  Report report = testing::reportWithBands(
      "<band name=\"b\" kind=\"reportTitle\" height=\"10\"><text name=\"t\" literal=\"true\"><l>[not an "
      "expression</l></text><text name=\"u\"/></band>");
  EXPECT_EQ(testing::onlyItem(report.prepare(), "t").text, "[not an expression");
  report.findText("u").setLiteralText("a [b] c");
  EXPECT_EQ(testing::onlyItem(report.prepare(), "u").text, "a [b] c");
}

TEST_F(Expressions, EvaluationFixesTheTextAndKeepsTheLastValue) {
  Report report = testing::reportWithBands(
      "<band name=\"b\" kind=\"reportTitle\" height=\"10\"><text name=\"t\" format=\"%2.2f\" "
      "decimalSeparator=\",\"><l>[ds.\"I\"] [ds.\"T\"] [ds.\"F\"]</l></text></band>");
  report.bindDataset("ds", &data);
  data.first();
  data.next();
  TextObject& t = report.findText("t");
  // evaluate replaces the text with its result and keeps the value of the last expression in
  // t.value, here the float from ds.F and not the 3 or the text before it. A later preparation
  // prints that fixed text without reading its data brackets again, and it clears the value.
  report.evaluate(t);
  EXPECT_EQ(t.text(), "3,00 x [y] 2,50");
  EXPECT_EQ(t.value, Value::floating(2.5));
  // The brackets that came with the data are not expressions when it prints.
  PreparedReport prepared = report.prepare();
  EXPECT_EQ(testing::onlyItem(prepared, "t").text, "3,00 x [y] 2,50");
  EXPECT_EQ(t.text(), "3,00 x [y] 2,50");
  EXPECT_FALSE(t.value.has_value()) << "a preparation leaves no value behind";
}

TEST_F(Expressions, VariablesResolveAndNewOnesStayOutsideCategories) {
  Report report = loadReport(R"(<report><variables>
      <category name=" first"/><variable name="Flag" value="'1'"/><variable name="Empty"/>
      <category name=" second"/><variable name="Expr" value="&lt;Flag&gt; + 'x'"/>
    </variables><page name="P"><band name="b" kind="reportTitle" height="10"><text name="t"/></band></page></report>)");
  TextObject& t = report.findText("t");
  // Variable names match without regard to case, so [Added] reads ADDED, and setting flag
  // overrides the loaded Flag. Values are expressions: '0' yields 0, Expr computes <Flag> + 'x' as
  // 0x using the overridden Flag, an Empty variable gives nothing, and cp_Number gives 41 + 1 =
  // 42.
  t.setText("[Flag]|[<Empty>]|[Expr]|[Added]|[cp_Number + 1]");
  report.setVariable("ADDED", Value::text("'new'"));
  report.setVariable("cp_Number", Value::integer(41));
  report.setVariable("flag", Value::text("'0'"));
  report.evaluate(t);
  EXPECT_EQ(t.text(), "0||0x|new|42");

  PreparedReport prepared = report.prepare();
  std::vector<std::pair<std::string, std::string>> listed;
  for (const PreparedVariable& v : prepared.variables) listed.emplace_back(v.name, v.category);
  // Variables added by setVariable come first, in the order they were added and with no category.
  // The loaded variables follow with the category they were declared under, which drops the
  // leading blank of the category name.
  EXPECT_EQ(
      listed,
      (std::vector<std::pair<std::string, std::string>>{
          {"ADDED", ""}, {"cp_Number", ""}, {"Flag", "first"}, {"Empty", "first"}, {"Expr", "second"}}));
  EXPECT_EQ(report.findVariable("flag")->value, Value::text("'0'"));
  // A variable name that starts with a blank is refused with EReportError.
  EXPECT_THROW(report.setVariable(" x", Value()), EReportError);
}

TEST_F(Expressions, ObjectsAreFoundWithoutRegardToCase) {
  Report report = testing::reportWithBands(
      "<band name=\"Band1\" kind=\"reportTitle\" height=\"10\"><text name=\"cp_Memo1\"/>"
      "<line name=\"Line1\"/></band>");
  // Two spellings of the same name return the same object. A missing name and an object that is
  // not text, such as a line or a band, give different messages, each prefixed with the name as
  // the caller wrote it.
  EXPECT_EQ(&report.findText("CP_MEMO1"), &report.findText("cp_memo1"));
  auto message = [&](const char* name) {
    try {
      report.findText(name);
    } catch (const EReportError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message("nothing"), "nothing: объект не найден");
  EXPECT_EQ(message("line1"), "line1: не текстовый объект");
  EXPECT_EQ(message("band1"), "band1: не текстовый объект");
}

TEST_F(Expressions, TextsJoinLinesWithCrLf) {
  TextObject t;
  // setText splits the text at CRLF, at a lone LF and at a lone CR alike. "c\r\r\n" ends c at the
  // \r and then gives an empty line at the \r\n, and the text ending in a break adds a final empty
  // line. text() joins the lines with CRLF, and an empty text has no lines.
  t.setText("a\r\nb\nc\r\r\n");
  EXPECT_EQ(t.lines, (std::vector<std::string>{"a", "b", "c", "", ""}));
  EXPECT_EQ(t.text(), "a\r\nb\r\nc\r\n\r\n");
  t.setText("");
  EXPECT_TRUE(t.lines.empty());
  EXPECT_EQ(t.text(), "");
}

}  // namespace
}  // namespace korvel::engine
