// The script parser: declarations, statements and the binding of names.
// Statements nest no deeper than expressions do (Parser::maxNesting), so
// no source can exhaust the stack while it is parsed, run or freed.
#include "expr/script_parser.h"

#include <algorithm>

#include "base/ascii.h"

namespace korvel::expr {
namespace {

// Words that identifier() refuses as names and that end a var or const section. They are compared
// ignoring case, so "BEGIN" is reserved too. True, False and Null are not listed; bindName gives
// them meaning only when no declared name has taken them.
constexpr std::string_view kReserved[] = {
    "and",    "begin", "break", "case",     "const", "continue", "div", "do",      "downto", "else",
    "end",    "exit",  "for",   "function", "if",    "mod",      "not", "of",      "or",     "procedure",
    "repeat", "then",  "to",    "until",    "var",   "while",    "xor", "program", "uses",
};

// Pairs a spelling that parseType accepts with the VarType it yields.
struct TypeName {
  const char* name;
  VarType type;
};
// parseType scans this table in order, ignoring case. The list in parseType's error message is
// written out by hand, so it has to be kept in step with these entries.
constexpr TypeName kTypes[] = {
    {"Integer", VarType::Integer}, {"Int64", VarType::Int64},       {"Extended", VarType::Extended},
    {"Double", VarType::Double},   {"Currency", VarType::Currency}, {"String", VarType::String},
    {"Boolean", VarType::Boolean}, {"Variant", VarType::Variant},
};

// Constant values are worked out while parsing, with nothing to read.
class NoContext final : public Context {
 public:
  // Every reading method throws, so evaluating a constant can never reach a field, variable,
  // system value or aggregate. The constantOnly_ checks in the bind methods reject field
  // references, report variables and names while the constant is still being parsed.
  Value field(std::string_view, std::string_view) override { return fail(); }
  std::optional<Value> variable(std::string_view) override { return fail(); }
  Value system(SystemValue) override { return fail(); }
  Value sum(const Aggregate&) override { return fail(); }

 private:
  // Declared to return Value so that each override can write "return fail();" with a matching
  // type, even though it only throws.
  [[noreturn]] static Value fail() { throw EReportError("в константе можно только значения"); }
};

}  // namespace

// lineStarts_ holds the byte offset where each line starts: 0, then one past every '\n'. For
// "ab\ncd" it is {0, 3}. It is ascending by construction, which the binary search in lineAndColumn
// needs.
ScriptParser::ScriptParser(std::string_view source)
    : Parser(source), program_(std::make_shared<ScriptProgram>()) {
  lineStarts_.push_back(0);
  for (std::size_t i = 0; i < source.size(); ++i)
    if (source[i] == '\n') lineStarts_.push_back(i + 1);
}

// A fresh parser per call. Any syntax or binding error leaves as an exception, so a program is
// returned only after the whole source has parsed.
std::shared_ptr<const ScriptProgram> ScriptParser::parse(std::string_view source) {
  ScriptParser parser(source);
  parser.parseProgram();
  return parser.program_;
}

// Clamping lets an error found at the end of input still be placed. Because lineStarts_ begins
// with 0, upper_bound never returns begin(), so "after - 1" is always a valid line start.
std::pair<int, int> ScriptParser::lineAndColumn(std::size_t position) const {
  position = std::min(position, source_.size());
  // Trace with {0, 3} and position 4: after points past both entries, the line start is 3, the
  // line is 2 (two starts at or before 4), and one byte is counted, giving column 2.
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
  const std::size_t lineStart = *(after - 1);
  int column = 1;  // counted in characters, not bytes
  // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte Cyrillic letter moves the column by
  // one.
  for (std::size_t i = lineStart; i < position; ++i)
    if ((static_cast<unsigned char>(source_[i]) & 0xC0) != 0x80) ++column;
  return {static_cast<int>(after - lineStarts_.begin()), column};
}

// Builds the exception with its line and column but does not throw it; the caller decides when to
// raise it.
std::exception_ptr ScriptParser::errorAt(const std::string& what, std::size_t position) const {
  const auto [line, column] = lineAndColumn(position);
  return std::make_exception_ptr(ScriptError(line, column, what));
}

// Blanks and the three kinds of comments: // to the line's end, { }, (* *).
void ScriptParser::skipBlanks() {
  // Loops because a comment may be followed by more blanks and more comments. It returns only when
  // neither blanks nor a comment opener come next.
  for (;;) {
    while (!atEnd() &&
           (source_[pos_] == ' ' || source_[pos_] == '\t' || source_[pos_] == '\r' || source_[pos_] == '\n'))
      ++pos_;
    // Kept so that an unclosed comment is reported where it opened rather than at the end of
    // input.
    const std::size_t start = pos_;
    std::size_t close;
    if (peek() == '/' && peek(1) == '/') {
      // Stops at the newline itself, and the next pass eats it as a blank. With no newline left,
      // the comment runs to the end.
      close = source_.find('\n', pos_);
      pos_ = close == std::string_view::npos ? source_.size() : close;
    } else if (peek() == '{') {
      // Braces do not nest: the first '}' closes, so "{ a { b } c }" leaves " c }" as source.
      close = source_.find('}', pos_);
      if (close == std::string_view::npos) fail("комментарий { не закрыт", start);
      pos_ = close + 1;
    } else if (peek() == '(' && peek(1) == '*') {
      // The search starts past the opener, so in "(*)" the opener's '*' cannot also serve as the
      // closer.
      close = source_.find("*)", pos_ + 2);
      if (close == std::string_view::npos) fail("комментарий (* не закрыт", start);
      pos_ = close + 2;
    } else {
      return;
    }
  }
}

// Linear, case-insensitive scan of kReserved.
bool ScriptParser::isReserved(std::string_view word) const {
  return std::any_of(std::begin(kReserved), std::end(kReserved),
                     [&](std::string_view reserved) { return equalsIgnoringCase(word, reserved); });
}

// Only looks and does not consume. It compares the whole identifier at pos_, so "beginning" does
// not match "begin".
bool ScriptParser::atKeyword(std::string_view word) {
  skipBlanks();
  return equalsIgnoringCase(identifierAt(pos_), word);
}

// Blanks are skipped first, so the error position points at the offending token rather than at the
// spaces before it.
void ScriptParser::expectKeyword(std::string_view word) {
  skipBlanks();
  if (!acceptKeyword(word)) fail("ожидается " + std::string(word) + ", а найдено " + describeAt(pos_), pos_);
}

// A raw prefix comparison with no word boundary: ":" matches the first character of ":=". Callers
// must therefore try longer symbols before shorter ones where both could appear.
bool ScriptParser::acceptSymbol(std::string_view symbol) {
  skipBlanks();
  if (source_.substr(pos_, symbol.size()) != symbol) return false;
  pos_ += symbol.size();
  return true;
}

void ScriptParser::expectSymbol(std::string_view symbol, const char* what) {
  if (!acceptSymbol(symbol)) fail(std::string("ожидается ") + what + ", а найдено " + describeAt(pos_), pos_);
}

// Returns the name as written, with its case kept, and consumes it. An empty or reserved word is
// an error at its position.
std::string ScriptParser::identifier(const char* what) {
  skipBlanks();
  const std::string_view name = identifierAt(pos_);
  if (name.empty() || isReserved(name))
    fail(std::string("ожидается ") + what + ", а найдено " + describeAt(pos_), pos_);
  pos_ += name.size();
  return std::string(name);
}

// Keys are lowercased, so names are case-insensitive. Locals are searched first, so inside a
// routine a local or parameter hides a global of the same name.
const ScriptParser::Name* ScriptParser::lookUp(std::string_view name) const {
  std::string key;
  appendLowerAscii(key, name);
  if (auto local = locals_.find(key); local != locals_.end()) return &local->second;
  if (auto global = globals_.find(key); global != globals_.end()) return &global->second;
  return nullptr;
}

// emplace refuses an existing key, so redeclaring a name in the same scope fails at the new name's
// position. The same name may still exist once in locals_ and once in globals_.
void ScriptParser::declare(Scope& scope, std::string_view name, Name meaning, std::size_t position) {
  std::string key;
  appendLowerAscii(key, name);
  if (!scope.emplace(std::move(key), std::move(meaning)).second)
    fail("имя \"" + std::string(name) + "\" уже объявлено", position);
}

// Deduplicates case-insensitively and keeps the first spelling. "Orders"/"Sum" and later
// "ORDERS"/"sum" both get slot 0. The returned index is what FieldSlotNode carries.
int ScriptParser::fieldSlot(std::string dataset, std::string field) {
  auto& fields = program_->fields;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (equalsIgnoringCase(fields[i].dataset, dataset) && equalsIgnoringCase(fields[i].field, field))
      return static_cast<int>(i);
  fields.push_back({std::move(dataset), std::move(field)});
  return static_cast<int>(fields.size() - 1);
}

// Same scheme for report objects: one slot per name, ignoring case, with the first spelling kept.
int ScriptParser::objectSlot(std::string_view name) {
  auto& objects = program_->objects;
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (equalsIgnoringCase(objects[i], name)) return static_cast<int>(i);
  objects.emplace_back(name);
  return static_cast<int>(objects.size() - 1);
}

// Top-level sections may come in any order and repeat until the main begin. The trailing "." is
// optional, but nothing may follow it. A source with only declarations, or an empty one, returns
// without setting main.
void ScriptParser::parseProgram() {
  for (;;) {
    skipBlanks();
    if (atEnd()) return;
    if (acceptKeyword("var")) {
      parseVariables(true);
    } else if (acceptKeyword("const")) {
      parseConstants(true);
    } else if (acceptKeyword("procedure")) {
      parseRoutine(false);
    } else if (acceptKeyword("function")) {
      parseRoutine(true);
    } else if (atKeyword("begin")) {
      program_->main = parseBlock();
      acceptSymbol(".");
      skipBlanks();
      if (!atEnd()) fail("после завершающего end. ничего быть не должно", pos_);
      return;
    } else {
      fail("ожидается var, const, procedure, function или begin, а найдено " + describeAt(pos_), pos_);
    }
  }
}

// Only names from kTypes are accepted. The error is placed at the start of the word that was read,
// not after it.
VarType ScriptParser::parseType() {
  skipBlanks();
  const std::size_t start = pos_;
  const std::string_view name = identifierAt(pos_);
  for (const TypeName& type : kTypes)
    if (equalsIgnoringCase(name, type.name)) {
      pos_ += name.size();
      return type.type;
    }
  fail("ожидается тип (Integer, Int64, Extended, Double, Currency, String, Boolean, Variant)", start);
}

// name, name: Type; ... up to the next reserved word.
void ScriptParser::parseVariables(bool global) {
  // Each pass reads one group such as "a, b: Integer;". The section goes on while the next word is
  // a non-reserved identifier, so begin, var, const, procedure or function ends it.
  do {
    // Each name keeps its own position, so a duplicate is reported at that name and not at the
    // group's start.
    std::vector<std::pair<std::string, std::size_t>> names;
    do {
      skipBlanks();
      const std::size_t at = pos_;
      names.emplace_back(identifier("имя переменной"), at);
    } while (acceptSymbol(","));
    expectSymbol(":", "\":\" и тип");
    const VarType type = parseType();
    expectSymbol(";", "\";\"");
    for (const auto& [name, at] : names) {
      Name meaning{global ? Name::Kind::Global : Name::Kind::Local, 0, type, Value(), nullptr};
      if (global) {
        // A global's index is its position in program_->globals, and globalNames is pushed
        // alongside so the two stay parallel.
        meaning.index = static_cast<int>(program_->globals.size());
        program_->globals.push_back(type);
        program_->globalNames.push_back(name);
      } else {
        // Locals take slots after the parameters and the result slot, which parseRoutine pushed
        // first. For "function f(a, b: Integer): Integer; var x: Integer" the slots are a=0, b=1,
        // Result=2, x=3.
        meaning.index = static_cast<int>(routine_->slots.size());
        routine_->slots.push_back(type);
      }
      declare(global ? globals_ : locals_, name, meaning, at);
    }
    skipBlanks();
  } while (!identifierAt(pos_).empty() && !isReserved(identifierAt(pos_)));
}

// Parses from parseAdditive, not parseExpression, and evaluates at once with nothing to read. The
// result is a plain Value; case labels and const declarations store that value, not a node.
Value ScriptParser::parseConstantValue() {
  constantOnly_ = true;
  NodePtr node = parseAdditive();
  constantOnly_ = false;
  NoContext none;
  const std::vector<Aggregate> noAggregates;
  Evaluation evaluation{none, noAggregates};
  return node->evaluate(evaluation);
}

// name [: Type] = value; ...
void ScriptParser::parseConstants(bool global) {
  // Each "name [: Type] = value;" is folded to a value now. With a type given, the value is
  // converted to that type.
  do {
    skipBlanks();
    const std::size_t at = pos_;
    const std::string name = identifier("имя константы");
    std::optional<VarType> type;
    if (acceptSymbol(":")) type = parseType();
    expectSymbol("=", "\"=\"");
    Value value;
    try {
      value = parseConstantValue();
      if (type) value = convertTo(*type, std::move(value));
    } catch (const ScriptError&) {
      throw;
    } catch (const Exception& error) {
      fail(error.message(), at);
    }
    expectSymbol(";", "\";\"");
    // Declared only after its value is parsed, so a constant cannot refer to itself. In "x = x +
    // 1" the x on the right is unknown or an outer one.
    declare(global ? globals_ : locals_, name,
            Name{Name::Kind::Constant, 0, VarType::Variant, value, nullptr}, at);
    skipBlanks();
  } while (!identifierAt(pos_).empty() && !isReserved(identifierAt(pos_)));
}

// Sets routine_ and empties locals_ before reading parameters, so parameter slots start at 0. Both
// are reset at the end, which leaves the main block with globals only.
void ScriptParser::parseRoutine(bool isFunction) {
  skipBlanks();
  const std::size_t start = pos_;
  auto routine = std::make_unique<Routine>();
  routine->name = identifier(isFunction ? "имя функции" : "имя процедуры");
  routine->isFunction = isFunction;
  routine_ = routine.get();
  locals_.clear();
  // "()" is accepted as an empty list. Parameter groups are separated by ";". A "var" group is by
  // reference; "const" is read and then treated the same as a plain value parameter.
  if (acceptSymbol("(") && !acceptSymbol(")")) {
    do {
      const bool byReference = acceptKeyword("var");
      if (!byReference) acceptKeyword("const");
      std::vector<std::pair<std::string, std::size_t>> names;
      do {
        skipBlanks();
        const std::size_t at = pos_;
        names.emplace_back(identifier("имя параметра"), at);
      } while (acceptSymbol(","));
      expectSymbol(":", "\":\" и тип");
      const VarType type = parseType();
      for (const auto& [name, at] : names) {
        const int index = static_cast<int>(routine->slots.size());
        routine->parameters.push_back({type, byReference});
        routine->slots.push_back(type);
        declare(locals_, name, Name{Name::Kind::Local, index, type, Value(), nullptr}, at);
      }
    } while (acceptSymbol(";"));
    expectSymbol(")", "\")\"");
  }
  if (isFunction) {
    expectSymbol(":", "\":\" и тип результата");
    const VarType type = parseType();
    routine->resultSlot = static_cast<int>(routine->slots.size());
    routine->slots.push_back(type);
    // Result is declared as an ordinary local, so a parameter named Result is a duplicate and
    // fails here.
    declare(locals_, "Result", Name{Name::Kind::Local, routine->resultSlot, type, Value(), nullptr}, start);
  }
  expectSymbol(";", "\";\"");
  // Declared before its body, so that it may call itself.
  declare(globals_, routine->name, Name{Name::Kind::Routine, 0, VarType::Variant, Value(), routine.get()},
          start);
  // Taken before the unique_ptr moves into routines. The Routine object itself does not move, so
  // this reference and the pointers stored in Name and routineIndex stay valid.
  Routine& declared = *routine;
  // Keyed by the name as written, unlike globals_, which is lowercased.
  program_->routineIndex.emplace(declared.name, &declared);
  program_->routines.push_back(std::move(routine));
  // Local var and const sections may repeat in any order before the body's begin.
  for (;;) {
    if (acceptKeyword("var"))
      parseVariables(false);
    else if (acceptKeyword("const"))
      parseConstants(false);
    else
      break;
  }
  declared.body = parseBlock();
  expectSymbol(";", "\";\" после end");
  // Without this reset, variableTarget would still map the routine's name to its result slot after
  // the routine ends.
  routine_ = nullptr;
  locals_.clear();
}

// The Nesting guard is created before begin is read and lives until the block is returned, so each
// begin...end counts one level.
StatementPtr ScriptParser::parseBlock() {
  skipBlanks();
  const std::size_t start = pos_;
  Nesting nesting(*this, start);
  expectKeyword("begin");
  StatementPtr block = parseStatementsUntil({"end"});
  expectKeyword("end");
  return block;
}

// Statements separated by ";", up to one of the words that end them.
StatementPtr ScriptParser::parseStatementsUntil(std::initializer_list<std::string_view> ends) {
  // The block takes the position of its first statement. The loop stops at an end word without
  // consuming it, and a missing ";" also ends the list, leaving the caller's expectKeyword to
  // report it.
  skipBlanks();
  const auto [line, column] = lineAndColumn(pos_);
  std::vector<StatementPtr> statements;
  do {
    skipBlanks();
    const std::string_view word = identifierAt(pos_);
    if (std::any_of(ends.begin(), ends.end(),
                    [&](std::string_view end) { return equalsIgnoringCase(word, end); }))
      break;
    statements.push_back(parseStatement());
  } while (acceptSymbol(";"));
  return std::make_unique<BlockStatement>(line, column, std::move(statements));
}

// Returns an empty statement, consuming nothing, at end of input, at ';', or at end, else or
// until. So "begin ; end" and "if c then else x" are valid. Any other non-word character is an
// error.
StatementPtr ScriptParser::parseStatement() {
  skipBlanks();
  const std::size_t start = pos_;
  const auto [line, column] = lineAndColumn(start);
  const std::string_view word = identifierAt(pos_);
  if (word.empty() || equalsIgnoringCase(word, "end") || equalsIgnoringCase(word, "else") ||
      equalsIgnoringCase(word, "until")) {
    if (atEnd() || peek() == ';' || !word.empty()) return std::make_unique<EmptyStatement>(line, column);
    fail("ожидается оператор, а найдено " + describeAt(start), start);
  }
  // parseBlock takes its own Nesting, so a nested block is not counted twice.
  if (equalsIgnoringCase(word, "begin")) return parseBlock();
  Nesting nesting(*this, start);
  // Consumes the keyword only when the whole word matches.
  auto is = [&](std::string_view keyword) {
    if (!equalsIgnoringCase(word, keyword)) return false;
    pos_ += word.size();
    return true;
  };
  if (is("if")) return parseIf(start);
  if (is("case")) return parseCase(start);
  if (is("while")) return parseWhile(start);
  if (is("repeat")) return parseRepeat(start);
  if (is("for")) return parseFor(start);
  // Allowed anywhere, including the main block.
  if (is("exit")) return std::make_unique<JumpStatement>(line, column, Flow::Exit);
  // loops_ counts only the enclosing loop bodies being parsed, so break or continue outside a loop
  // body fails while parsing.
  if (is("break") || is("continue")) {
    if (loops_ == 0) fail(std::string(word) + " вне цикла", start);
    return std::make_unique<JumpStatement>(line, column,
                                           equalsIgnoringCase(word, "break") ? Flow::Break : Flow::Continue);
  }
  // Other reserved words, such as then or do at the start of a statement, are rejected before any
  // name is looked up.
  if (isReserved(word)) fail("неожиданное слово " + std::string(word), start);
  return parseNameStatement(start);
}

// The inner parseStatement of a nested if takes an else first, so each else binds to the nearest
// if. No ";" may come before else.
StatementPtr ScriptParser::parseIf(std::size_t start) {
  const auto [line, column] = lineAndColumn(start);
  NodePtr condition = parseExpression();
  expectKeyword("then");
  StatementPtr then = parseStatement();
  StatementPtr otherwise;
  if (acceptKeyword("else")) otherwise = parseStatement();
  return std::make_unique<IfStatement>(line, column, std::move(condition), std::move(then),
                                       std::move(otherwise));
}

// Labels are constants or low..high ranges folded now, as in "1, 3..5: x := 0;". Branches are
// separated by ";". A branch without one ends the list, after which only else or end may follow.
StatementPtr ScriptParser::parseCase(std::size_t start) {
  const auto [line, column] = lineAndColumn(start);
  NodePtr selector = parseExpression();
  expectKeyword("of");
  std::vector<CaseStatement::Branch> branches;
  while (!atKeyword("else") && !atKeyword("end")) {
    CaseStatement::Branch branch;
    do {
      CaseStatement::Label label{parseConstantValue(), std::nullopt};
      if (acceptSymbol("..")) label.high = parseConstantValue();
      branch.labels.push_back(std::move(label));
    } while (acceptSymbol(","));
    expectSymbol(":", "\":\"");
    branch.body = parseStatement();
    branches.push_back(std::move(branch));
    if (!acceptSymbol(";")) break;
  }
  StatementPtr otherwise;
  // The else part is a statement list up to end, so it may hold several statements without begin.
  if (acceptKeyword("else")) otherwise = parseStatementsUntil({"end"});
  expectKeyword("end");
  return std::make_unique<CaseStatement>(line, column, std::move(selector), std::move(branches),
                                         std::move(otherwise));
}

// loops_ is raised only around the body, which is the one place break and continue are allowed.
StatementPtr ScriptParser::parseWhile(std::size_t start) {
  const auto [line, column] = lineAndColumn(start);
  NodePtr condition = parseExpression();
  expectKeyword("do");
  ++loops_;
  StatementPtr body = parseStatement();
  --loops_;
  return std::make_unique<WhileStatement>(line, column, std::move(condition), std::move(body));
}

// The body is a statement list up to until, so it needs no begin...end.
StatementPtr ScriptParser::parseRepeat(std::size_t start) {
  const auto [line, column] = lineAndColumn(start);
  ++loops_;
  StatementPtr body = parseStatementsUntil({"until"});
  --loops_;
  expectKeyword("until");
  NodePtr condition = parseExpression();
  return std::make_unique<RepeatStatement>(line, column, std::move(body), std::move(condition));
}

// The loop variable must be a plain variable or a function's result; an object property is not
// accepted here.
StatementPtr ScriptParser::parseFor(std::size_t start) {
  const auto [line, column] = lineAndColumn(start);
  skipBlanks();
  const std::size_t at = pos_;
  const Target variable = variableTarget(identifier("переменная цикла"), at);
  expectSymbol(":=", "\":=\"");
  NodePtr from = parseExpression();
  // downto is tried first; otherwise to is required.
  const bool down = acceptKeyword("downto");
  if (!down) expectKeyword("to");
  NodePtr to = parseExpression();
  expectKeyword("do");
  ++loops_;
  StatementPtr body = parseStatement();
  --loops_;
  return std::make_unique<ForStatement>(line, column, variable, std::move(from), std::move(to), down,
                                        std::move(body));
}

// An assignment, or a call of a procedure or function.
StatementPtr ScriptParser::parseNameStatement(std::size_t start) {
  // Builtins are searched only when the name is not declared, so a declared name hides a builtin.
  const auto [line, column] = lineAndColumn(start);
  const std::string_view name = identifierAt(pos_);
  const Name* meaning = lookUp(name);
  const Builtin* builtin = meaning ? nullptr : findBuiltin(name);
  if ((meaning && meaning->kind == Name::Kind::Routine) || builtin) {
    const std::size_t afterName = pos_ + name.size();
    pos_ = afterName;
    skipBlanks();
    // Inside a function, its own name followed by ":=" assigns the result. In function f, "f := 1"
    // assigns, while "f(2)" or a bare "f" is a call.
    const bool assignsResult =
        meaning && meaning->routine == routine_ && routine_->isFunction && source_.substr(pos_, 2) == ":=";
    if (!assignsResult) {
      NodePtr call = builtin ? parseBuiltinCall(*builtin, start) : parseRoutineCall(*meaning->routine, start);
      return std::make_unique<CallStatement>(line, column, std::move(call));
    }
    // Rewinds so that parseTarget reads the name again, and variableTarget then maps it to the
    // result slot.
    pos_ = start;
  }
  const Target target = parseTarget(start);
  expectSymbol(":=", "\":=\"");
  NodePtr value = parseExpression();
  return std::make_unique<AssignStatement>(line, column, target, std::move(value));
}

// Only Text, Value and Expression exist, compared ignoring case. Any other name fails at the given
// position.
std::optional<ObjectProperty> ScriptParser::parseProperty(std::size_t position) {
  const std::string name = identifier("свойство объекта");
  if (equalsIgnoringCase(name, "Text")) return ObjectProperty::Text;
  if (equalsIgnoringCase(name, "Value")) return ObjectProperty::Value;
  if (equalsIgnoringCase(name, "Expression")) return ObjectProperty::Expression;
  fail("у объекта нет свойства " + name + " (есть Text, Value, Expression)", position);
}

// The '.' must follow the name with no blanks, since peek is used without skipBlanks. A '"' right
// after the dot is not taken as a property. A declared name cannot be used as a report object.
Target ScriptParser::parseTarget(std::size_t position) {
  const std::string name = identifier("имя переменной или объекта");
  if (peek() == '.' && peek(1) != '"') {
    if (lookUp(name)) fail("\"" + name + "\" — не объект отчёта", position);
    ++pos_;
    return Target{Target::Kind::Property, objectSlot(name), VarType::Variant, *parseProperty(position)};
  }
  return variableTarget(name, position);
}

// The function's own name is checked before lookUp, because lookUp would find it in globals_ as a
// Routine and reject it as not a variable.
Target ScriptParser::variableTarget(std::string_view name, std::size_t position) {
  if (routine_ && routine_->isFunction && equalsIgnoringCase(name, routine_->name))
    return Target{Target::Kind::Local, routine_->resultSlot,
                  routine_->slots[static_cast<std::size_t>(routine_->resultSlot)], ObjectProperty::Text};
  const Name* meaning = lookUp(name);
  if (!meaning) fail("неизвестное имя \"" + std::string(name) + "\"", position);
  if (meaning->kind == Name::Kind::Global)
    return Target{Target::Kind::Global, meaning->index, meaning->type, ObjectProperty::Text};
  if (meaning->kind == Name::Kind::Local)
    return Target{Target::Kind::Local, meaning->index, meaning->type, ObjectProperty::Text};
  fail("\"" + std::string(name) + "\" — не переменная", position);
}

// Arguments are positional. A by-reference parameter needs a variable, and each position is filled
// in either arguments or references, never both. Parentheses may be left out only when the routine
// has no parameters; otherwise the count check fails. One argument too many fails at once.
NodePtr ScriptParser::parseRoutineCall(const Routine& routine, std::size_t position) {
  const std::size_t count = routine.parameters.size();
  std::vector<NodePtr> arguments(count);
  std::vector<Target> references(count);
  std::size_t given = 0;
  if (acceptSymbol("(")) {
    // Nesting covers only the parenthesized arguments, so deeply nested calls are bounded like
    // expressions.
    Nesting nesting(*this, position);
    if (!acceptSymbol(")")) {
      do {
        if (given >= count) fail(routine.name + ": аргументов больше, чем параметров", position);
        if (routine.parameters[given].byReference) {
          skipBlanks();
          const std::size_t at = pos_;
          references[given] = variableTarget(identifier("переменная для var-параметра"), at);
        } else {
          arguments[given] = parseExpression();
        }
        ++given;
      } while (acceptSymbol(","));
      expectSymbol(")", "\",\" или \")\"");
    }
  }
  if (given < count) fail(routine.name + ": аргументов меньше, чем параметров", position);
  return std::make_unique<CallNode>(routine, std::move(arguments), std::move(references));
}

// Builtins always need parentheses. A procedure builtin takes a variable first, which is written
// to, and then expressions. Its count limits exclude that variable, so with a limit of one, "P(x,
// 5)" passes.
NodePtr ScriptParser::parseBuiltinCall(const Builtin& builtin, std::size_t position) {
  skipBlanks();
  if (peek() != '(') fail(std::string(builtin.name) + ": нужны аргументы в скобках", position);
  Nesting nesting(*this, position);
  if (builtin.procedure) {
    expectSymbol("(", "\"(\"");
    skipBlanks();
    const std::size_t at = pos_;
    const Target target = variableTarget(identifier("переменная"), at);
    std::vector<NodePtr> arguments;
    while (acceptSymbol(",")) arguments.push_back(parseExpression());
    expectSymbol(")", "\",\" или \")\"");
    const auto count = static_cast<int>(arguments.size());
    if (count < builtin.minArguments || count > builtin.maxArguments)
      fail(std::string(builtin.name) + ": неверное число аргументов", position);
    return std::make_unique<BuiltinProcedureNode>(builtin, target, std::move(arguments));
  }
  // A function builtin takes ordinary expressions, counted against the same limits.
  std::vector<NodePtr> arguments = parseArguments();
  const auto count = static_cast<int>(arguments.size());
  if (count < builtin.minArguments || count > builtin.maxArguments)
    fail(std::string(builtin.name) + ": неверное число аргументов", position);
  // Of a field, VarIsNull asks the database: the field's value has its
  // null already converted.
  if (equalsIgnoringCase(builtin.name, "VarIsNull"))
    if (auto* field = dynamic_cast<FieldSlotNode*>(arguments[0].get()))
      return std::make_unique<FieldIsNullNode>(field->index());
  return std::make_unique<BuiltinNode>(builtin, std::move(arguments));
}

// True, False and Null are recognised only when no declared name has that spelling. Declared
// constants become literals even inside a constant, while every other name fails there.
NodePtr ScriptParser::bindName(std::string_view name, std::size_t position) {
  const Name* meaning = lookUp(name);
  if (!meaning) {
    if (equalsIgnoringCase(name, "True")) return std::make_unique<LiteralNode>(Value::boolean(true));
    if (equalsIgnoringCase(name, "False")) return std::make_unique<LiteralNode>(Value::boolean(false));
    if (equalsIgnoringCase(name, "Null")) return std::make_unique<LiteralNode>(Value());
  }
  if (meaning && meaning->kind == Name::Kind::Constant)
    return std::make_unique<LiteralNode>(meaning->constant);
  if (constantOnly_) fail("в константе можно только значения и константы", position);
  if (isReserved(name)) fail("неожиданное слово " + std::string(name), position);
  // An undeclared name directly followed by '.' becomes a report-object property. A builtin named
  // without parentheses gets its own message rather than "unknown name".
  if (!meaning) {
    if (peek() == '.' && peek(1) != '"') {
      ++pos_;
      const ObjectProperty property = *parseProperty(position);
      return std::make_unique<PropertyNode>(objectSlot(name), property);
    }
    if (findBuiltin(name)) fail(std::string(name) + ": нужны аргументы в скобках", position);
    fail("неизвестное имя \"" + std::string(name) + "\"", position);
  }
  switch (meaning->kind) {
    case Name::Kind::Global:
      return std::make_unique<SlotNode>(Target{Target::Kind::Global, meaning->index, meaning->type});
    case Name::Kind::Local:
      return std::make_unique<SlotNode>(Target{Target::Kind::Local, meaning->index, meaning->type});
    default:
      break;
  }
  // Only routines reach this point. A function named without parentheses is called, which works
  // only if it has no parameters.
  if (!meaning->routine->isFunction) fail(meaning->routine->name + ": процедура не даёт значения", position);
  return parseRoutineCall(*meaning->routine, position);
}

// The order matters. Declared routines come first, and any other declared name fails. Then come
// IIF and Format, whose argument shapes are special, and finally builtins. In a constant,
// routines, IIF and Format are skipped, so only non-procedure builtins remain.
NodePtr ScriptParser::bindCall(std::string_view name, std::size_t namePosition) {
  const Name* meaning = lookUp(name);
  if (meaning && meaning->kind == Name::Kind::Routine && !constantOnly_) {
    if (!meaning->routine->isFunction)
      fail(meaning->routine->name + ": процедура не даёт значения", namePosition);
    return parseRoutineCall(*meaning->routine, namePosition);
  }
  if (meaning) fail("\"" + std::string(name) + "\" — не функция", namePosition);
  if (equalsIgnoringCase(name, "IIF") && !constantOnly_) {
    std::vector<NodePtr> arguments = parseArguments();
    // All three arguments are kept as separate nodes; IifNode receives the condition, the
    // then-value and the else-value in that order.
    if (arguments.size() != 3) fail("IIF: нужны три аргумента: условие, тогда, иначе", namePosition);
    return std::make_unique<IifNode>(std::move(arguments[0]), std::move(arguments[1]),
                                     std::move(arguments[2]));
  }
  if (equalsIgnoringCase(name, "Format") && !constantOnly_) {
    // Format takes a pattern and a bracketed list: "Format('%d', [x])" gives one argument, and
    // "[]" gives none.
    expectSymbol("(", "\"(\"");
    NodePtr pattern = parseExpression();
    expectSymbol(",", "\",\"");
    expectSymbol("[", "\"[\"");
    std::vector<NodePtr> arguments;
    if (!acceptSymbol("]")) {
      do arguments.push_back(parseExpression());
      while (acceptSymbol(","));
      expectSymbol("]", "\"]\"");
    }
    expectSymbol(")", "\")\"");
    return std::make_unique<FormatNode>(std::move(pattern), std::move(arguments));
  }
  const Builtin* builtin = findBuiltin(name);
  if (!builtin) fail("неизвестная функция \"" + std::string(name) + "\"", namePosition);
  if (builtin->procedure) fail(std::string(builtin->name) + ": процедура не даёт значения", namePosition);
  return parseBuiltinCall(*builtin, namePosition);
}

// A field reference becomes an index into program_->fields, shared by every mention of the same
// dataset and field.
NodePtr ScriptParser::bindField(std::string dataset, std::string field, std::size_t position) {
  if (constantOnly_) fail("в константе можно только значения и константы", position);
  return std::make_unique<FieldSlotNode>(fieldSlot(std::move(dataset), std::move(field)));
}

// Report variables are deduplicated ignoring case, with the first spelling kept. The node stores
// the index into program_->variables.
NodePtr ScriptParser::bindReference(std::string_view name, std::size_t position) {
  if (constantOnly_) fail("в константе можно только значения и константы", position);
  auto& variables = program_->variables;
  for (std::size_t i = 0; i < variables.size(); ++i)
    if (equalsIgnoringCase(variables[i], name))
      return std::make_unique<ReportVariableNode>(static_cast<int>(i));
  variables.emplace_back(name);
  return std::make_unique<ReportVariableNode>(static_cast<int>(variables.size() - 1));
}

}  // namespace korvel::expr
