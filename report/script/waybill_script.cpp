// The built-in template's script, parsed on first use.
#include "report/script/waybill_script.h"

#include "engine/template_script.h"

namespace korvel::report::script {

engine::ScriptFactory waybillScript() {
  static const engine::ScriptFactory parsed = engine::templateScript("frxReport2", waybillScriptSource());
  return parsed;
}

}  // namespace korvel::report::script
