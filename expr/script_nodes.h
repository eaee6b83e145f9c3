// The parsed form of a script: its globals, routines and statements, and
// the machine that runs them. Names are bound to slots by the parser, so
// running looks nothing up by name. Private to the expression language.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ascii.h"
#include "expr/node.h"
#include "expr/script.h"

namespace korvel::expr {

enum class VarType { Integer, Int64, Extended, Double, Currency, String, Boolean, Variant };

// The value a variable of the type starts with: 0, empty text, false, null.
Value initialValue(VarType type);
// A value as a variable of the type holds it; EReportError when it cannot.
Value convertTo(VarType type, Value value);

// Where an assignment or a var argument goes.
struct Target {
  enum class Kind { Global, Local, Property } kind = Kind::Global;
  int index = 0;  // global or local slot, or object
  VarType type = VarType::Variant;
  ObjectProperty property = ObjectProperty::Text;
};

class ScriptMachine;

enum class Flow { Next, Break, Continue, Exit };

class Statement {
 public:
  Statement(int line, int column) : line_(line), column_(column) {}
  virtual ~Statement() = default;
  // Counts a step and gives an error the statement's place, unless a
  // statement inside it already did.
  Flow run(ScriptMachine& machine) const;

 private:
  virtual Flow execute(ScriptMachine& machine) const = 0;
  int line_, column_;
};
using StatementPtr = std::unique_ptr<Statement>;

struct Parameter {
  VarType type;
  bool byReference;
};

struct Routine {
  std::string name;
  bool isFunction = false;
  std::vector<Parameter> parameters;  // slots 0 .. n-1
  std::vector<VarType> slots;         // parameters, then Result of a function, then locals
  int resultSlot = -1;
  StatementPtr body;  // none until the routine's body is parsed
};

struct FieldReference {
  std::string dataset, field;
};

class ScriptProgram {
 public:
  ScriptProgram() = default;
  ScriptProgram(const ScriptProgram&) = delete;
  ScriptProgram& operator=(const ScriptProgram&) = delete;

  std::vector<std::string> globalNames;
  std::vector<VarType> globals;
  std::vector<std::unique_ptr<Routine>> routines;
  // Routines by name without regard to case, for the calls from outside.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return hashIgnoringCase(name); }
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoringCase(a, b); }
  };
  std::unordered_map<std::string, const Routine*, NameHash, NameEqual> routineIndex;
  std::vector<FieldReference> fields;
  std::vector<std::string> variables;  // report variables the script reads
  std::vector<std::string> objects;
  StatementPtr main;  // the closing begin ... end., if any

  const Routine* findRoutine(std::string_view name) const;
};

// One activation of a routine: its slots, a var parameter pointing at the
// caller's variable. Routines with few slots, the usual case, keep them
// without a heap allocation.
struct Frame {
  explicit Frame(const Routine& routine);
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  Value* values = nullptr;
  Value** slots = nullptr;

 private:
  static constexpr std::size_t kInline = 4;
  std::array<Value, kInline> inlineValues_;
  std::array<Value*, kInline> inlineSlots_;
  std::vector<Value> heapValues_;
  std::vector<Value*> heapSlots_;
};

class ScriptMachine final : public Context {
 public:
  explicit ScriptMachine(std::shared_ptr<const ScriptProgram> program);

  const ScriptProgram& program() const { return *program_; }
  Evaluation& evaluation() { return evaluation_; }
  ScriptHost& host() { return *host_; }
  void setHost(ScriptHost* host) { host_ = host; }

  Value* slot(const Target& target) {
    return target.kind == Target::Kind::Global ? &globals_[static_cast<std::size_t>(target.index)]
                                               : frame_->slots[static_cast<std::size_t>(target.index)];
  }
  void assign(const Target& target, Value value);

  // The field of the current record, read once per record when the host
  // can tell records apart.
  const Value& field(int index);
  bool fieldIsNull(int index);
  // A report variable, read once per record likewise: nothing changes
  // variables while a report prints.
  const Value& reportVariable(int index);

  void step() {
    if (++steps_ > ScriptRun::maxSteps)
      throw EReportError("скрипт выполняет слишком много шагов (бесконечный цикл?)");
  }
  void resetSteps() { steps_ = 0; }
  // Runs a routine in a frame whose parameters are set.
  Value invoke(const Routine& routine, Frame& frame);
  bool mainDone = false;
  const std::vector<Value>& globals() const { return globals_; }

  // Context: a script reads fields and variables through the host only.
  Value field(std::string_view dataset, std::string_view field) override;
  std::optional<Value> variable(std::string_view name) override;
  Value system(SystemValue which) override;
  Value sum(const Aggregate& aggregate) override;

 private:
  void refreshRecords();

  std::shared_ptr<const ScriptProgram> program_;
  std::vector<Value> globals_;
  ScriptHost* host_ = nullptr;
  Frame* frame_ = nullptr;
  int depth_ = 0;
  long steps_ = 0;
  std::vector<Value> fieldValues_;
  std::vector<unsigned char> fieldKnown_, nullKnown_, fieldNull_;
  std::vector<Value> variableValues_;
  std::vector<unsigned char> variableKnown_;
  std::optional<unsigned long> records_;
  std::vector<Aggregate> noAggregates_;
  Evaluation evaluation_;
};

// --- expression nodes of scripts ---

class SlotNode final : public Node {
 public:
  explicit SlotNode(Target target) : target_(target) {}
  Value evaluate(Evaluation& evaluation) const override { return *evaluation.machine->slot(target_); }

 private:
  Target target_;
};

class FieldSlotNode final : public Node {
 public:
  explicit FieldSlotNode(int index) : index_(index) {}
  Value evaluate(Evaluation& evaluation) const override { return evaluation.machine->field(index_); }
  int index() const { return index_; }

 private:
  int index_;
};

class FieldIsNullNode final : public Node {
 public:
  explicit FieldIsNullNode(int index) : index_(index) {}
  Value evaluate(Evaluation& evaluation) const override {
    return Value::boolean(evaluation.machine->fieldIsNull(index_));
  }

 private:
  int index_;
};

class ReportVariableNode final : public Node {
 public:
  explicit ReportVariableNode(int index) : index_(index) {}
  Value evaluate(Evaluation& evaluation) const override { return evaluation.machine->reportVariable(index_); }

 private:
  int index_;
};

class PropertyNode final : public Node {
 public:
  PropertyNode(int object, ObjectProperty property) : object_(object), property_(property) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  int object_;
  ObjectProperty property_;
};

class CallNode final : public Node {
 public:
  // references[i] is used for a var parameter, arguments[i] for a value one.
  CallNode(const Routine& routine, std::vector<NodePtr> arguments, std::vector<Target> references)
      : routine_(routine), arguments_(std::move(arguments)), references_(std::move(references)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  const Routine& routine_;
  std::vector<NodePtr> arguments_;
  std::vector<Target> references_;
};

// Built-ins take at most this many arguments, kept without a heap allocation.
inline constexpr int kMaxBuiltinArguments = 3;
using BuiltinFunction = Value (*)(std::span<Value> arguments);
// A built-in procedure that changes its first argument (Delete, Inc, Dec).
using BuiltinProcedure = void (*)(Value& target, std::span<Value> arguments);

struct Builtin {
  const char* name;
  int minArguments, maxArguments;
  BuiltinFunction function;    // or
  BuiltinProcedure procedure;  // with a variable as first argument
};
const Builtin* findBuiltin(std::string_view name);

class BuiltinNode final : public Node {
 public:
  BuiltinNode(const Builtin& builtin, std::vector<NodePtr> arguments)
      : builtin_(builtin), arguments_(std::move(arguments)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  const Builtin& builtin_;
  std::vector<NodePtr> arguments_;
};

class BuiltinProcedureNode final : public Node {
 public:
  BuiltinProcedureNode(const Builtin& builtin, Target target, std::vector<NodePtr> arguments)
      : builtin_(builtin), target_(target), arguments_(std::move(arguments)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  const Builtin& builtin_;
  Target target_;
  std::vector<NodePtr> arguments_;
};

// Format(pattern, [arguments]).
class FormatNode final : public Node {
 public:
  FormatNode(NodePtr pattern, std::vector<NodePtr> arguments)
      : pattern_(std::move(pattern)), arguments_(std::move(arguments)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  NodePtr pattern_;
  std::vector<NodePtr> arguments_;
};

// --- statements ---

class BlockStatement final : public Statement {
 public:
  BlockStatement(int line, int column, std::vector<StatementPtr> statements)
      : Statement(line, column), statements_(std::move(statements)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  std::vector<StatementPtr> statements_;
};

class EmptyStatement final : public Statement {
 public:
  using Statement::Statement;

 private:
  Flow execute(ScriptMachine&) const override { return Flow::Next; }
};

class AssignStatement final : public Statement {
 public:
  AssignStatement(int line, int column, Target target, NodePtr value)
      : Statement(line, column), target_(target), value_(std::move(value)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  Target target_;
  NodePtr value_;
};

// A procedure call, or a function call whose result is dropped.
class CallStatement final : public Statement {
 public:
  CallStatement(int line, int column, NodePtr call) : Statement(line, column), call_(std::move(call)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  NodePtr call_;
};

class IfStatement final : public Statement {
 public:
  IfStatement(int line, int column, NodePtr condition, StatementPtr then, StatementPtr otherwise)
      : Statement(line, column),
        condition_(std::move(condition)),
        then_(std::move(then)),
        otherwise_(std::move(otherwise)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  NodePtr condition_;
  StatementPtr then_, otherwise_;
};

class CaseStatement final : public Statement {
 public:
  struct Label {
    Value low;
    std::optional<Value> high;  // a range low..high
  };
  struct Branch {
    std::vector<Label> labels;
    StatementPtr body;
  };
  CaseStatement(int line, int column, NodePtr selector, std::vector<Branch> branches, StatementPtr otherwise)
      : Statement(line, column),
        selector_(std::move(selector)),
        branches_(std::move(branches)),
        otherwise_(std::move(otherwise)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  NodePtr selector_;
  std::vector<Branch> branches_;
  StatementPtr otherwise_;
};

class WhileStatement final : public Statement {
 public:
  WhileStatement(int line, int column, NodePtr condition, StatementPtr body)
      : Statement(line, column), condition_(std::move(condition)), body_(std::move(body)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  NodePtr condition_;
  StatementPtr body_;
};

class RepeatStatement final : public Statement {
 public:
  RepeatStatement(int line, int column, StatementPtr body, NodePtr condition)
      : Statement(line, column), body_(std::move(body)), condition_(std::move(condition)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  StatementPtr body_;
  NodePtr condition_;
};

class ForStatement final : public Statement {
 public:
  ForStatement(int line, int column, Target variable, NodePtr from, NodePtr to, bool down, StatementPtr body)
      : Statement(line, column),
        variable_(variable),
        from_(std::move(from)),
        to_(std::move(to)),
        down_(down),
        body_(std::move(body)) {}

 private:
  Flow execute(ScriptMachine& machine) const override;
  Target variable_;
  NodePtr from_, to_;
  bool down_;
  StatementPtr body_;
};

class JumpStatement final : public Statement {
 public:
  JumpStatement(int line, int column, Flow flow) : Statement(line, column), flow_(flow) {}

 private:
  Flow execute(ScriptMachine&) const override { return flow_; }
  Flow flow_;
};

}  // namespace korvel::expr
