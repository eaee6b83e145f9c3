// Turns the source of one expression into its node tree. A hand-written
// recursive-descent parser; nesting is bounded so that no text can exhaust
// the stack. The script parser (script_parser.h) builds on its expression
// levels and binds names through the hooks below.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "expr/node.h"

namespace korvel::expr {

class Parser {
 public:
  // Deepest nesting of parentheses, function calls and prefix operators.
  static constexpr int maxNesting = 200;

  static Expression parse(std::string_view source);

 protected:
  explicit Parser(std::string_view source) : source_(source) {}
  virtual ~Parser() = default;
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  class Nesting;

  // What a name stands for: a bare name, a call "name(", a field
  // dataset."field" and a reference <name>. Expressions know report
  // variables, system values and three functions.
  virtual NodePtr bindName(std::string_view name, std::size_t position);
  virtual NodePtr bindCall(std::string_view name, std::size_t namePosition);
  virtual NodePtr bindField(std::string dataset, std::string field, std::size_t position);
  virtual NodePtr bindReference(std::string_view name, std::size_t position);

  NodePtr parseOr();
  NodePtr parseAnd();
  NodePtr parseNot();
  NodePtr parseComparison();
  NodePtr parseAdditive();
  NodePtr parseMultiplicative();
  NodePtr parseUnary();
  NodePtr parsePrimary();
  NodePtr parseNumber();
  NodePtr parseText();
  NodePtr parseReference();
  NodePtr parseCharacter();
  NodePtr parseName();
  std::vector<NodePtr> parseArguments();
  NodePtr parseSum(std::size_t namePosition);
  std::string parseFieldName();

  virtual void skipBlanks();
  bool atEnd() const { return pos_ >= source_.size(); }
  char peek(std::size_t ahead = 0) const;
  bool accept(char c);
  void expect(char c, const char* what);
  bool acceptKeyword(std::string_view lowerWord);
  std::string_view identifierAt(std::size_t position) const;
  [[noreturn]] void fail(const std::string& what, std::size_t position) const {
    std::rethrow_exception(errorAt(what, position));
  }
  // The error to raise: what is wrong at a place in the source.
  virtual std::exception_ptr errorAt(const std::string& what, std::size_t position) const;
  std::string describeAt(std::size_t position) const;
  // What is wrong with what stands at the position: the end, or a character.
  std::string unexpectedAt(std::size_t position) const;

  std::string_view source_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  int deepest_ = 0;
  bool insideSum_ = false;
  Expression* expression_ = nullptr;
};

// Counts one level of nesting for as long as it lives.
class Parser::Nesting {
 public:
  Nesting(Parser& parser, std::size_t position) : parser_(parser) {
    if (parser_.nesting_ >= maxNesting) parser_.fail("слишком глубокая вложенность", position);
    parser_.deepest_ = std::max(parser_.deepest_, ++parser_.nesting_);
  }
  ~Nesting() { --parser_.nesting_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  Parser& parser_;
};

}  // namespace korvel::expr
