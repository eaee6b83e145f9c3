// Parsing a script and calling into it.
#include "expr/script.h"

#include <unordered_map>

#include "base/ascii.h"
#include "expr/script_nodes.h"
#include "expr/script_parser.h"

namespace korvel::expr {

// A line of 0 or less means no position, and the message is the detail alone.
ScriptError::ScriptError(int line, int column, const std::string& detail)
    : EReportError(line > 0 ? "строка " + std::to_string(line) + ", столбец " + std::to_string(column) +
                                  ": " + detail
                            : detail),
      line_(line),
      column_(column),
      detail_(detail) {}

std::shared_ptr<const ScriptProgram> parseScript(std::string_view source) {
  return ScriptParser::parse(source);
}

// Names come in the order of program.routines.
std::vector<std::string> routineNames(const ScriptProgram& program) {
  std::vector<std::string> names;
  for (const auto& routine : program.routines) names.push_back(routine->name);
  return names;
}

class ScriptRun::State {
 public:
  explicit State(std::shared_ptr<const ScriptProgram> program) : machine(std::move(program)) {}

  // A report calls its handlers by the names its objects hold, the same
  // texts every time: found by where the text lies, checked, before the
  // look-up by name.
  const Routine* routine(std::string_view name) {
    if (auto known = byText.find(name.data()); known != byText.end() &&
                                               known->second->name.size() == name.size() &&
                                               equalsIgnoringCase(known->second->name, name))
      return known->second;
    const Routine* found = machine.program().findRoutine(name);
    if (found) byText[name.data()] = found;
    return found;
  }

  ScriptMachine machine;
  std::unordered_map<const char*, const Routine*> byText;
};

ScriptRun::ScriptRun(std::shared_ptr<const ScriptProgram> program)
    : state_(std::make_unique<State>(std::move(program))) {}
ScriptRun::ScriptRun(ScriptRun&&) noexcept = default;
ScriptRun& ScriptRun::operator=(ScriptRun&&) noexcept = default;
ScriptRun::~ScriptRun() = default;

// Every call sets the host and resets the step count. The main part runs once per ScriptRun, on
// the first call, even if that call later fails. mainDone is set before it runs, so a main that
// throws is not run again.
Value ScriptRun::call(std::string_view name, ScriptHost& host, const std::vector<Value>& arguments) {
  ScriptMachine& machine = state_->machine;
  const ScriptProgram& program = machine.program();
  machine.setHost(&host);
  machine.resetSteps();
  try {
    if (!machine.mainDone) {
      machine.mainDone = true;
      if (program.main) program.main->run(machine);
    }
    const Routine* routine = state_->routine(name);
    if (!routine) throw ScriptError(0, 0, "в скрипте нет процедуры " + std::string(name));
    // The number of arguments must equal the number of parameters exactly; each argument is
    // converted to its parameter's declared type.
    if (arguments.size() != routine->parameters.size())
      throw ScriptError(0, 0,
                        routine->name + ": ждёт " + std::to_string(routine->parameters.size()) +
                            " аргумент(ов), дано " + std::to_string(arguments.size()));
    Frame frame(*routine);
    for (std::size_t i = 0; i < arguments.size(); ++i)
      frame.values[i] = convertTo(routine->parameters[i].type, arguments[i]);
    return machine.invoke(*routine, frame);
  } catch (const ScriptError&) {
    throw;
  } catch (const Exception& error) {
    throw ScriptError(0, 0, error.message());
  }
}

// Case-insensitive linear search where the first match wins. Values are the machine's current
// globals, and main has not run before the first call.
std::optional<Value> ScriptRun::global(std::string_view name) const {
  const ScriptProgram& program = state_->machine.program();
  for (std::size_t i = 0; i < program.globalNames.size(); ++i)
    if (equalsIgnoringCase(program.globalNames[i], name)) return state_->machine.globals()[i];
  return std::nullopt;
}

}  // namespace korvel::expr
