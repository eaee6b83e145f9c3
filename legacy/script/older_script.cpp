// The built-in specification template's script, parsed on first use.
#include "legacy/script/older_script.h"

#include "engine/storage.h"
#include "engine/template_script.h"
#include "legacy/earlier_templates.h"

namespace korvel::legacy::script {

engine::ScriptFactory olderScript() {
  static const engine::ScriptFactory parsed = [] {
    const engine::ReportOptions options = engine::loadReport(specificationTemplateXml()).options;
    return engine::templateScript(options.name, options.script);
  }();
  return parsed;
}

}  // namespace korvel::legacy::script
