// How a value prints inside a text: the object's display format and hide
// zeros, otherwise numbers in the general form with the current decimal
// separator and dates as the users' desktops show them (base/date_time_text.h).
#pragma once

#include <string>
#include <string_view>

#include "base/value.h"
#include "engine/model.h"

namespace korvel::engine {

std::string formatValue(const Value& value, const TextObject& object);
// A number under the " #n" format of its brackets ("%2,2f": two decimals, a
// comma), in place of the object's display format; other values as above.
std::string formatValue(const Value& value, const TextObject& object, std::string_view numberFormat);

}  // namespace korvel::engine
