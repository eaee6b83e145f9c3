// The script language: statements, routines, numbers, texts, what a script
// reads and sets through its host, and its errors with line and column.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "expr/script.h"
#include "script_host.h"
#include "tests/base/separator_guard.h"

namespace korvel::expr::test {
namespace {

// A value as the tables write it: floats in their shortest exact form,
// texts in quotes, so that 0.3 and 0.30000000000000004 differ.
std::string shown(const Value& value) {
  // Gives each value a form that carries its type, so the tables can tell integer 1 from f1 and a
  // text 'x' from a bare word; any type not named here, such as a date, prints only as "date".
  switch (value.type()) {
    case ValueType::Null:
      return "null";
    case ValueType::Boolean:
      return value.asBoolean() ? "true" : "false";
    case ValueType::Integer:
      return std::to_string(value.asInteger());
    // With no format or precision, std::to_chars writes the shortest text that reads back as the
    // same double, so 0.1 + 0.2 prints as f0.30000000000000004 and is not rounded to 0.3.
    case ValueType::Float: {
      char buffer[32];
      // 32 bytes hold the shortest round-trip form of any double, so the written text runs from
      // buffer up to end.
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.asFloat());
      (void)error;
      return "f" + std::string(buffer, end);
    }
    case ValueType::Text:
      // The quotes are added around the text as it is, and quotes inside it are not doubled.
      return "'" + value.asText() + "'";
    default:
      return "date";
  }
}

// Parses the source, starts a fresh ScriptRun and calls the routine with a new, empty host. No
// case can see another's globals or host state. Reading a field, a variable or an object's Value
// throws here, because those maps start empty.
Value run(const std::string& source, const char* routine = "F") {
  FakeScriptHost host;
  return ScriptRun(parseScript(source)).call(routine, host);
}

// One table row: a label, a script that must declare F, and F's result in the form shown() writes.
struct Case {
  const char* what;
  const char* source;  // declares function F
  const char* expected;
};

// Worked results from the table: the while case adds the odd i from 1 to 9 but skips 5, so 1+3+7+9
// = 20. Round(2.5) = 2, Round(3.5) = 4 and Round(-2.5) = -2, so halves round to even. -7 mod 3 =
// -1, so the sign follows the dividend. Result, globals and locals that are never assigned start
// at 0, '', false or null.
const Case kCases[] = {
    {"if and else", "function F: Integer; begin if 2 > 1 then Result := 1 else Result := 2; end;", "1"},
    {"else binds to the nearest if",
     "function F: Integer; begin Result := 0; if 1 > 2 then if true then Result := 1 else Result := 2; end;",
     "0"},
    {"case with lists, ranges and else",
     "function F: String; var i: Integer; begin Result := '';\n"
     "  for i := 1 to 7 do case i of 1, 2: Result := Result + 'a'; 3..5: Result := Result + 'b';\n"
     "  else Result := Result + 'c'; end; end;",
     "'aabbbcc'"},
    {"case on texts", "function F: Integer; begin case 'x' of 'a': Result := 1; 'x': Result := 2; end; end;",
     "2"},
    {"while with break and continue",
     "function F: Integer; var i: Integer; begin i := 0; while true do begin i := i + 1;\n"
     "  if i = 5 then continue; if i > 9 then break; if i mod 2 = 1 then Result := Result + i; end; end;",
     "20"},
    {"repeat runs at least once", "function F: Integer; begin repeat Result := Result + 1 until true; end;",
     "1"},
    {"for downto",
     "function F: String; var i: Integer; begin for i := 3 downto 1 do Result := Result + IntToStr(i); end;",
     "'321'"},
    {"for over an empty range runs nothing",
     "function F: Integer; var i: Integer; begin for i := 3 to 1 do Result := 9; end;", "0"},
    {"exit leaves the routine from inside a loop",
     "function F: Integer; var i: Integer; begin for i := 1 to 10 do begin Result := i; if i = 4 then exit; "
     "end;\n"
     "  Result := 99; end;",
     "4"},
    {"var parameters change the caller's variables",
     "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;\n"
     "function F: String; var x, y: Integer; begin x := 1; y := 2; Swap(x, y);\n"
     "  Result := IntToStr(x) + IntToStr(y); end;",
     "'21'"},
    {"value parameters do not",
     "procedure P(a: Integer); begin a := 5; end;\n"
     "function F: Integer; var x: Integer; begin x := 1; P(x); Result := x; end;",
     "1"},
    {"the function's name sets its result", "function F: Integer; begin F := 7; end;", "7"},
    {"recursion",
     "function Fact(n: Integer): Integer; begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1); "
     "end;\n"
     "function F: Integer; begin Result := Fact(10); end;",
     "3628800"},
    {"constants and the starting values",
     "const N = 3; Name: String = 'x';\nvar i: Integer; s: String; b: Boolean; d: Double; v: Variant;\n"
     "function F: String; begin Result := IntToStr(N + i) + Name + s + IIF(b, 'T', 'F') + FloatToStr(d);\n"
     "  if VarIsNull(v) then Result := Result + '!'; end;",
     "'3xF0!'"},
    {"a Double variable holds a double",
     "function F: Variant; var d: Double; begin d := 1; Result := d; end;", "f1"},
    {"numbers are doubles, one operation at a time", "function F: Variant; begin Result := 0.1 + 0.2; end;",
     "f0.30000000000000004"},
    {"left to right", "function F: Variant; begin Result := 0.1 + 0.2 + 0.3; end;", "f0.6000000000000001"},
    {"parentheses first", "function F: Variant; begin Result := 0.1 + (0.2 + 0.3); end;", "f0.6"},
    {"/ always divides in floating point", "function F: Variant; begin Result := 7 / 2; end;", "f3.5"},
    {"div and mod on whole numbers",
     "function F: String; begin Result := IntToStr(7 div 2) + IntToStr(-7 mod 3); end;", "'3-1'"},
    {"Trunc and Round keep 64 bits",
     "function F: String; begin Result := IntToStr(Trunc(1099511627776.75)) + ' ' + IntToStr(Round(2.5)) + ' "
     "' +\n"
     "  IntToStr(Round(3.5)) + ' ' + IntToStr(Round(-2.5)); end;",
     "'1099511627776 2 4 -2'"},
    {"Frac and Abs", "function F: Variant; begin Result := Frac(2.5) + Abs(-3); end;", "f3.5"},
    {"and, or, not, xor",
     "function F: String; begin Result := IIF((1 < 2) and not (2 < 1), 'a', '-') + IIF(false or true, 'b', "
     "'-') +\n"
     "  IIF(true xor true, '-', 'c'); end;",
     "'abc'"},
    {"the three comments",
     "// line comment\n{ brace\ncomment } (* paren\ncomment *)\nfunction F: Integer; begin Result := 1 { in "
     "} + (* the *) 2; // end\n"
     "end;",
     "3"},
    {"character codes and joined texts",
     "function F: Variant; begin Result := 'a' + #13 + 'b' + Chr(65); end;", "'a\rbA'"},
    {"FormatFloat and Format",
     "function F: String; begin Result := FormatFloat('#0.00#', 1.231) + '|' +\n"
     "  Format('%d-%s-%.2f-%3d%%', [5, 'a', 2.5, 7]); end;",
     "'1,231|5-a-2,50-  7%'"},
    {"StrToFloat and FloatToStr in the current separator",
     "function F: Variant; begin Result := FloatToStr(StrToFloat('2,5') * 2) + FloatToStr(0.1); end;",
     "'50,1'"},
    {"Inc and Dec", "function F: Integer; begin Inc(Result); Inc(Result, 10); Dec(Result, 3); end;", "8"},
    {"the main block runs before the first call",
     "var g: Integer;\nfunction F: Integer; begin Result := g; end;\nbegin g := 42; end.", "42"},
};

// The ',' separator holds for the whole loop. In the StrToFloat case, '2,5' parses as 2.5, doubled
// that is 5, and 0.1 prints as 0,1, which joins to '50,1'. Format's %.2f likewise prints 2,50.
TEST(Script, StatementsRoutinesNumbersAndTexts) {
  korvel::test::SeparatorGuard guard(',');
  for (const Case& c : kCases) {
    // All cases share one test body, so the label shows which row failed.
    SCOPED_TRACE(c.what);
    // A ScriptError from parsing or running becomes a failure that carries its message, and the
    // loop goes on with the next case instead of ending the test.
    try {
      EXPECT_EQ(shown(run(c.source)), c.expected);
    } catch (const ScriptError& error) {
      ADD_FAILURE() << error.message();
    }
  }
}

TEST(Script, GlobalsLastForOneRunAndStartAtZeroInTheNext) {
  const auto program =
      parseScript("var n: Integer;\nfunction F: Integer; begin n := n + 1; Result := n; end;");
  FakeScriptHost host;
  // This run's n starts at 0. The first call makes it 1 and the call below makes it 2.
  ScriptRun first(program);
  first.call("F", host);
  EXPECT_EQ(first.call("F", host).asInteger(), 2);
  // A second ScriptRun over the same parsed program starts its globals from zero again, so it
  // returns 1 and not 3.
  ScriptRun second(program);
  EXPECT_EQ(second.call("F", host).asInteger(), 1);
  // The variable was declared as n and is asked for as N, so global names match in any case.
  // Asking for an undeclared name gives an empty result rather than throwing.
  EXPECT_EQ(first.global("N")->asInteger(), 2);
  EXPECT_FALSE(first.global("missing"));
}

// The map keys are stored in lower case because the host lowers each name before looking it up.
// <ds."Price"> finds "ds.price" and <Flag> finds "flag".
TEST(Script, ReadsFieldsVariablesAndObjectsAndSetsObjects) {
  FakeScriptHost host;
  host.fields["ds.price"] = Value::floating(2.5);
  // A null field passes VarIsNull, yet it reads as 0 in arithmetic. So 2.5 * 2 + 0 + 4 = 9, and
  // FloatToStr stores "9" in Memo1's text.
  host.fields["ds.note"] = Value();  // null in the database
  host.variables["flag"] = Value::text("1");
  host.values["memo93"] = Value::floating(4);
  const auto program = parseScript(
      "procedure Memo1OnBeforePrint;\nbegin\n"
      "  if (<Flag> = '1') and VarIsNull(<ds.\"Note\">) then\n"
      "    Memo1.Text := FloatToStr(<ds.\"Price\"> * 2 + <ds.\"Note\"> + Memo93.Value);\n"
      "  Memo2.Expression := '[' + Memo1.Text + ']';\n"
      "end;\n");
  // Memo1.Text is read back from the text the same call has just set, so Memo2's expression
  // becomes "[9]".
  ScriptRun(program).call("Memo1OnBeforePrint", host);
  EXPECT_EQ(host.texts["memo1"], "9");
  EXPECT_EQ(host.expressions["memo2"], "[9]");
}

// Same records: a field is read once however often the script names it.
TEST(Script, ReadsAFieldOncePerRecord) {
  // A host that reports a record number. The tests below show that while the number stays the
  // same, the run reuses a field value it has already read.
  class SameRecords : public FakeScriptHost {
   public:
    std::optional<unsigned long> currentRecords() const override { return records; }
    unsigned long records = 1;
  } host;
  host.fields["ds.f"] = Value::integer(2);
  ScriptRun run(
      parseScript("function F: Integer; begin Result := <ds.\"F\"> + <ds.\"f\"> + <ds.\"F\">; end;"));
  // Three mentions, spelt in different cases, give 2+2+2 = 6 from a single read. A second call on
  // the same run reads nothing new.
  EXPECT_EQ(run.call("F", host).asInteger(), 6);
  EXPECT_EQ(run.call("F", host).asInteger(), 6);
  EXPECT_EQ(host.fieldReads, 1);
  // A new record number makes the next call read the field again. Three mentions of 3 give 9 for
  // only one more read.
  host.records = 2;
  host.fields["ds.f"] = Value::integer(3);
  EXPECT_EQ(run.call("F", host).asInteger(), 9);
  EXPECT_EQ(host.fieldReads, 2);
}

// Lines and columns count from 1. In "  x := 1;" the error falls at column 3, where x begins. In "
// if x > 0 x := 1;" it falls at column 12, the token that stands where then should be.
struct ErrorCase {
  const char* what;
  std::string source;
  int line, column;      // 0: no place
  const char* fragment;  // part of what is wrong
};

TEST(Script, ErrorsSayWhereAndWhat) {
  // A text that is not closed is placed at its opening quote: column 17 in "  Memo1.Text :=
  // 'abc;". The runaway loop and runaway recursion cases are stopped by the run's own limits and
  // placed at the statement that exceeds them.
  const ErrorCase cases[] = {
      {"unknown name", "procedure F;\nbegin\n  x := 1;\nend;", 3, 3, "неизвестное имя \"x\""},
      {"then missing", "procedure F;\nvar x: Integer;\nbegin\n  if x > 0 x := 1;\nend;", 4, 12,
       "ожидается then"},
      {"a text not closed", "procedure F;\nbegin\n  Memo1.Text := 'abc;\nend;", 3, 17, "не закрыт"},
      {"a comment not closed", "{ start\nprocedure F; begin end;", 1, 1, "комментарий { не закрыт"},
      {"break outside a loop", "procedure F;\nbegin\n  break;\nend;", 3, 3, "break вне цикла"},
      {"an unknown property", "procedure F;\nbegin\n  Memo1.Colour := 1;\nend;", 3, 3, "нет свойства Colour"},
      {"too few arguments", "procedure P(a: Integer); begin end;\nprocedure F; begin P; end;", 2, 20,
       "аргументов меньше"},
      {"a var argument must be a variable",
       "procedure P(var a: Integer); begin end;\nprocedure F; begin P(1); end;", 2, 22,
       "ожидается переменная"},
      {"division by zero while running",
       "procedure F;\nvar x: Double;\nbegin\n  x := 1;\n  x := x / 0;\nend;", 5, 3, "деление на ноль"},
      {"a runaway loop", "procedure F;\nbegin\n  while true do ;\nend;", 3, 3, "слишком много шагов"},
      {"runaway recursion", "procedure F;\nbegin\n  F;\nend;", 3, 3, "вложены слишком глубоко"},
      {"a routine the script lacks", "procedure G; begin end;", 0, 0, "нет процедуры F"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Both parse and run errors land in the catch below. The missing-routine case fails only at
      // the call to F, so it has no place, and its line is 0.
      run(c.source);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      // Line and column are checked only for cases that give a place. The detail text is printed
      // on a mismatch so the failure can be read.
      if (c.line > 0) {
        EXPECT_EQ(error.line(), c.line) << error.detail();
        EXPECT_EQ(error.column(), c.column) << error.detail();
      }
      EXPECT_NE(error.detail().find(c.fragment), std::string::npos) << error.detail();
    }
  }
}

// Source nested deeper than any report needs is refused, not a crash.
TEST(Script, DeepNestingIsRefused) {
  // 20000 "begin" keywords that are never closed.
  std::string blocks = "procedure F;\n";
  for (int i = 0; i < 20000; ++i) blocks += "begin ";
  // 20000 open parentheses that are never closed.
  std::string brackets = "function F: Integer; begin Result := ";
  for (int i = 0; i < 20000; ++i) brackets += "(";
  // Neither source is complete, yet each must fail with the nesting message and not a syntax
  // error. The parser therefore has to stop at its depth limit before it reaches the end of the
  // text.
  for (const std::string& source : {blocks, brackets}) {
    try {
      parseScript(source);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_NE(error.detail().find("слишком глубокая вложенность"), std::string::npos) << error.detail();
    }
  }
}

}  // namespace
}  // namespace korvel::expr::test
