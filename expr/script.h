// The report script language: Pascal-style global variables, constants,
// procedures and functions whose expressions are those of the bracketed
// expressions (expression.h), with the same values and operators. A report
// runs its procedures as before-print and after-print handlers. A script
// reads data and report variables and sets report objects through a
// ScriptHost; it reaches nothing else (no files, processes or databases).
//
// Numbers are computed one operation at a time, left to right, each result
// a double unless both sides are whole numbers; variables declared
// Extended, Double or Currency hold doubles.
//
// A script is parsed once into a ScriptProgram; every name is bound there.
// Each ScriptRun holds one set of globals, starting at 0 (empty text, false).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"
#include "base/value.h"

namespace korvel::expr {

// What a script reads and sets of a report object: `Memo93.Value`,
// `Memo6_2.Text` (printed as it is) and `Prim1.Expression` (a text whose
// bracketed parts are evaluated when the object prints).
enum class ObjectProperty { Text, Value, Expression };

// What the report offers a running script.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // dataset."field" of the current record, nulls converted to 0, empty
  // text or false by the field's type ...
  virtual Value field(std::string_view dataset, std::string_view field) = 0;
  // ... and whether it is null in the database.
  virtual bool fieldIsNull(std::string_view dataset, std::string_view field) = 0;
  // A report variable's value, evaluated as in expressions.
  virtual Value variable(std::string_view name) = 0;
  virtual Value property(std::string_view object, ObjectProperty property) = 0;
  virtual void setProperty(std::string_view object, ObjectProperty property, const Value& value) = 0;
  // Unchanged while no dataset moves, so fields read once per record serve
  // until then; none: read every time.
  virtual std::optional<unsigned long> currentRecords() const { return std::nullopt; }
};

// A script that does not parse or fails while running: where and what.
class ScriptError : public EReportError {
 public:
  ScriptError(int line, int column, const std::string& detail);
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& detail() const { return detail_; }

 private:
  int line_, column_;
  std::string detail_;
};

class ScriptProgram;

// Raises ScriptError naming the line and column of the first fault.
std::shared_ptr<const ScriptProgram> parseScript(std::string_view source);

// The program's procedures and functions, in the order declared.
std::vector<std::string> routineNames(const ScriptProgram& program);

// One set of the script's globals and the calls into it.
class ScriptRun {
 public:
  // Statements one handler call may run, and calls that may be active at
  // once: a runaway loop or recursion stops with an error.
  static constexpr long maxSteps = 1'000'000;
  static constexpr int maxCallDepth = 100;

  explicit ScriptRun(std::shared_ptr<const ScriptProgram> program);
  ScriptRun(ScriptRun&&) noexcept;
  ScriptRun& operator=(ScriptRun&&) noexcept;
  ~ScriptRun();

  // Runs a routine with the arguments given (values only) and returns its
  // result (null for a procedure). ScriptError when the routine is unknown
  // or fails. The main block, if any, runs before the first call.
  Value call(std::string_view routine, ScriptHost& host, const std::vector<Value>& arguments = {});
  // A global variable's value (tests); none when no global has that name.
  std::optional<Value> global(std::string_view name) const;

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace korvel::expr
