// Prepared items keep their laid-out lines apart from the text only where
// word wrap broke it further, and share their names and fonts.
#include <gtest/gtest.h>

#include "engine/prepared.h"

namespace korvel::engine {
namespace {

using Lines = std::vector<std::string_view>;

// Without setLines, lines() splits the text at newlines, so an empty text gives no lines. Lines
// set equal to that split are not stored, so a later change of the text shows through.
TEST(PreparedItem, LinesAreTheTextsOwnUntilWrapped) {
  PreparedItem item;
  EXPECT_TRUE(item.lines().empty()) << "an empty text has no lines";
  item.text = "first\n\nthird";
  EXPECT_EQ(item.lines(), (Lines{"first", "", "third"}));
  item.setLines({"first", "", "third"});
  item.text = "changed";
  EXPECT_EQ(item.lines(), (Lines{"changed"})) << "lines equal to the text's are not kept apart";
}

TEST(PreparedItem, WrappedLinesAreKeptAsLaidOut) {
  PreparedItem item;
  item.text = "one two three\nfour";
  // These lines differ from the split text, so they are stored and returned as given.
  item.setLines({"one two", "three", "four"});
  EXPECT_EQ(item.lines(), (Lines{"one two", "three", "four"}));
  item.text = "   ";
  item.setLines({""});
  // A single empty line differs from the split of "   ", so it is kept.
  EXPECT_EQ(item.lines(), (Lines{""})) << "blanks wrapped away leave one empty line";
  item.setLines({});
  EXPECT_TRUE(item.lines().empty());
  item.text.clear();
  item.setLines({""});
  // An empty text splits into no lines, so {""} differs from it and is stored.
  EXPECT_EQ(item.lines(), (Lines{""})) << "an empty line is not an empty text";
}

TEST(PreparedItem, CopiesShareTheirWrappedLines) {
  PreparedItem copy;
  {
    PreparedItem item;
    item.text = "a b";
    item.setLines({"a", "b"});
    // The copy is taken while item holds {"a","b"}. Neither item's later setLines nor its
    // destruction at the brace changes the copy.
    copy = item;
    item.setLines({"a b"});
    EXPECT_EQ(item.lines(), (Lines{"a b"}));
  }
  EXPECT_EQ(copy.lines(), (Lines{"a", "b"}));
}

TEST(PreparedItem, NamesAndFontsAreSharedByValue) {
  PreparedItem a, b;
  a.name = std::string("Memo") + "1";
  b.name = "Memo1";
  // Equal names share one stored string, which the addresses show, however each name was built.
  EXPECT_EQ(&a.name.str(), &b.name.str());
  EXPECT_EQ(a.name, "Memo1");
  EXPECT_EQ(b.page, "") << "an item starts without names";
  EXPECT_FALSE(a.name == "Memo2");

  Font bold{"Arial", 8, true};
  a.font = bold;
  b.font = Font{"Arial", 8, true};
  // Equal fonts share one stored Font. Assigning a different font moves b to another object and
  // leaves a unchanged.
  EXPECT_EQ(&a.font.get(), &b.font.get());
  EXPECT_EQ(a.font.get(), bold);
  EXPECT_EQ(PreparedItem().font.get(), Font{}) << "an item starts with the default font";
  b.font = Font{"Arial", 8, false};
  EXPECT_NE(&a.font.get(), &b.font.get());
  EXPECT_TRUE(a.font->bold);
}

}  // namespace
}  // namespace korvel::engine
