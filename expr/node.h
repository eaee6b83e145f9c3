// The parsed form of an expression: a tree of nodes that is built once and
// evaluated for every record. Private to the expression language.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "expr/expression.h"
#include "expr/value_ops.h"

namespace korvel::expr {

class ScriptMachine;

// Bundle handed by reference down the whole tree for one evaluation. Expression::evaluate builds
// it from its context and its own aggregate list and leaves machine null. Its references must not
// outlive that context or that list.
struct Evaluation {
  Context& context;
  const std::vector<Aggregate>& aggregates;
  ScriptMachine* machine = nullptr;  // set while a script runs
};

// evaluate is const, so one parsed tree can serve every record unchanged. Anything that varies
// between evaluations arrives through Evaluation.
class Node {
 public:
  virtual ~Node() = default;
  virtual Value evaluate(Evaluation& evaluation) const = 0;
};

using NodePtr = std::unique_ptr<Node>;

class LiteralNode final : public Node {
 public:
  explicit LiteralNode(Value value) : value_(std::move(value)) {}
  Value evaluate(Evaluation&) const override { return value_; }

 private:
  Value value_;
};

// Only the two names are kept; the context looks the field up on every evaluation, so the value
// follows the current record.
class FieldNode final : public Node {
 public:
  FieldNode(std::string dataset, std::string field)
      : dataset_(std::move(dataset)), field_(std::move(field)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  std::string dataset_, field_;
};

// The name is looked up in the context on every evaluation, not when the expression is parsed.
class VariableNode final : public Node {
 public:
  explicit VariableNode(std::string name) : name_(std::move(name)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  std::string name_;
};

// Page, TotalPages, Line and the other system values come from the context at evaluation time.
class SystemNode final : public Node {
 public:
  explicit SystemNode(SystemValue which) : which_(which) {}
  Value evaluate(Evaluation& evaluation) const override { return evaluation.context.system(which_); }

 private:
  SystemValue which_;
};

class NegateNode final : public Node {
 public:
  explicit NegateNode(NodePtr operand) : operand_(std::move(operand)) {}
  Value evaluate(Evaluation& evaluation) const override { return negate(operand_->evaluate(evaluation)); }

 private:
  NodePtr operand_;
};

// The result is always a boolean, whatever type the operand has, because it goes through isTrue.
class NotNode final : public Node {
 public:
  explicit NotNode(NodePtr operand) : operand_(std::move(operand)) {}
  Value evaluate(Evaluation& evaluation) const override {
    return Value::boolean(!isTrue(operand_->evaluate(evaluation)));
  }

 private:
  NodePtr operand_;
};

// Operands of one precedence level, folded from the left. A flat list in
// place of nested pairs keeps long sums and joins shallow.
class ChainNode final : public Node {
 public:
  // One operator and its right operand; the operator is applied between the result so far and this
  // operand.
  struct Link {
    BinaryOp op;
    NodePtr operand;
  };
  ChainNode(NodePtr first, std::vector<Link> rest) : first_(std::move(first)), rest_(std::move(rest)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  NodePtr first_;
  std::vector<Link> rest_;
};

// "and" / "or": the right side is evaluated only when it decides.
class LogicalNode final : public Node {
 public:
  // isAnd_ is true for "and" and false for "or". The operands stay in source order, and the parser
  // builds the node only with two or more.
  LogicalNode(bool isAnd, std::vector<NodePtr> operands) : isAnd_(isAnd), operands_(std::move(operands)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  bool isAnd_;
  std::vector<NodePtr> operands_;
};

// Only the branch the condition picks is evaluated, so errors in the branch not taken are never
// raised.
class IifNode final : public Node {
 public:
  IifNode(NodePtr condition, NodePtr whenTrue, NodePtr whenFalse)
      : condition_(std::move(condition)), whenTrue_(std::move(whenTrue)), whenFalse_(std::move(whenFalse)) {}
  Value evaluate(Evaluation& evaluation) const override {
    return isTrue(condition_->evaluate(evaluation)) ? whenTrue_->evaluate(evaluation)
                                                    : whenFalse_->evaluate(evaluation);
  }

 private:
  NodePtr condition_, whenTrue_, whenFalse_;
};

class FloatToStrNode final : public Node {
 public:
  explicit FloatToStrNode(NodePtr argument) : argument_(std::move(argument)) {}
  Value evaluate(Evaluation& evaluation) const override;

 private:
  NodePtr argument_;
};

// index_ is the position parseSum gave this aggregate in its expression's aggregate list. The
// context computes the total over the band named there.
class SumNode final : public Node {
 public:
  explicit SumNode(std::size_t index) : index_(index) {}
  Value evaluate(Evaluation& evaluation) const override {
    return evaluation.context.sum(evaluation.aggregates[index_]);
  }

 private:
  std::size_t index_;
};

}  // namespace korvel::expr
