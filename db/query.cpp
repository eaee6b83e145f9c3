// Query: parameters, dialect plan, result loading and field access.
#include "db/query.h"

#include "base/ascii.h"
#include "base/date_time_text.h"
#include "base/exception.h"
#include "base/number_text.h"
#include "db/sql_dialect.h"
#include "db/sql_parameters.h"
#include "db/statement.h"
#include "db/text_util.h"
#include "db/value_conversion.h"

namespace korvel::db {

Query::Query(std::string name, Connection* connection) : name_(std::move(name)), connection_(connection) {}

void Query::setConnection(Connection* connection) {
  // Closing first drops any result read over the previous connection, so fields and records never
  // outlive the connection they came from.
  close();
  connection_ = connection;
}

// A new text makes the open result stale, so the query is closed; parameters and field definitions
// are kept.
void Query::setSql(std::vector<std::string> lines) {
  close();
  sql_ = std::move(lines);
}

// Lines are joined with CR LF and no trailing break: {"select a", "from t"} gives "select
// a\r\nfrom t", and an empty list gives "".
std::string Query::sqlText() const {
  std::string text;
  for (std::size_t i = 0; i < sql_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += sql_[i];
  }
  return text;
}

// Replaces every parameter, including values already set: each definition becomes declared,
// unassigned and null, with its type kept for the conversion in setParam.
void Query::setParamDefs(std::vector<ParamDef> params) {
  params_.clear();
  for (auto& def : params) params_.push_back(Param{std::move(def.name), true, def.type, false, Value()});
}

namespace {

// Text aimed at an integer or float parameter goes through StrToInt or StrToFloat before the
// general conversion, so "42" for an Integer parameter binds as the integer 42.
Value toParamType(const Value& value, FieldType type) {
  if (value.type() == ValueType::Text && valueTypeOf(type) == ValueType::Integer)
    return Value::integer(StrToInt(value.asText()));
  if (value.type() == ValueType::Text && valueTypeOf(type) == ValueType::Float)
    return Value::floating(StrToFloat(value.asText()));
  if (auto converted = convertTo(value, type)) return *converted;
  throw EConvertError("Value cannot be converted to " + std::string(fieldTypeName(type)));
}

}  // namespace

// The first parameter matching the name without regard to case takes the value. An unknown name is
// appended as undeclared and already assigned, with a stored type that is never consulted because
// declared is false.
void Query::setParam(std::string_view name, const Value& value) {
  for (auto& param : params_) {
    if (!equalsIgnoringCase(param.name, name)) continue;
    param.value = param.declared ? toParamType(value, param.type) : value;
    param.assigned = true;
    return;
  }
  params_.push_back(Param{std::string(name), false, FieldType::Integer, true, value});
}

// A declared parameter that was never set gives its null value here rather than an error; only
// running the query rejects it.
Value Query::param(std::string_view name) const {
  for (const auto& param : params_)
    if (equalsIgnoringCase(param.name, name)) return param.value;
  throw EDatabaseError(name_ + ": Parameter '" + std::string(name) + "' not found");
}

void Query::setFieldDefs(std::vector<FieldDef> fields) {
  close();
  fieldDefs_ = std::move(fields);
}

// One value for each name in the plan's order, so a name used twice in the text yields its value
// twice. The inner loop keeps the last match, and a parameter known but not assigned stops the
// run.
std::vector<Value> Query::parameterValues(const std::vector<std::string>& names) const {
  std::vector<Value> values;
  for (const auto& name : names) {
    const Param* found = nullptr;
    for (const auto& param : params_)
      if (equalsIgnoringCase(param.name, name)) found = &param;
    if (!found || !found->assigned) throw EDatabaseError(name_ + ": No value for parameter '" + name + "'");
    values.push_back(found->value);
  }
  return values;
}

void Query::open() {
  if (!connection_) throw EDatabaseError(name_ + ": Missing connection");
  // The query is closed only after both checks, so a query without a usable connection keeps its
  // earlier result.
  if (!connection_->connected()) connection_->fail(name_ + ": The database is not connected");
  close();
  // The plan for this server may hold a condition statement; its result picks either the main
  // statement or the else statement.
  const SqlPlan plan = planFor(sqlText(), connection_->serverKind());
  std::string chosen = plan.statement;
  if (plan.conditional()) {
    const auto condition = parameterize(plan.condition);
    const ResultSet test = runStatement(*connection_, condition.sql, parameterValues(condition.names));
    // The condition holds only when its first cell converts to the integer 1: no rows, no columns,
    // NULL or a value such as 0 or 2 all choose the else statement.
    const bool holds =
        !test.rows.empty() && test.rows.columns() > 0 &&
        convertTo(test.rows.at(0, 0), FieldType::Integer).value_or(Value()) == Value::integer(1);
    if (!holds) chosen = plan.elseStatement;
  }
  ResultSet result;
  // A blank chosen statement runs nothing, and loading the empty result opens the query with no
  // fields and no records.
  if (!trimBlanks(chosen).empty()) {
    const auto statement = parameterize(chosen);
    result = runStatement(*connection_, statement.sql, parameterValues(statement.names));
  }
  load(std::move(result));
  // Set only after load returns, so any failure above leaves the query closed, as close() ran
  // before the statements.
  active_ = true;
  position_ = 0;
}

namespace {

// Distinct names for the columns: a repeated name gets "_1", "_2", ...
std::vector<std::string> uniqueNames(const std::vector<ResultColumn>& columns) {
  // Case is ignored, and a suffixed name may collide again: "a_1", "a", "a" gives "a_1", "a",
  // "a_2", because "a_1" is already taken when the third column is named.
  std::vector<std::string> names;
  auto taken = [&](const std::string& name) {
    for (const auto& other : names)
      if (equalsIgnoringCase(other, name)) return true;
    return false;
  };
  for (const auto& column : columns) {
    std::string name = column.name;
    for (int suffix = 1; taken(name); ++suffix) name = column.name + "_" + std::to_string(suffix);
    names.push_back(std::move(name));
  }
  return names;
}

// Whether a result column may fill a declared field. A decimal column fits an integer field only
// with scale 0, and a float field accepts integer, float and decimal columns. The null value type
// matches nothing.
bool compatible(FieldType type, const ResultColumn& column) {
  switch (valueTypeOf(type)) {
    case ValueType::Text:
      return column.kind == ColumnKind::Text || column.kind == ColumnKind::Other;
    case ValueType::Integer:
      return column.kind == ColumnKind::Integer || column.kind == ColumnKind::Boolean ||
             (column.kind == ColumnKind::Decimal && column.scale == 0);
    case ValueType::Boolean:
      return column.kind == ColumnKind::Boolean || column.kind == ColumnKind::Integer;
    case ValueType::Float:
      return column.kind == ColumnKind::Integer || column.kind == ColumnKind::Float ||
             column.kind == ColumnKind::Decimal;
    case ValueType::DateTime:
      return column.kind == ColumnKind::DateTime;
    case ValueType::Null:
      break;
  }
  return false;
}

// The field type used when no field list is fixed; each typed column kind maps to one type.
FieldType naturalType(const ResultColumn& column, const PackedRows& rows, std::size_t index) {
  switch (column.kind) {
    case ColumnKind::Integer:
      return FieldType::Largeint;
    case ColumnKind::Boolean:
      return FieldType::Boolean;
    case ColumnKind::Float:
      return FieldType::Float;
    case ColumnKind::Decimal:
      return FieldType::Bcd;
    case ColumnKind::DateTime:
      return FieldType::DateTime;
    case ColumnKind::Text:
    case ColumnKind::Other:
      return FieldType::String;
    case ColumnKind::Untyped:
      break;
  }
  // A computed SQLite column: the narrowest type all its values fit.
  bool integers = true, numbers = true;
  // Null values are skipped, so a column with no rows or only nulls keeps both flags set and
  // becomes Largeint.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const Value value = rows.at(row, index);
    if (value.isNull()) continue;
    integers = integers && convertTo(value, FieldType::Largeint).has_value();
    numbers = numbers && convertTo(value, FieldType::Float).has_value();
  }
  return integers ? FieldType::Largeint : numbers ? FieldType::Float : FieldType::String;
}

}  // namespace

// Without field definitions every column is exposed under its uniquified name. With them, each
// definition picks the first column of that name, so a definition named "id_1" reaches the second
// of two "id" columns, and a column named by two definitions is copied twice.
void Query::load(ResultSet&& result) {
  const auto names = uniqueNames(result.columns);
  std::vector<std::size_t> sources;
  std::vector<Field> fields;
  if (fieldDefs_.empty()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      sources.push_back(i);
      fields.push_back(Field{names[i], naturalType(result.columns[i], result.rows, i)});
    }
  } else {
    for (const auto& def : fieldDefs_) {
      std::size_t source = 0;
      while (source < names.size() && !equalsIgnoringCase(names[source], def.name)) ++source;
      if (source == names.size()) throw EDatabaseError(name_ + ": Field '" + def.name + "' not found");
      const ResultColumn& column = result.columns[source];
      // An untyped column skips this check; its values still face the per-value conversion below.
      if (column.kind != ColumnKind::Untyped && !compatible(def.type, column))
        throw EDatabaseError(name_ + ": Type mismatch for field '" + def.name + "', expecting: " +
                             std::string(fieldTypeName(def.type)) + " actual: " + column.typeName);
      sources.push_back(source);
      fields.push_back(Field{def.name, def.type});
    }
  }
  // Rows are repacked with only the chosen columns, in field order, each value converted to its
  // field's type; one value that does not convert fails the whole load.
  PackedRows rows(fields.size());
  std::vector<Value> row;
  for (std::size_t raw = 0; raw < result.rows.size(); ++raw) {
    row.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      auto converted = convertTo(result.rows.at(raw, sources[i]), fields[i].type);
      if (!converted)
        throw EDatabaseError(name_ + ": Type mismatch for field '" + fields[i].name + "', expecting: " +
                             std::string(fieldTypeName(fields[i].type)) + " actual: String");
      row.push_back(std::move(*converted));
    }
    rows.append(row);
  }
  // The result is kept for as long as the query stays open, so spare capacity is released.
  rows.shrinkToFit();
  fields_ = std::move(fields);
  fieldsByName_.clear();
  // try_emplace leaves the first index in place when two definitions share a name.
  for (std::size_t i = 0; i < fields_.size(); ++i) fieldsByName_.try_emplace(fields_[i].name, i);
  rows_ = std::move(rows);
}

// Only the result and the cursor are reset; SQL text, parameters and field definitions survive for
// the next open().
void Query::close() {
  active_ = false;
  fields_.clear();
  fieldsByName_.clear();
  rows_ = PackedRows();
  position_ = 0;
}

void Query::requireActive() const {
  if (!active_) throw EDatabaseError(name_ + ": Cannot perform this operation on a closed dataset");
}

void Query::first() {
  requireActive();
  position_ = 0;
}

void Query::next() {
  requireActive();
  // The position stops at the record count, so repeated next() at the end keeps eof() true without
  // walking further.
  if (position_ < rows_.size()) ++position_;
}

bool Query::eof() const {
  requireActive();
  return position_ >= rows_.size();
}

int Query::recordCount() const {
  requireActive();
  return static_cast<int>(rows_.size());
}

std::vector<std::string> Query::fieldNames() const {
  requireActive();
  std::vector<std::string> names;
  for (const auto& field : fields_) names.push_back(field.name);
  return names;
}

// Must agree with SameName: names that compare equal ignoring case have to hash alike. Both
// functors declare is_transparent, so find and contains take a string_view without building a
// std::string.
std::size_t Query::NameHash::operator()(std::string_view name) const { return hashIgnoringCase(name); }

bool Query::SameName::operator()(std::string_view a, std::string_view b) const {
  return equalsIgnoringCase(a, b);
}

bool Query::hasField(std::string_view name) const {
  requireActive();
  return fieldsByName_.contains(name);
}

std::size_t Query::fieldIndex(std::string_view name) const {
  requireActive();
  if (auto found = fieldsByName_.find(name); found != fieldsByName_.end()) return found->second;
  throw EDatabaseError(name_ + ": Field '" + std::string(name) + "' not found");
}

// fieldIndex has already checked that the query is open and that the name exists, so the index
// into fields_ is in range.
FieldType Query::fieldType(std::string_view name) const { return fields_[fieldIndex(name)].type; }

Value Query::value(std::string_view name) const {
  const std::size_t index = fieldIndex(name);
  // An unknown name still throws at eof; only a known field gives null past the last record.
  if (position_ >= rows_.size()) return Value();
  return rows_.at(position_, index);
}

bool Query::isNull(std::string_view name) const { return value(name).isNull(); }

namespace {

// Days since 30 December 1899, the desktop's date-time number.
double dateTimeNumber(const DateTime& t) {
  // Counting from March puts February, with its leap day, last in the year: January and February
  // are counted in the previous year.
  const int y = t.month <= 2 ? t.year - 1 : t.year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  // Day within the March-based year: for 1 January the month index is 10 and (153*10+2)/5 = 306.
  const int dayOfYear = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01, y = 1969, era = 4, yearOfEra = 369, dayOfEra = 134685 + 92 - 3 + 306 = 135080,
  // and 4*146097 + 135080 - 719468 = 0.
  const long long daysSince1970 = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
  // Shifts the count so that 1970-01-01 gives 25569 days after 30 December 1899.
  const double days = static_cast<double>(daysSince1970 + 25569);
  const double fraction =
      (t.hour * 3600000.0 + t.minute * 60000.0 + t.second * 1000.0 + t.millisecond) / 86400000.0;
  // Before the base day the time part is subtracted: the day -1 at 06:00 gives -1.25, not -0.75.
  return days >= 0 ? days + fraction : days - fraction;
}

}  // namespace

// Booleans come out as "True" and "False", floats through FloatToStr and date-times through
// dateTimeText.
std::string Query::asText(std::string_view name) const {
  const Value v = value(name);
  switch (v.type()) {
    case ValueType::Null:
      return "";
    case ValueType::Boolean:
      return v.asBoolean() ? "True" : "False";
    case ValueType::Integer:
      return std::to_string(v.asInteger());
    case ValueType::Float:
      return FloatToStr(v.asFloat());
    case ValueType::Text:
      return v.asText();
    case ValueType::DateTime:
      return dateTimeText(v.asDateTime());
  }
  return "";
}

// Text is parsed with StrToFloat; a date-time becomes its day number, so 1970-01-01 12:00 gives
// 25569.5.
double Query::asNumber(std::string_view name) const {
  const Value v = value(name);
  switch (v.type()) {
    case ValueType::Null:
      return 0;
    case ValueType::Boolean:
      return v.asBoolean() ? 1 : 0;
    case ValueType::Integer:
    case ValueType::Float:
      return v.toNumber();
    case ValueType::Text:
      return StrToFloat(v.asText());
    case ValueType::DateTime:
      return dateTimeNumber(v.asDateTime());
  }
  return 0;
}

}  // namespace korvel::db
