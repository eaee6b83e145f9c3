// A date-time as the users' desktops show it (the Russian system format):
// "dd.MM.yyyy" for a date at midnight, "H:mm:ss" for a bare time of day
// (30.12.1899, the zero date), both for a date with a time. The hour has
// no leading zero, as in that format: "9:05:00".
#pragma once

#include <string>

#include "base/value.h"

namespace korvel {

std::string dateTimeText(const DateTime& moment);

}  // namespace korvel
