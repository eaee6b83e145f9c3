// The waybill script's own routines called one by one over the fake host:
// its money functions, and the pricing walk whose row the tests check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "expr/script.h"
#include "fake_context.h"
#include "report/script/waybill_script.h"

namespace korvel::report::script::testing {

class FakeHost final : public expr::ScriptHost {
 public:
  explicit FakeHost(FakeContext& context) : context_(context) {}
  Value field(std::string_view dataset, std::string_view name) override {
    return context_.field(dataset, name);
  }
  bool fieldIsNull(std::string_view dataset, std::string_view name) override {
    return context_.fieldIsNull(dataset, name);
  }
  Value variable(std::string_view name) override { return context_.variable(name); }
  Value property(std::string_view object, expr::ObjectProperty property) override {
    return property == expr::ObjectProperty::Value ? context_.value(object)
                                                   : Value::text(context_.text(object));
  }
  void setProperty(std::string_view object, expr::ObjectProperty, const Value& value) override {
    context_.setText(object, value.asText());
  }

 private:
  FakeContext& context_;
};

inline std::shared_ptr<const expr::ScriptProgram> waybillProgram() {
  static const auto program = expr::parseScript(waybillScriptSource());
  return program;
}

// One of the script's functions, with its arguments.
inline Value callScript(std::string_view routine, const std::vector<Value>& arguments) {
  FakeContext context;
  FakeHost host(context);
  return expr::ScriptRun(waybillProgram()).call(routine, host, arguments);
}

struct LinePrice {
  int row;
  double unitPrice;
  std::optional<double> shownPrice;  // none: Cen4_1 keeps its template text
};

// The row that prices the context's line, and what it gives.
inline std::optional<LinePrice> priceLine(FakeContext& context) {
  FakeHost host(context);
  expr::ScriptRun run(waybillProgram());
  run.call("PriceLine", host);
  const auto row = static_cast<int>(run.global("Row")->asInteger());
  if (row == 0) return std::nullopt;
  std::optional<double> shown;
  if (run.global("ShowsPrice")->asBoolean()) shown = run.global("Shown")->toNumber();
  return LinePrice{row, run.global("U")->toNumber(), shown};
}

inline FakeContext& readPricingInput(FakeContext& context) { return context; }

}  // namespace korvel::report::script::testing
