// The waybill template's script: the pricing rules stored in
// report/frxReport2.xml, parsed once, as the report's handlers.
#pragma once

#include <string_view>

#include "engine/script.h"

namespace korvel::report::script {

// The script's source as the built-in template stores it.
std::string_view waybillScriptSource();

// A fresh script (globals at 0) per call, over the one parsed program.
engine::ScriptFactory waybillScript();

}  // namespace korvel::report::script
