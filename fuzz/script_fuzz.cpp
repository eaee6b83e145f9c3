// Fuzz target: the script language. The input is parsed as a script; when
// it parses, every routine runs once against a small host, globals shared,
// as a report's handlers would. Only the library's own errors may come out,
// and the step budget and call depth bound every run.
#include <cstdint>
#include <string>

#include "base/exception.h"
#include "expr/script.h"
#include "tests/expr/script_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const korvel::expr::ScriptProgram> program;
  try {
    program = korvel::expr::parseScript(text);
  } catch (const korvel::Exception&) {
    return 0;
  }
  korvel::expr::test::FakeScriptHost host;
  for (const char* field : {"frxdatasetprstr.ceno", "frxdatasetprstr.kolf", "frxdatasetprstr.idprizlog"})
    host.fields[field] = korvel::Value::floating(2.5);
  host.fields["frxdatasetprstr.priznsyria"] = korvel::Value();
  host.fields["frxdatasetprstr.ediz"] = korvel::Value::text("кг");
  for (const char* variable :
       {"pr_onds", "pr_cenroz", "pr_schcenpriobr", "pr_proctr", "pr_cenopt", "pr_rnds"})
    host.variables[variable] = korvel::Value::text("1");
  host.values["memo93"] = korvel::Value::floating(1.5);
  korvel::expr::ScriptRun run(program);
  for (const std::string& routine : korvel::expr::routineNames(*program)) {
    try {
      run.call(routine, host);
    } catch (const korvel::Exception&) {
    }
  }
  return 0;
}
