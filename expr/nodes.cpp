// Evaluation of the nodes that do more than one call.
#include "base/exception.h"
#include "expr/node.h"

namespace korvel::expr {

Value FieldNode::evaluate(Evaluation& evaluation) const { return evaluation.context.field(dataset_, field_); }

// An unknown name fails only when evaluated, never at parse time. A known value goes through
// resolveVariable, so a one-line text stored in a variable is itself evaluated as an expression.
Value VariableNode::evaluate(Evaluation& evaluation) const {
  const std::optional<Value> stored = evaluation.context.variable(name_);
  if (!stored) throw EReportError("неизвестное имя \"" + name_ + "\"");
  return resolveVariable(*stored, evaluation.context);
}

// Left fold: "a - b - c" computes (a - b) - c. The running result is moved into applyBinary at
// each step rather than copied.
Value ChainNode::evaluate(Evaluation& evaluation) const {
  Value result = first_->evaluate(evaluation);
  for (const Link& link : rest_)
    result = applyBinary(link.op, std::move(result), link.operand->evaluate(evaluation));
  return result;
}

// Stops at the first operand that decides. For "and" that is a false one, giving false; for "or" a
// true one, giving true. If none decides, the result is isAnd_.
Value LogicalNode::evaluate(Evaluation& evaluation) const {
  for (const NodePtr& operand : operands_)
    if (isTrue(operand->evaluate(evaluation)) != isAnd_) return Value::boolean(!isAnd_);
  return Value::boolean(isAnd_);
}

// Null prints as "0", and a text that reads as a number is reprinted in number form. Any other
// text or type raises an error.
Value FloatToStrNode::evaluate(Evaluation& evaluation) const {
  const Value value = argument_->evaluate(evaluation);
  switch (value.type()) {
    case ValueType::Null:
      return Value::text("0");
    case ValueType::Integer:
    case ValueType::Float:
      return Value::text(numberText(value));
    case ValueType::Text:
      if (auto number = numberFromText(value.asText())) return Value::text(numberText(*number));
      throw EReportError("FloatToStr: '" + value.asText() + "' — не число");
    default:
      throw EReportError("FloatToStr: нужно число");
  }
}

}  // namespace korvel::expr
