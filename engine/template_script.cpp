// The script host that a script run sees, over the engine's handler
// context, and the Script that calls into one run.
#include "engine/template_script.h"

#include <memory>
#include <optional>
#include <variant>

#include "base/exception.h"
#include "expr/script.h"
#include "expr/value_ops.h"

namespace korvel::engine {
namespace {

// What a script may reach: the current records, the variables and the
// report's objects; nothing else.
class HandlerHost final : public expr::ScriptHost {
 public:
  explicit HandlerHost(ScriptContext& context) : context_(context) {}

  Value field(std::string_view dataset, std::string_view field) override {
    return context_.field(dataset, field);
  }
  bool fieldIsNull(std::string_view dataset, std::string_view field) override {
    return context_.fieldIsNull(dataset, field);
  }
  Value variable(std::string_view name) override { return context_.variable(name); }
  std::optional<unsigned long> currentRecords() const override { return context_.currentRecords(); }

  // Only Value reads the object's value itself; every other property, Text and Expression
  // included, is returned as its text wrapped in a text Value.
  Value property(std::string_view object, expr::ObjectProperty property) override {
    if (property == expr::ObjectProperty::Value) return context_.value(object);
    return Value::text(context_.text(object));
  }

  // Writing Value raises EReportError. A number written to Text goes to the numeric setText
  // overload unconverted. Any other value becomes text through textOf, which goes to
  // setExpressionText for Expression and to setText for every other property.
  void setProperty(std::string_view object, expr::ObjectProperty property, const Value& value) override {
    if (property == expr::ObjectProperty::Value)
      throw EReportError(std::string(object) + ".Value можно только читать");
    if (property == expr::ObjectProperty::Text && value.isNumber()) {
      context_.setText(object, value.toNumber());
      return;
    }
    const std::string text = textOf(value);
    if (property == expr::ObjectProperty::Expression)
      context_.setExpressionText(object, text);
    else
      context_.setText(object, text);
  }

 private:
  // Texts pass unchanged, integers and floats use expr::numberText, and booleans become "True" or
  // "False". Every other type, such as Null or DateTime, gives empty text.
  static std::string textOf(const Value& value) {
    switch (value.type()) {
      case ValueType::Text:
        return value.asText();
      case ValueType::Integer:
      case ValueType::Float:
        return expr::numberText(value);
      case ValueType::Boolean:
        return value.asBoolean() ? "True" : "False";
      default:
        return {};
    }
  }

  ScriptContext& context_;
};

// The parsed program, or why the source did not parse.
struct Parsed {
  std::string reportName;
  std::shared_ptr<const expr::ScriptProgram> program;
  std::optional<expr::ScriptError> error;
};

class TemplateScript final : public Script {
 public:
  // run_ is set only when parsing gave a program, so its globals are fresh for each TemplateScript
  // while the Parsed is shared.
  explicit TemplateScript(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {
    if (parsed_->program) run_.emplace(parsed_->program);
  }

  // call checks the stored parse error before touching run_, because a source that failed to parse
  // has no run. Each call wraps the given context in a new HandlerHost, and any ScriptError from
  // the run is rethrown as EReportError with the report, handler and position in front.
  void call(std::string_view handler, ScriptContext& context) override {
    if (parsed_->error)
      throw EReportError(where(handler, *parsed_->error) + "скрипт не разобран: " + parsed_->error->detail());
    HandlerHost host(context);
    try {
      run_->call(handler, host);
    } catch (const expr::ScriptError& error) {
      throw EReportError(where(handler, error) + error.detail());
    }
  }

 private:
  std::string where(std::string_view handler, const expr::ScriptError& error) const {
    std::string text = "Отчёт " + parsed_->reportName + ", обработчик " + std::string(handler);
    if (error.line() > 0)
      text += ", строка " + std::to_string(error.line()) + ", столбец " + std::to_string(error.column());
    return text + ": ";
  }

  std::shared_ptr<const Parsed> parsed_;
  std::optional<expr::ScriptRun> run_;
};

}  // namespace

// Parsing happens once, here. A ScriptError is stored in the Parsed rather than thrown, so a
// factory is returned either way and the error appears at the first handler call.
ScriptFactory templateScript(std::string reportName, std::string_view source) {
  auto parsed = std::make_shared<Parsed>();
  parsed->reportName = std::move(reportName);
  try {
    parsed->program = expr::parseScript(source);
  } catch (const expr::ScriptError& error) {
    parsed->error = error;
  }
  std::shared_ptr<const Parsed> shared = std::move(parsed);
  // The lambda holds the shared Parsed, keeping it alive for every script it makes.
  return [shared] { return std::make_unique<TemplateScript>(shared); };
}

}  // namespace korvel::engine
