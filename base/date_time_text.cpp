// Date-time to text.
#include "base/date_time_text.h"

#include <cstdio>

namespace korvel {

// A date equal to a default-constructed DateTime's counts as absent, so such a date at 9:05:00
// yields just "9:05:00"; midnight on another date yields the date alone.
std::string dateTimeText(const DateTime& t) {
  const DateTime zero;
  const bool hasDate = t.year != zero.year || t.month != zero.month || t.day != zero.day;
  const bool hasTime = t.hour != 0 || t.minute != 0 || t.second != 0;
  char date[48], time[48];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", t.day, t.month, t.year);
  std::snprintf(time, sizeof time, "%d:%02d:%02d", t.hour, t.minute, t.second);
  if (!hasDate) return time;
  return hasTime ? std::string(date) + " " + time : date;
}

}  // namespace korvel
