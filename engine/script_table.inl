// Handler lookup of HandlerTableScript; names match without regard to case.
#pragma once

#include <algorithm>
#include <vector>

#include "base/exception.h"
#include "engine/model.h"

namespace korvel::engine {

template <typename State>
void HandlerTableScript<State>::call(std::string_view handler, ScriptContext& context) {
  auto it = std::find_if(table_.begin(), table_.end(),
                         [&](const auto& entry) { return equalsIgnoringCase(entry.first, handler); });
  if (it == table_.end()) throw EReportError("Unknown script handler '" + std::string(handler) + "'");
  it->second(state_, context);
}

}  // namespace korvel::engine
