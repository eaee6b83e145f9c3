// An in-memory script host for script tests: fields of one record (a null
// field reads as 0 and tests null), report variables, and report objects
// whose texts and values the script reads and sets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/exception.h"
#include "expr/script.h"

namespace korvel::expr::test {

class FakeScriptHost : public ScriptHost {
 public:
  std::map<std::string, Value> fields;     // "dataset.field", lower case
  std::map<std::string, Value> variables;  // lower case
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> expressions;
  std::map<std::string, Value> values;
  int fieldReads = 0;

  static Value& at(std::map<std::string, Value>& map, const std::string& name, const char* what) {
    auto found = map.find(name);
    if (found == map.end()) throw EReportError(std::string("unknown ") + what + " " + name);
    return found->second;
  }

  Value field(std::string_view dataset, std::string_view name) override {
    ++fieldReads;
    const Value& raw = at(fields, key(dataset, name), "field");
    return raw.isNull() ? Value::integer(0) : raw;
  }
  bool fieldIsNull(std::string_view dataset, std::string_view name) override {
    return at(fields, key(dataset, name), "field").isNull();
  }
  Value variable(std::string_view name) override { return at(variables, lower(name), "variable"); }
  Value property(std::string_view object, ObjectProperty property) override {
    if (property == ObjectProperty::Value) return at(values, lower(object), "object");
    return Value::text(texts[lower(object)]);
  }
  void setProperty(std::string_view object, ObjectProperty property, const Value& value) override {
    const std::string text = value.type() == ValueType::Text ? value.asText() : "<not a text>";
    (property == ObjectProperty::Expression ? expressions : texts)[lower(object)] = text;
  }

  static std::string lower(std::string_view text) {
    std::string out;
    appendLowerAscii(out, text);
    return out;
  }
  static std::string key(std::string_view dataset, std::string_view name) {
    return lower(dataset) + "." + lower(name);
  }
};

}  // namespace korvel::expr::test
