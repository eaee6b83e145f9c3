// Field, variable and system value look-up for expressions and handlers.
#include "engine/report_context.h"

#include "base/ascii.h"
#include "base/exception.h"
#include "base/number_text.h"
#include "engine/dataset.h"
#include "engine/value_format.h"

namespace korvel::engine {

const std::vector<expr::TextPart>& TextPartsCache::parts(const std::string& text) {
  auto it = parsed_.find(text);
  if (it == parsed_.end()) it = parsed_.emplace(text, expr::splitText(text)).first;
  return it->second;
}

namespace {

// The bound dataset that holds the field.
const Dataset& datasetWith(const Report& report, std::string_view dataset, std::string_view field) {
  // Checks run in order: the dataset must be declared, then bound to data, then hold the field.
  // Each failure raises EReportError naming what was missing.
  const DatasetEntry* entry = report.findDataset(dataset);
  if (!entry) throw EReportError("Неизвестный набор данных «" + std::string(dataset) + "»");
  if (!entry->bound) throw EReportError("У набора данных «" + entry->name + "» нет данных");
  if (!entry->bound->hasField(field))
    throw EReportError("В наборе данных «" + entry->name + "» нет поля «" + std::string(field) + "»");
  return *entry->bound;
}

// What a null field reads as in expressions and handlers, by field type.
Value nullAs(ValueType type) {
  // Null and DateTime fields have no neutral value here, so they fall through and read as a null
  // Value.
  switch (type) {
    case ValueType::Integer:
      return Value::integer(0);
    case ValueType::Float:
      return Value::floating(0);
    case ValueType::Text:
      return Value::text("");
    case ValueType::Boolean:
      return Value::boolean(false);
    case ValueType::Null:
    case ValueType::DateTime:
      break;
  }
  return Value();
}

}  // namespace

const ReportContext::ReadField& ReportContext::readField(std::string_view dataset, std::string_view field) {
  // The key is lower-cased, so dataset and field names match in any ASCII case: ("Orders", "Qty")
  // becomes "orders\x1fqty". The unit separator keeps ("ab", "c") and ("a", "bc") from sharing a
  // key.
  key_.clear();
  appendLowerAscii(key_, dataset);
  key_ += '\x1f';
  appendLowerAscii(key_, field);
  // A kept entry counts only if it is stamped with the current records_. After forgetRecords()
  // bumps the counter, every older entry misses and is read again from the dataset.
  if (auto found = fields_.find(key_); found != fields_.end() && found->second.record == records_)
    return found->second;
  // Read before keeping anything, so a failed read leaves nothing behind.
  const Dataset& records = datasetWith(report_, dataset, field);
  // Past the last record every field reads as null, as on an empty dataset.
  ReadField read{records_, records.eof() ? Value() : records.field(field), Value()};
  // converted is filled only for a null raw value. field() returns raw otherwise, so a non-null
  // converted is never needed.
  if (read.raw.isNull()) read.converted = nullAs(records.fieldType(field));
  // The entry is inserted only after datasetWith and the read have succeeded, so a throwing
  // look-up adds no empty entry to fields_.
  ReadField& kept = fields_[key_];
  kept = std::move(read);
  return kept;
}

Value ReportContext::rawField(std::string_view dataset, std::string_view field) {
  return readField(dataset, field).raw;
}

Value ReportContext::field(std::string_view dataset, std::string_view field) {
  const ReadField& read = readField(dataset, field);
  // A null is replaced by its type's neutral value from nullAs; rawField is the only way to see
  // the null itself.
  return read.raw.isNull() ? read.converted : read.raw;
}

// An unknown name gives nullopt, while a declared variable with no stored value gives a null
// Value. Callers can tell these two cases apart.
std::optional<Value> ReportContext::variable(std::string_view name) {
  const VariableEntry* entry = report_.findVariable(name);
  if (!entry) return std::nullopt;
  return entry->value.value_or(Value());
}

Value ReportContext::resolvedVariable(std::string_view name) {
  std::optional<Value> stored = variable(name);
  if (!stored) throw EReportError("Неизвестная переменная «" + std::string(name) + "»");
  // The stored value is handed to expr::resolveVariable with this context, so it can read fields,
  // variables and system values like any expression.
  return expr::resolveVariable(*stored, *this);
}

Value ReportContext::system(expr::SystemValue which) {
  switch (which) {
    case expr::SystemValue::Page:
    // PageHash reads the same sheet number as Page.
    case expr::SystemValue::PageHash:
      return Value::integer(sheetNumber);
    case expr::SystemValue::TotalPages:
      return Value::integer(totalPages);
    case expr::SystemValue::Line:
      return Value::integer(line);
    case expr::SystemValue::Time: {
      // Only the time of day is copied from started. The date members keep DateTime's defaults.
      DateTime time;
      time.hour = started.hour;
      time.minute = started.minute;
      time.second = started.second;
      time.millisecond = started.millisecond;
      return Value::dateTime(time);
    }
  }
  // Any SystemValue not listed above reads as null.
  return Value();
}

Value ReportContext::sum(const expr::Aggregate& aggregate) {
  // Without a sums callback, every aggregate reads as floating 0.
  return sums ? sums(aggregate) : Value::floating(0);
}

std::string ReportContext::evaluateText(TextObject& object, TextPartsCache& cache) {
  // The value is reset first, so a text without any expression ends with no value, not the one
  // from an earlier printing.
  object.value.reset();
  std::string text = object.text();
  // Literal objects and texts without '[' are returned as they are, without being parsed or added
  // to the cache.
  if (object.literal || text.find('[') == std::string::npos) return text;
  try {
    std::string result;
    for (const expr::TextPart& part : cache.parts(text)) {
      if (!part.expression) {
        result += part.literal;
        continue;
      }
      Value value = part.expression->evaluate(*this);
      result += formatValue(value, object, part.numberFormat);
      // Each expression overwrites the object's value, so after the loop it holds the last
      // expression's value.
      object.value = std::move(value);
    }
    return result;
  } catch (const EReportError& e) {
    // Any EReportError from evaluating or formatting is raised again with the object's name in
    // front.
    throw EReportError(object.name + ": " + e.message());
  }
}

TextObject& HandlerContext::object(std::string_view name) const {
  // The name is lower-cased into key_, so any case finds the same object. The report is searched
  // only on the first look-up of a name; after that the kept pointer is used.
  key_.clear();
  appendLowerAscii(key_, name);
  if (auto found = objects_.find(key_); found != objects_.end()) return *found->second;
  TextObject& object = context_.report().findText(name);
  objects_.emplace(key_, &object);
  return object;
}

std::string HandlerContext::text(std::string_view name) const { return object(name).text(); }

void HandlerContext::setText(std::string_view name, std::string_view text) {
  // A handler's text is stored as literal text, so evaluateText returns it without looking for
  // bracketed parts.
  object(name).setLiteralText(text);
}

void HandlerContext::setExpressionText(std::string_view name, std::string_view text) {
  // This stores the text as an expression text: evaluateText will evaluate its bracketed parts
  // when it prints.
  object(name).setText(text);
}

// The number is converted with FloatToStr and then stored as literal text.
void HandlerContext::setText(std::string_view name, double number) { setText(name, FloatToStr(number)); }

// Returns null when the object has no value from its last evaluation.
Value HandlerContext::value(std::string_view name) const { return object(name).value.value_or(Value()); }

Value HandlerContext::field(std::string_view dataset, std::string_view field) const {
  return context_.field(dataset, field);
}

bool HandlerContext::fieldIsNull(std::string_view dataset, std::string_view field) const {
  // Tests the raw value, since field() would already have replaced the null.
  return context_.rawField(dataset, field).isNull();
}

Value HandlerContext::variable(std::string_view name) const { return context_.resolvedVariable(name); }

}  // namespace korvel::engine
