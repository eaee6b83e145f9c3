// The width table of text measurement: every text stored is found with its
// own width, through growth, and nothing else is found.
#include "engine/text_width_table.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::engine {
namespace {

TEST(TextWidthTable, FindsEachTextItsOwnWidthThroughGrowth) {
  TextWidthTable table;
  EXPECT_EQ(table.find(""), nullptr);
  // Prefixes of one another, an empty text and one with a zero byte among them.
  using namespace std::string_literals;
  const std::string zero = "1\0002"s;
  table.insert("", -1);
  table.insert(zero, -2);
  for (int i = 0; i < 20000; ++i) table.insert(std::to_string(i), i + 0.5);
  table.insert("7", 99);  // already there: kept as it was

  EXPECT_EQ(table.size(), 20002u);
  for (int i = 0; i < 20000; ++i) {
    const double* width = table.find(std::to_string(i));
    ASSERT_NE(width, nullptr) << i;
    EXPECT_EQ(*width, i + 0.5);
  }
  EXPECT_EQ(*table.find(""), -1);
  EXPECT_EQ(*table.find(zero), -2);
  EXPECT_EQ(table.find("20000"), nullptr);
  EXPECT_EQ(table.find("1\0003"s), nullptr);
  EXPECT_EQ(table.find("007"), nullptr);
}

}  // namespace
}  // namespace korvel::engine
