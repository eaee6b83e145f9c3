// Turns a script's source into a ScriptProgram. Declarations and
// statements are parsed here; every expression goes through the
// expression parser's levels, whose names this parser binds to the
// script's slots, routines, built-ins, fields and objects.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/parser.h"
#include "expr/script_nodes.h"

namespace korvel::expr {

class ScriptParser final : public Parser {
 public:
  static std::shared_ptr<const ScriptProgram> parse(std::string_view source);

 private:
  explicit ScriptParser(std::string_view source);

  // What a name means where it is read.
  struct Name {
    enum class Kind { Global, Local, Constant, Routine } kind;
    int index = 0;
    VarType type = VarType::Variant;
    Value constant;
    const Routine* routine = nullptr;
  };
  using Scope = std::map<std::string, Name, std::less<>>;

  void parseProgram();
  void parseVariables(bool global);
  void parseConstants(bool global);
  void parseRoutine(bool isFunction);
  VarType parseType();
  StatementPtr parseStatement();
  StatementPtr parseStatementsUntil(std::initializer_list<std::string_view> ends);
  StatementPtr parseBlock();
  StatementPtr parseIf(std::size_t start);
  StatementPtr parseCase(std::size_t start);
  StatementPtr parseWhile(std::size_t start);
  StatementPtr parseRepeat(std::size_t start);
  StatementPtr parseFor(std::size_t start);
  StatementPtr parseNameStatement(std::size_t start);
  NodePtr parseRoutineCall(const Routine& routine, std::size_t position);
  NodePtr parseBuiltinCall(const Builtin& builtin, std::size_t position);
  Target parseTarget(std::size_t position);
  Target variableTarget(std::string_view name, std::size_t position);
  std::optional<ObjectProperty> parseProperty(std::size_t position);
  Value parseConstantValue();
  NodePtr parseExpression() { return parseOr(); }

  NodePtr bindName(std::string_view name, std::size_t position) override;
  NodePtr bindCall(std::string_view name, std::size_t namePosition) override;
  NodePtr bindField(std::string dataset, std::string field, std::size_t position) override;
  NodePtr bindReference(std::string_view name, std::size_t position) override;
  void skipBlanks() override;
  std::exception_ptr errorAt(const std::string& what, std::size_t position) const override;

  const Name* lookUp(std::string_view name) const;
  void declare(Scope& scope, std::string_view name, Name meaning, std::size_t position);
  std::string identifier(const char* what);
  bool isReserved(std::string_view word) const;
  void expectKeyword(std::string_view word);
  void expectSymbol(std::string_view symbol, const char* what);
  bool acceptSymbol(std::string_view symbol);
  bool atKeyword(std::string_view word);
  int fieldSlot(std::string dataset, std::string field);
  int objectSlot(std::string_view name);
  std::pair<int, int> lineAndColumn(std::size_t position) const;

  std::shared_ptr<ScriptProgram> program_;
  std::vector<std::size_t> lineStarts_;
  Scope globals_;
  Scope locals_;
  Routine* routine_ = nullptr;  // the routine whose body is being parsed
  int loops_ = 0;               // loops around the statement being parsed
  bool constantOnly_ = false;   // in a constant's value: literals and constants only
};

}  // namespace korvel::expr
