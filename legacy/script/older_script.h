// The earlier specification's script: the older pricing script stored in
// legacy/frxReport2.xml, parsed once, as the report's handlers.
#pragma once

#include "engine/script.h"

namespace korvel::legacy::script {

// A fresh script (globals at 0) per call, over the one parsed program.
engine::ScriptFactory olderScript();

}  // namespace korvel::legacy::script
