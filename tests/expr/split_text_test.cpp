// Splitting report texts into literal runs and bracketed expressions.
#include <gtest/gtest.h>

#include "base/number_text.h"
#include "fake_context.h"

namespace korvel::expr::test {
namespace {

// "L:" for a literal run, "E:" for an expression's source.
std::vector<std::string> describe(std::string_view text) {
  // A part with an expression is shown by the source text between its brackets, and any other part
  // by its literal.
  std::vector<std::string> parts;
  for (const TextPart& part : splitText(text))
    parts.push_back(part.expression ? "E:" + part.expression->source() : "L:" + part.literal);
  return parts;
}

using Parts = std::vector<std::string>;

// An empty text gives no parts at all. Two adjacent expressions give no empty literal between
// them. A "]" with no "[" before it stays literal, and line breaks stay inside the literals.
TEST(SplitText, SeparatesLiteralsAndExpressions) {
  EXPECT_EQ(describe(""), Parts{});
  EXPECT_EQ(describe("plain text"), Parts{"L:plain text"});
  EXPECT_EQ(describe("abc [1+1] def"), (Parts{"L:abc ", "E:1+1", "L: def"}));
  EXPECT_EQ(describe("[a][b]"), (Parts{"E:a", "E:b"}));
  EXPECT_EQ(describe("[a], [b];"), (Parts{"E:a", "L:, ", "E:b", "L:;"}));
  EXPECT_EQ(describe("a ] b"), Parts{"L:a ] b"});
  EXPECT_EQ(describe("line 1\r\n[Line]\r\n"), (Parts{"L:line 1\r\n", "E:Line", "L:\r\n"}));
}

// Single-quoted texts, where '' stands for one quote, and double-quoted field names both hide "["
// and "]". A quote of one kind inside the other is an ordinary character, as in O'Brien.
TEST(SplitText, BracketsInsideQuotesDoNotClose) {
  EXPECT_EQ(describe("abc [expr] def [IIF(<x>='[',1,2)]"),
            (Parts{"L:abc ", "E:expr", "L: def ", "E:IIF(<x>='[',1,2)"}));
  EXPECT_EQ(describe("[IIF(1=1,'it''s ]',2)]!"), (Parts{"E:IIF(1=1,'it''s ]',2)", "L:!"}));
  EXPECT_EQ(describe("[<ds.\"A]B\">]"), Parts{"E:<ds.\"A]B\">"});
  EXPECT_EQ(describe("[<ds.\"O'Brien\">] x"), (Parts{"E:<ds.\"O'Brien\">", "L: x"}));
}

// The line breaks inside the brackets only separate tokens, so 1 + 2 + 3 evaluates to 6.
TEST(SplitText, ExpressionsMaySpanLines) {
  FakeContext context;
  const std::vector<TextPart> parts = splitText("[1 +\r\n2 +\r\n3]");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].expression->evaluate(context), I(6));
}

// Nested brackets are counted, so the expression runs to the matching "]" and becomes "a[1]". The
// parse error quotes that expression.
TEST(SplitText, NestedBracketsMustBalance) {
  // The outer bracket closes at its own "]"; the inner pair is part of the
  // expression (and not valid in it).
  try {
    splitText("x [a[1]] y");
    FAIL() << "no error";
  } catch (const EReportError& error) {
    EXPECT_NE(std::string(error.what()).find("Выражение \"a[1]\""), std::string::npos) << error.what();
  }
}

TEST(SplitText, UnclosedBracketQuotesTheText) {
  // In each text a "[" is never matched: the "]" sits inside quotes, a nested "[" takes the only
  // "]", or an open quote hides the rest. The message starts by quoting the whole text and then
  // gives where the "[" is.
  for (const char* text : {"[1 + 2", "ok [IIF(<x>=']',1,2)", "a [b [c] d", "[ 'it''s ]"}) {
    try {
      splitText(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const EReportError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(std::string("Текст \"") + text + "\": у \"[\" в символе ", 0),
                0u)
          << error.what();
    }
  }
}

// Empty brackets and an incomplete expression both throw while the text is split, not later at
// evaluation.
TEST(SplitText, EmptyOrBadExpressionIsAnError) {
  EXPECT_THROW(splitText("a [] b"), EReportError);
  EXPECT_THROW(splitText("[1 +]"), EReportError);
}

// SUM(argument, band) is listed as an aggregate with its band name and with its argument as a
// separate expression.
TEST(SplitText, SumGivesAnAggregateWithItsOwnExpression) {
  const std::vector<TextPart> parts = splitText("[SUM(<ds.\"Ves\">*<ds.\"KolF\">, MasterData1) + 1]");
  ASSERT_EQ(parts.size(), 1u);
  const Expression& expression = *parts[0].expression;
  ASSERT_EQ(expression.aggregates().size(), 1u);
  const Aggregate& aggregate = expression.aggregates()[0];
  EXPECT_EQ(aggregate.band, "MasterData1");
  EXPECT_EQ(aggregate.argument->source(), "<ds.\"Ves\">*<ds.\"KolF\">");

  FakeContext context;
  context.setField("ds", "Ves", F(0.5));
  context.setField("ds", "KolF", I(4));
  // The argument is evaluated per record: 0.5 * 4 = 2.
  EXPECT_EQ(aggregate.argument->evaluate(context), F(2));
  // The whole expression asks the context for the sum of this very Aggregate object, checked by
  // address, and adds 1: 41 + 1 = 42.
  context.onSum = [&](const Aggregate& asked) {
    EXPECT_EQ(&asked, &aggregate);
    return F(41);
  };
  EXPECT_EQ(expression.evaluate(context), F(42));
}

TEST(SplitText, EverySumIsListedInOrder) {
  // The aggregates are listed in source order, including one inside an IIF branch.
  Expression expression = Expression::parse("SUM(<a>, B1) - SUM(<b>, B2) + IIF(1, SUM(1, B3), 0)");
  ASSERT_EQ(expression.aggregates().size(), 3u);
  EXPECT_EQ(expression.aggregates()[0].band, "B1");
  EXPECT_EQ(expression.aggregates()[1].band, "B2");
  EXPECT_EQ(expression.aggregates()[2].argument->source(), "1");
  // A moved expression keeps its aggregates where they were.
  const Aggregate* first = &expression.aggregates()[0];
  Expression moved = Expression::parse("0");
  moved = std::move(expression);
  EXPECT_EQ(&moved.aggregates()[0], first);
}

TEST(SplitText, NumberFormatTagIsSeparatedFromTheExpression) {
  // With ',' set before the split, "12,345" parses as 12.345. The locale separator is restored
  // before the checks so that later tests do not inherit the comma.
  setDecimalSeparator(',');
  FakeContext context;
  const std::vector<TextPart> parts = splitText("[12,345 #n%2,2f]-цена [<v> * 2 #n%2.2f] [Page#]");
  useLocaleDecimalSeparator();
  // The five parts are three expressions with the literals "-цена " and " " between them. "Page#"
  // keeps its "#" because no format tag follows it.
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[0].numberFormat, "%2,2f");
  EXPECT_EQ(parts[0].expression->evaluate(context), F(12.345));
  EXPECT_EQ(parts[2].expression->source(), "<v> * 2");
  EXPECT_EQ(parts[2].numberFormat, "%2.2f");
  EXPECT_EQ(parts[4].expression->source(), "Page#");
  EXPECT_EQ(parts[4].numberFormat, "");
  // Inside quotes it is text, not a format.
  EXPECT_EQ(splitText("['a #n1']")[0].numberFormat, "");
}

}  // namespace
}  // namespace korvel::expr::test
