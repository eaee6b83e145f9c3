// Recursive-descent parser of the expression language. Precedence, loosest
// first: or xor; and; not; comparisons; + -; * / div mod; prefix - +.
#include "expr/parser.h"

#include <algorithm>
#include <charconv>

#include "base/ascii.h"
#include "base/exception.h"

namespace korvel::expr {
namespace {

// Line breaks count as blanks, so an expression may run over several lines.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Any byte from 0x80 up can start or continue a name, so UTF-8 letters such as Cyrillic work in
// names without being decoded.
bool isNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

std::optional<SystemValue> systemValue(std::string_view name) {
  if (equalsIgnoringCase(name, "page")) return SystemValue::Page;
  if (equalsIgnoringCase(name, "page#")) return SystemValue::PageHash;
  if (equalsIgnoringCase(name, "totalpages")) return SystemValue::TotalPages;
  if (equalsIgnoringCase(name, "line")) return SystemValue::Line;
  if (equalsIgnoringCase(name, "time")) return SystemValue::Time;
  return std::nullopt;
}

// System names win over report variables of the same name, compared ignoring case.
NodePtr nameNode(std::string_view name) {
  if (auto which = systemValue(name)) return std::make_unique<SystemNode>(*which);
  return std::make_unique<VariableNode>(std::string(name));
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// The source is copied into the expression first, and the parser only views that copy while
// parsing. expression_ lets parseSum append aggregates to the result. A blank source fails at
// position 0, and anything left after a full expression is an error.
Expression Parser::parse(std::string_view source) {
  Expression expression;
  expression.source_ = std::string(source);
  Parser parser(expression.source_);
  parser.expression_ = &expression;
  parser.skipBlanks();
  if (parser.atEnd()) parser.fail("выражение пустое", 0);
  expression.root_ = parser.parseOr();
  parser.skipBlanks();
  if (!parser.atEnd()) parser.fail(parser.unexpectedAt(parser.pos_), parser.pos_);
  // Nesting levels plus one: "(1)" reaches deepest_ 1, so depth_ is 2. Expression::evaluate adds
  // this to its running depth.
  expression.depth_ = parser.deepest_ + 1;
  return expression;
}

// Only "or": evaluated from the left until one operand is true. With "xor"
// among them every operand is evaluated, in one flat chain.
NodePtr Parser::parseOr() {
  NodePtr first = parseAnd();
  std::vector<ChainNode::Link> rest;
  bool withXor = false;
  for (;;) {
    if (acceptKeyword("or")) {
      rest.push_back({BinaryOp::Or, parseAnd()});
    } else if (acceptKeyword("xor")) {
      withXor = true;
      rest.push_back({BinaryOp::Xor, parseAnd()});
    } else {
      break;
    }
  }
  if (rest.empty()) return first;
  // With xor present, or and xor fold left together through applyBinary: "a or b xor c" is (a or
  // b) xor c, with every operand evaluated.
  if (withXor) return std::make_unique<ChainNode>(std::move(first), std::move(rest));
  std::vector<NodePtr> operands;
  operands.push_back(std::move(first));
  for (ChainNode::Link& link : rest) operands.push_back(std::move(link.operand));
  return std::make_unique<LogicalNode>(false, std::move(operands));
}

// "and" binds tighter than or/xor and gathers all its operands into one flat list.
NodePtr Parser::parseAnd() {
  std::vector<NodePtr> operands;
  operands.push_back(parseNot());
  while (acceptKeyword("and")) operands.push_back(parseNot());
  if (operands.size() == 1) return std::move(operands.front());
  return std::make_unique<LogicalNode>(true, std::move(operands));
}

// Each "not" counts as one nesting level, so a long run of "not" stops at maxNesting. "not" binds
// looser than comparisons: "not a = b" is not (a = b).
NodePtr Parser::parseNot() {
  const std::size_t start = pos_;
  if (!acceptKeyword("not")) return parseComparison();
  Nesting nesting(*this, start);
  return std::make_unique<NotNode>(parseNot());
}

// Comparisons chain left: "a < b < c" compares the result of a < b with c.
NodePtr Parser::parseComparison() {
  NodePtr first = parseAdditive();
  std::vector<ChainNode::Link> rest;
  for (;;) {
    skipBlanks();
    BinaryOp op;
    if (accept('=')) {
      op = BinaryOp::Equal;
    } else if (accept('<')) {
      // The second character is read with no blanks allowed between, so "< >" is not "<>". The
      // text after "<" then fails as an operand unless it starts a reference such as "<b>".
      op = accept('>') ? BinaryOp::NotEqual : accept('=') ? BinaryOp::LessEqual : BinaryOp::Less;
    } else if (accept('>')) {
      op = accept('=') ? BinaryOp::GreaterEqual : BinaryOp::Greater;
    } else {
      break;
    }
    rest.push_back({op, parseAdditive()});
  }
  if (rest.empty()) return first;
  return std::make_unique<ChainNode>(std::move(first), std::move(rest));
}

NodePtr Parser::parseAdditive() {
  NodePtr first = parseMultiplicative();
  std::vector<ChainNode::Link> rest;
  for (;;) {
    skipBlanks();
    if (accept('+'))
      rest.push_back({BinaryOp::Add, parseMultiplicative()});
    else if (accept('-'))
      rest.push_back({BinaryOp::Subtract, parseMultiplicative()});
    else
      break;
  }
  if (rest.empty()) return first;
  return std::make_unique<ChainNode>(std::move(first), std::move(rest));
}

// div and mod are recognised only as whole words, since acceptKeyword compares the entire
// identifier; "divide" stays a name.
NodePtr Parser::parseMultiplicative() {
  NodePtr first = parseUnary();
  std::vector<ChainNode::Link> rest;
  for (;;) {
    skipBlanks();
    if (accept('*'))
      rest.push_back({BinaryOp::Multiply, parseUnary()});
    else if (accept('/'))
      rest.push_back({BinaryOp::Divide, parseUnary()});
    else if (acceptKeyword("div"))
      rest.push_back({BinaryOp::IntegerDivide, parseUnary()});
    else if (acceptKeyword("mod"))
      rest.push_back({BinaryOp::Modulo, parseUnary()});
    else
      break;
  }
  if (rest.empty()) return first;
  return std::make_unique<ChainNode>(std::move(first), std::move(rest));
}

// There are no negative literals: "-5" is a NegateNode over 5, and "--5" nests twice. A "+" is
// dropped but still counts toward the nesting limit.
NodePtr Parser::parseUnary() {
  skipBlanks();
  const std::size_t start = pos_;
  if (accept('-')) {
    Nesting nesting(*this, start);
    return std::make_unique<NegateNode>(parseUnary());
  }
  if (accept('+')) {
    Nesting nesting(*this, start);
    return parseUnary();
  }
  return parsePrimary();
}

// The first character chooses the kind of operand. A leading double quote means a field name
// written without its dataset.
NodePtr Parser::parsePrimary() {
  skipBlanks();
  const std::size_t start = pos_;
  const char c = peek();
  if (isDigit(c)) return parseNumber();
  if (c == '\'') return parseText();
  if (c == '#') return parseCharacter();
  if (c == '<') return parseReference();
  if (isNameStart(c)) return parseName();
  if (accept('(')) {
    Nesting nesting(*this, start);
    NodePtr inner = parseOr();
    expect(')', "\")\"");
    return inner;
  }
  if (c == '"') fail("перед именем поля нужно имя набора данных", start);
  fail(unexpectedAt(start), start);
}

// A dot counts only when a digit follows, and an exponent only with a digit after its optional
// sign. So "1." and "2e" leave the dot or "e" unread. An integer too large for 64 bits, such as
// 99999999999999999999, falls through to a floating literal.
NodePtr Parser::parseNumber() {
  const std::size_t start = pos_;
  bool integral = true;
  while (isDigit(peek())) ++pos_;
  if (peek() == '.' && isDigit(peek(1))) {
    integral = false;
    ++pos_;
    while (isDigit(peek())) ++pos_;
  }
  if ((peek() == 'e' || peek() == 'E') &&
      (isDigit(peek(1)) || ((peek(1) == '-' || peek(1) == '+') && isDigit(peek(2))))) {
    integral = false;
    pos_ += 2;
    while (isDigit(peek())) ++pos_;
  }
  const char* first = source_.data() + start;
  const char* last = source_.data() + pos_;
  if (integral) {
    std::int64_t i = 0;
    auto [end, error] = std::from_chars(first, last, i);
    if (error == std::errc() && end == last) return std::make_unique<LiteralNode>(Value::integer(i));
  }
  double d = 0;
  auto [end, error] = std::from_chars(first, last, d);
  // Reached when even a double cannot hold the number, as with "1e999".
  if (error != std::errc() || end != last) fail("число вне допустимого диапазона", start);
  return std::make_unique<LiteralNode>(Value::floating(d));
}

// Single quotes enclose the text and a doubled quote stands for one: 'it''s' gives it's. Line
// breaks inside the quotes are kept.
NodePtr Parser::parseText() {
  const std::size_t start = pos_++;
  std::string text;
  for (;;) {
    if (atEnd()) fail("текст в кавычках не закрыт", start);
    const char c = source_[pos_++];
    if (c == '\'') {
      if (peek() != '\'') break;
      ++pos_;  // a doubled quote stands for one
    }
    text += c;
  }
  return std::make_unique<LiteralNode>(Value::text(std::move(text)));
}

// #13: the character of that code, as a text.
NodePtr Parser::parseCharacter() {
  const std::size_t start = pos_++;
  const std::size_t digits = pos_;
  std::uint32_t code = 0;
  while (isDigit(peek()) && code <= 0x10FFFF)
    code = code * 10 + static_cast<std::uint32_t>(source_[pos_++] - '0');
  if (pos_ == digits) fail("после \"#\" нужен код символа", start);
  // Codes above the Unicode range and surrogate codes are rejected.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) fail("символа с таким кодом нет", start);
  std::string text;
  // UTF-8 encoding. For #1078 (0x436): 1078 >> 6 is 0x10, giving 0xD0, and 1078 & 0x3F is 0x36,
  // giving 0xB6.
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return std::make_unique<LiteralNode>(Value::text(std::move(text)));
}

// <name>, <dataset."field">, or <Page> and the other system values.
NodePtr Parser::parseReference() {
  const std::size_t start = pos_++;
  const std::size_t nameStart = pos_;
  for (;; ++pos_) {
    const char c = peek();
    if (c == '>' || (c == '.' && peek(1) == '"')) break;
    if (atEnd() || c == '<' || c == '"' || c == '\'' || c == '[' || c == ']' || c == '\r' || c == '\n')
      fail("после \"<\" нет \">\"", start);
  }
  const std::string_view name = trimmed(source_.substr(nameStart, pos_ - nameStart));
  if (name.empty()) fail("между \"<\" и \">\" нет имени", start);
  NodePtr node;
  if (accept('.')) {
    std::string field = parseFieldName();
    node = bindField(std::string(name), std::move(field), start);
  } else {
    node = bindReference(name, start);
  }
  if (!accept('>')) fail("после \"<\" нет \">\"", start);
  return node;
}

// The field name is everything up to the next double quote, with no escape, and it may not be
// empty.
std::string Parser::parseFieldName() {
  const std::size_t start = pos_;
  if (!accept('"')) fail("ожидалось имя поля в двойных кавычках", start);
  const std::size_t close = source_.find('"', pos_);
  if (close == std::string_view::npos) fail("имя поля не закрыто двойной кавычкой", start);
  std::string field(source_.substr(pos_, close - pos_));
  if (field.empty()) fail("имя поля пустое", start);
  pos_ = close + 1;
  return field;
}

// A bare name: function call, dataset."field", keyword misuse, or what the
// name stands for.
NodePtr Parser::parseName() {
  const std::size_t start = pos_;
  std::string_view name = identifierAt(pos_);
  pos_ += name.size();
  if (equalsIgnoringCase(name, "page") && peek() == '#') name = source_.substr(start, ++pos_ - start);
  if (peek() == '.' && peek(1) == '"') {
    ++pos_;
    return bindField(std::string(name), parseFieldName(), start);
  }
  for (const char* word : {"and", "or", "xor", "not", "div", "mod"})
    if (equalsIgnoringCase(name, word)) fail("здесь не может стоять \"" + std::string(name) + "\"", start);
  // Blanks may separate a name from its "(". If no "(" follows, the position goes back to just
  // after the name.
  const std::size_t afterName = pos_;
  skipBlanks();
  if (peek() == '(') {
    Nesting nesting(*this, start);
    return bindCall(name, start);
  }
  pos_ = afterName;
  return bindName(name, start);
}

// "(" arguments ")", the "(" not yet read.
std::vector<NodePtr> Parser::parseArguments() {
  expect('(', "\"(\"");
  std::vector<NodePtr> arguments;
  skipBlanks();
  if (peek() != ')') {
    do arguments.push_back(parseOr());
    while (accept(','));
  }
  expect(')', "\",\" или \")\"");
  return arguments;
}

// Plain expressions treat a bare name and a <name> reference alike.
NodePtr Parser::bindName(std::string_view name, std::size_t) { return nameNode(name); }

NodePtr Parser::bindReference(std::string_view name, std::size_t) { return nameNode(name); }

NodePtr Parser::bindField(std::string dataset, std::string field, std::size_t) {
  return std::make_unique<FieldNode>(std::move(dataset), std::move(field));
}

// Function names ignore case. SUM reads its own "(" because its second argument is a band name,
// not an expression. Argument counts are checked after all the arguments have been parsed.
NodePtr Parser::bindCall(std::string_view name, std::size_t namePosition) {
  if (equalsIgnoringCase(name, "sum")) {
    expect('(', "\"(\"");
    return parseSum(namePosition);
  }
  const bool iif = equalsIgnoringCase(name, "iif");
  if (!iif && !equalsIgnoringCase(name, "floattostr"))
    fail("неизвестная функция \"" + std::string(name) + "\"", namePosition);
  std::vector<NodePtr> arguments = parseArguments();
  if (iif) {
    if (arguments.size() != 3)
      fail("у IIF три аргумента: условие, значение «да», значение «нет»", namePosition);
    return std::make_unique<IifNode>(std::move(arguments[0]), std::move(arguments[1]),
                                     std::move(arguments[2]));
  }
  if (arguments.size() != 1) fail("у FloatToStr один аргумент", namePosition);
  return std::make_unique<FloatToStrNode>(std::move(arguments[0]));
}

// SUM(expression, Band): the argument becomes an expression of its own that
// the engine evaluates for every record of the band.
NodePtr Parser::parseSum(std::size_t namePosition) {
  if (insideSum_) fail("SUM не может стоять внутри другого SUM", namePosition);
  insideSum_ = true;
  skipBlanks();
  const std::size_t argumentStart = pos_;
  NodePtr root = parseOr();
  const std::string_view argumentSource = trimmed(source_.substr(argumentStart, pos_ - argumentStart));
  insideSum_ = false;
  expect(',', "\",\" и имя бэнда");
  skipBlanks();
  std::string_view band = identifierAt(pos_);
  if (band.empty()) fail("ожидалось имя бэнда", pos_);
  pos_ += band.size();
  expect(')', "\")\"");

  auto argument = std::unique_ptr<Expression>(new Expression());
  argument->source_ = std::string(argumentSource);
  argument->root_ = std::move(root);
  // Uses deepest_ of the whole parse so far, an upper bound for this argument alone.
  argument->depth_ = deepest_ + 1;
  // The aggregate keeps a raw pointer whose owner is aggregateArguments_. The heap object stays
  // put when the outer expression is moved. The SumNode's index is the aggregate's position in
  // this list.
  expression_->aggregates_.push_back({argument.get(), std::string(band)});
  expression_->aggregateArguments_.push_back(std::move(argument));
  return std::make_unique<SumNode>(expression_->aggregates_.size() - 1);
}

// Virtual, so a derived parser may treat more text as blank.
void Parser::skipBlanks() {
  while (!atEnd() && isBlank(source_[pos_])) ++pos_;
}

// Past the end it returns '\0', so lookaheads such as peek(2) need no bounds checks.
char Parser::peek(std::size_t ahead) const {
  return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0';
}

bool Parser::accept(char c) {
  if (atEnd() || source_[pos_] != c) return false;
  ++pos_;
  return true;
}

// Blanks are skipped before the check, and the message says what stands there instead or that the
// text ended.
void Parser::expect(char c, const char* what) {
  skipBlanks();
  if (accept(c)) return;
  fail("ожидалось " + std::string(what) +
           (atEnd() ? ", а выражение кончилось" : ", а стоит " + describeAt(pos_)),
       pos_);
}

// The whole identifier must match, so "order" is not "or". On a miss, pos_ stays after the skipped
// blanks.
bool Parser::acceptKeyword(std::string_view lowerWord) {
  skipBlanks();
  const std::string_view word = identifierAt(pos_);
  if (!equalsIgnoringCase(word, lowerWord)) return false;
  pos_ += word.size();
  return true;
}

// An empty view means no name starts at that position.
std::string_view Parser::identifierAt(std::size_t position) const {
  if (position >= source_.size() || !isNameStart(source_[position])) return {};
  std::size_t end = position;
  while (end < source_.size() && isNameChar(source_[end])) ++end;
  return source_.substr(position, end - position);
}

std::string Parser::unexpectedAt(std::size_t position) const {
  if (position >= source_.size()) return "выражение оборвалось, не хватает продолжения";
  return "здесь не может стоять " + describeAt(position);
}

// Takes the following continuation bytes too, so the quoted character is never a split UTF-8
// sequence.
std::string Parser::describeAt(std::size_t position) const {
  if (position >= source_.size()) return "конец текста";
  std::size_t end = position + 1;  // a whole UTF-8 character
  while (end < source_.size() && (static_cast<unsigned char>(source_[end]) & 0xC0) == 0x80) ++end;
  return "\"" + std::string(source_.substr(position, end - position)) + "\"";
}

// The reported place counts characters from 1. In "жx", byte 2 is "x" and is reported as character
// 2. It returns an exception_ptr so an override can raise its own error type; fail rethrows it.
std::exception_ptr Parser::errorAt(const std::string& what, std::size_t position) const {
  std::size_t character = 1;  // counted in UTF-8 characters, not bytes
  for (std::size_t i = 0; i < position && i < source_.size(); ++i)
    if ((static_cast<unsigned char>(source_[i]) & 0xC0) != 0x80) ++character;
  return std::make_exception_ptr(EReportError("Выражение \"" + std::string(source_) + "\": " + what +
                                              " (символ " + std::to_string(character) + ")"));
}

}  // namespace korvel::expr
