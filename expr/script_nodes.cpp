// Running a parsed script: the machine's slots, frames and field cache, and
// what each statement and script node does.
#include "expr/script_nodes.h"

#include <algorithm>
#include <cmath>

#include "base/ascii.h"

namespace korvel::expr {

// Variant leaves the switch and starts as a default-constructed Value.
Value initialValue(VarType type) {
  switch (type) {
    case VarType::Integer:
    case VarType::Int64:
      return Value::integer(0);
    case VarType::Extended:
    case VarType::Double:
    case VarType::Currency:
      return Value::floating(0);
    case VarType::String:
      return Value::text("");
    case VarType::Boolean:
      return Value::boolean(false);
    case VarType::Variant:
      break;
  }
  return Value();
}

namespace {

// Like numberArgument, but keeps the integer type; null becomes integer 0.
Value number(const Value& value) {
  switch (value.type()) {
    case ValueType::Null:
      return Value::integer(0);
    case ValueType::Integer:
    case ValueType::Float:
      return value;
    case ValueType::Text:
      if (auto read = numberFromText(value.asText())) return *read;
      throw EReportError("'" + value.asText() + "' — не число");
    default:
      throw EReportError("значение не число");
  }
}

}  // namespace

// Integer types take whole doubles (3.0 gives 3) and raise for others, such as 2.5. Float types
// widen integers and read text as a number. String writes numbers with numberText, booleans as
// True or False, and null as empty text, and raises for dates. Boolean goes through isTrue.
// Variant keeps the value unchanged.
Value convertTo(VarType type, Value value) {
  switch (type) {
    case VarType::Integer:
    case VarType::Int64: {
      Value n = number(value);
      if (n.type() == ValueType::Integer) return n;
      const double d = n.asFloat();
      if (d != std::trunc(d) || !(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        throw EReportError("целой переменной нельзя присвоить " + numberText(n));
      return Value::integer(static_cast<std::int64_t>(d));
    }
    case VarType::Extended:
    case VarType::Double:
    case VarType::Currency: {
      if (value.type() == ValueType::Float) return value;
      return Value::floating(number(value).toNumber());
    }
    case VarType::String:
      switch (value.type()) {
        case ValueType::Text:
          return value;
        case ValueType::Null:
          return Value::text("");
        case ValueType::Boolean:
          return Value::text(value.asBoolean() ? "True" : "False");
        case ValueType::Integer:
        case ValueType::Float:
          return Value::text(numberText(value));
        case ValueType::DateTime:
          break;
      }
      throw EReportError("дату нельзя присвоить строке");
    case VarType::Boolean:
      return Value::boolean(isTrue(value));
    case VarType::Variant:
      break;
  }
  return value;
}

// The transparent hash and equality let a string_view be looked up without building a string,
// ignoring case.
const Routine* ScriptProgram::findRoutine(std::string_view name) const {
  const auto found = routineIndex.find(name);
  return found == routineIndex.end() ? nullptr : found->second;
}

// values and slots point into the inline arrays unless the routine has more than kInline slots,
// then into the heap vectors. Because slots point into the frame itself, it cannot be copied.
Frame::Frame(const Routine& routine) {
  const std::size_t count = routine.slots.size();
  values = inlineValues_.data();
  slots = inlineSlots_.data();
  if (count > kInline) {
    heapValues_.resize(count);
    heapSlots_.resize(count);
    values = heapValues_.data();
    slots = heapSlots_.data();
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Parameter values are left for CallNode, which sets value parameters and repoints var
    // parameter slots.
    if (i >= routine.parameters.size()) values[i] = initialValue(routine.slots[i]);
    slots[i] = &values[i];
  }
}

// One cache entry for each field and report variable the program names, indexed as the parser
// numbered them.
ScriptMachine::ScriptMachine(std::shared_ptr<const ScriptProgram> program)
    : program_(std::move(program)),
      fieldValues_(program_->fields.size()),
      fieldKnown_(program_->fields.size()),
      nullKnown_(program_->fields.size()),
      fieldNull_(program_->fields.size()),
      variableValues_(program_->variables.size()),
      variableKnown_(program_->variables.size()),
      evaluation_{*this, noAggregates_, this} {
  // Globals start from their declared types, once per machine.
  globals_.reserve(program_->globals.size());
  for (VarType type : program_->globals) globals_.push_back(initialValue(type));
}

// A property goes to the host under the object's name, unconverted. A variable goes through slot,
// which follows a var parameter to the caller's variable, and is converted to the declared type,
// which may raise.
void ScriptMachine::assign(const Target& target, Value value) {
  if (target.kind == Target::Kind::Property) {
    host_->setProperty(program_->objects[static_cast<std::size_t>(target.index)], target.property, value);
    return;
  }
  *slot(target) = convertTo(target.type, std::move(value));
}

// The same record count as before keeps the caches. Any change clears every known flag, e.g. 5
// then 6. A host without counts leaves records_ empty, so the readers below ask the host every
// time.
void ScriptMachine::refreshRecords() {
  const std::optional<unsigned long> records = host_->currentRecords();
  if (records && records == records_) return;
  records_ = records;
  std::fill(fieldKnown_.begin(), fieldKnown_.end(), 0);
  std::fill(nullKnown_.begin(), nullKnown_.end(), 0);
  std::fill(variableKnown_.begin(), variableKnown_.end(), 0);
}

// The host is asked when records cannot be told apart, or for the first read during this record.
const Value& ScriptMachine::field(int index) {
  const auto i = static_cast<std::size_t>(index);
  refreshRecords();
  if (!records_ || !fieldKnown_[i]) {
    const FieldReference& reference = program_->fields[i];
    fieldValues_[i] = host_->field(reference.dataset, reference.field);
    fieldKnown_[i] = 1;
  }
  return fieldValues_[i];
}

// Cached apart from the value, so reading one does not fetch the other.
bool ScriptMachine::fieldIsNull(int index) {
  const auto i = static_cast<std::size_t>(index);
  refreshRecords();
  if (!records_ || !nullKnown_[i]) {
    const FieldReference& reference = program_->fields[i];
    fieldNull_[i] = host_->fieldIsNull(reference.dataset, reference.field);
    nullKnown_[i] = 1;
  }
  return fieldNull_[i] != 0;
}

// Cached by the same rule as fields.
const Value& ScriptMachine::reportVariable(int index) {
  const auto i = static_cast<std::size_t>(index);
  refreshRecords();
  if (!records_ || !variableKnown_[i]) {
    variableValues_[i] = host_->variable(program_->variables[i]);
    variableKnown_[i] = 1;
  }
  return variableValues_[i];
}

// Depth is checked before entering. Enter restores the caller's frame and the depth on return or
// exception, so an error unwinding through nested calls leaves the machine consistent.
Value ScriptMachine::invoke(const Routine& routine, Frame& frame) {
  if (depth_ >= ScriptRun::maxCallDepth)
    throw EReportError("вызовы вложены слишком глубоко (бесконечная рекурсия?)");
  struct Enter {
    ScriptMachine& m;
    Frame* saved;
    Enter(ScriptMachine& machine, Frame& frame) : m(machine), saved(machine.frame_) {
      m.frame_ = &frame;
      ++m.depth_;
    }
    ~Enter() {
      m.frame_ = saved;
      --m.depth_;
    }
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;
  } enter(*this, frame);
  routine.body->run(*this);
  // The result is moved out, since the frame ends with the caller's call.
  return routine.resultSlot >= 0 ? std::move(frame.values[static_cast<std::size_t>(routine.resultSlot)])
                                 : Value();
}

// By-name reads from bracketed expressions go to the host directly, uncached.
Value ScriptMachine::field(std::string_view dataset, std::string_view name) {
  return host_->field(dataset, name);
}

std::optional<Value> ScriptMachine::variable(std::string_view name) { return host_->variable(name); }

// System values and SUM raise instead of reading the report.
Value ScriptMachine::system(SystemValue) { throw EReportError("системные значения скрипту недоступны"); }

Value ScriptMachine::sum(const Aggregate&) { throw EReportError("SUM в скрипте недоступна"); }

// A step is counted before execution. Other exceptions become ScriptError at this statement's
// place, while a ScriptError from an inner statement is caught first and rethrown, keeping the
// innermost place.
Flow Statement::run(ScriptMachine& machine) const {
  try {
    machine.step();
    return execute(machine);
  } catch (const ScriptError&) {
    throw;
  } catch (const Exception& error) {
    throw ScriptError(line_, column_, error.message());
  }
}

// Read live through the host by object name, never cached.
Value PropertyNode::evaluate(Evaluation& evaluation) const {
  ScriptMachine& machine = *evaluation.machine;
  return machine.host().property(machine.program().objects[static_cast<std::size_t>(object_)], property_);
}

// Arguments are evaluated in order and converted to the parameter types. A var parameter's slot
// points at the caller's variable, so the callee's writes land there.
Value CallNode::evaluate(Evaluation& evaluation) const {
  ScriptMachine& machine = *evaluation.machine;
  Frame frame(routine_);
  for (std::size_t i = 0; i < routine_.parameters.size(); ++i) {
    const Parameter& parameter = routine_.parameters[i];
    if (parameter.byReference)
      frame.slots[i] = machine.slot(references_[i]);
    else
      frame.values[i] = convertTo(parameter.type, arguments_[i]->evaluate(evaluation));
  }
  return machine.invoke(routine_, frame);
}

// Values sit in a fixed array; the span shows only as many as were given.
Value BuiltinNode::evaluate(Evaluation& evaluation) const {
  std::array<Value, kMaxBuiltinArguments> values;
  for (std::size_t i = 0; i < arguments_.size(); ++i) values[i] = arguments_[i]->evaluate(evaluation);
  return builtin_.function(std::span<Value>(values.data(), arguments_.size()));
}

// Arguments are evaluated before the target is read. The procedure works on a copy that is
// converted before it is stored, so a failure leaves the variable unchanged: Inc(i, 0.5) on an
// Integer i raises in convertTo.
Value BuiltinProcedureNode::evaluate(Evaluation& evaluation) const {
  std::array<Value, kMaxBuiltinArguments> values;
  for (std::size_t i = 0; i < arguments_.size(); ++i) values[i] = arguments_[i]->evaluate(evaluation);
  ScriptMachine& machine = *evaluation.machine;
  Value* slot = machine.slot(target_);
  Value changed = *slot;
  builtin_.procedure(changed, std::span<Value>(values.data(), arguments_.size()));
  *slot = convertTo(target_.type, std::move(changed));
  return Value();
}

// The first flow other than Next stops the block and is passed up.
Flow BlockStatement::execute(ScriptMachine& machine) const {
  for (const StatementPtr& statement : statements_)
    if (Flow flow = statement->run(machine); flow != Flow::Next) return flow;
  return Flow::Next;
}

Flow AssignStatement::execute(ScriptMachine& machine) const {
  machine.assign(target_, value_->evaluate(machine.evaluation()));
  return Flow::Next;
}

Flow CallStatement::execute(ScriptMachine& machine) const {
  (void)call_->evaluate(machine.evaluation());
  return Flow::Next;
}

// Either branch may be absent, meaning an empty statement.
Flow IfStatement::execute(ScriptMachine& machine) const {
  if (isTrue(condition_->evaluate(machine.evaluation()))) return then_ ? then_->run(machine) : Flow::Next;
  return otherwise_ ? otherwise_->run(machine) : Flow::Next;
}

// The selector is evaluated once. Branches and labels are tried in order, and the first match
// wins; ranges include both ends.
Flow CaseStatement::execute(ScriptMachine& machine) const {
  const Value selector = selector_->evaluate(machine.evaluation());
  auto holds = [&](BinaryOp op, const Value& bound) {
    return applyBinary(op, Value(selector), bound).asBoolean();
  };
  for (const Branch& branch : branches_)
    for (const Label& label : branch.labels) {
      const bool match =
          label.high ? holds(BinaryOp::GreaterEqual, label.low) && holds(BinaryOp::LessEqual, *label.high)
                     : holds(BinaryOp::Equal, label.low);
      if (match) return branch.body->run(machine);
    }
  return otherwise_ ? otherwise_->run(machine) : Flow::Next;
}

namespace {

// A loop's body's flow: whether the loop goes on, and what it passes up.
bool loopGoesOn(Flow flow, Flow& passed) {
  // Break ends only this loop. Exit ends it and is passed up. Continue and Next go on.
  if (flow == Flow::Break) return false;
  if (flow == Flow::Exit) {
    passed = Flow::Exit;
    return false;
  }
  return true;
}

}  // namespace

// An extra step for each round keeps an empty body counting toward maxSteps.
Flow WhileStatement::execute(ScriptMachine& machine) const {
  Flow passed = Flow::Next;
  while (isTrue(condition_->evaluate(machine.evaluation()))) {
    machine.step();
    if (!loopGoesOn(body_->run(machine), passed)) break;
  }
  return passed;
}

// The body runs at least once, and the loop ends when the condition turns true.
Flow RepeatStatement::execute(ScriptMachine& machine) const {
  Flow passed = Flow::Next;
  do {
    machine.step();
    if (!loopGoesOn(body_->run(machine), passed)) break;
  } while (!isTrue(condition_->evaluate(machine.evaluation())));
  return passed;
}

// Both bounds are evaluated once, before the loop, as whole numbers; 2.5 raises.
Flow ForStatement::execute(ScriptMachine& machine) const {
  const Value from = convertTo(VarType::Int64, from_->evaluate(machine.evaluation()));
  const Value to = convertTo(VarType::Int64, to_->evaluate(machine.evaluation()));
  const std::int64_t first = from.asInteger(), last = to.asInteger();
  Flow passed = Flow::Next;
  // An empty range runs nothing and leaves the variable unassigned.
  if (down_ ? first < last : first > last) return passed;
  // The loop stops after the round where i equals last rather than stepping past it, so a bound of
  // INT64_MAX never overflows. 1 to 3 assigns 1, 2 and 3.
  for (std::int64_t i = first;; down_ ? --i : ++i) {
    machine.step();
    // The variable is set from i each round, so the body's changes to it do not alter the count.
    machine.assign(variable_, Value::integer(i));
    if (!loopGoesOn(body_->run(machine), passed) || i == last) break;
  }
  return passed;
}

}  // namespace korvel::expr
