// Dates and times as the users' desktops print them.
#include "base/date_time_text.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

struct DateTimeCase {
  DateTime moment;
  const char* text;
};

const DateTimeCase kCases[] = {
    {{2024, 3, 5, 0, 0, 0, 0}, "05.03.2024"},  // midnight: the date alone
    {{2024, 12, 31, 23, 59, 1, 0}, "31.12.2024 23:59:01"},
    {{2024, 3, 5, 9, 5, 0, 0}, "05.03.2024 9:05:00"},  // no leading zero on the hour
    {{1899, 12, 30, 13, 4, 5, 0}, "13:04:05"},         // the zero date: a time of day
    {{1899, 12, 30, 0, 0, 7, 0}, "0:00:07"},
    {{2024, 3, 5, 0, 0, 0, 250}, "05.03.2024"},  // milliseconds do not print
};

TEST(DateTimeText, PrintsDateTimeAndTimeOfDay) {
  for (const DateTimeCase& c : kCases) EXPECT_EQ(dateTimeText(c.moment), c.text);
}

}  // namespace
}  // namespace korvel
