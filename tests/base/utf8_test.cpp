// The project's one UTF-8 check, over the edges of every sequence length.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel {
namespace {

struct Utf8Case {
  const char* what;
  std::string bytes;
  std::size_t firstLength;  // of the character at the start; 0: none
};

const Utf8Case kCases[] = {
    {"ASCII", "a", 1},
    {"NUL", std::string(1, '\0'), 1},
    {"smallest two bytes U+0080", "\xC2\x80", 2},
    {"Cyrillic", "\xD0\x91", 2},
    {"largest two bytes U+07FF", "\xDF\xBF", 2},
    {"smallest three bytes U+0800", "\xE0\xA0\x80", 3},
    {"numero sign", "\xE2\x84\x96", 3},
    {"last before surrogates U+D7FF", "\xED\x9F\xBF", 3},
    {"first after surrogates U+E000", "\xEE\x80\x80", 3},
    {"largest three bytes U+FFFF", "\xEF\xBF\xBF", 3},
    {"smallest four bytes U+10000", "\xF0\x90\x80\x80", 4},
    {"emoji", "\xF0\x9F\x98\x80", 4},
    {"largest code point U+10FFFF", "\xF4\x8F\xBF\xBF", 4},
    {"overlong slash C0 AF", "\xC0\xAF", 0},
    {"overlong U+007F C1 BF", "\xC1\xBF", 0},
    {"overlong three bytes U+07FF", "\xE0\x9F\xBF", 0},
    {"overlong three bytes U+0000", "\xE0\x80\x80", 0},
    {"overlong four bytes U+FFFF", "\xF0\x8F\xBF\xBF", 0},
    {"surrogate U+D800", "\xED\xA0\x80", 0},
    {"surrogate U+DFFF", "\xED\xBF\xBF", 0},
    {"past U+10FFFF: U+110000", "\xF4\x90\x80\x80", 0},
    {"lead F5", "\xF5\x80\x80\x80", 0},
    {"lead FF", "\xFF", 0},
    {"lone continuation byte", "\x80", 0},
    {"two-byte lead at the end", "\xD0", 0},
    {"three bytes cut after two", "\xE2\x84", 0},
    {"four bytes cut after three", "\xF0\x9F\x98", 0},
    {"continuation replaced by ASCII", "\xE2\x41\x96", 0},
    {"last continuation replaced by a lead", "\xF0\x9F\x98\xD0", 0},
};

TEST(Utf8, CharacterLengthAndValidityOfEachSequence) {
  for (const Utf8Case& c : kCases) {
    EXPECT_EQ(utf8CharacterLength(c.bytes), c.firstLength) << c.what;
    EXPECT_EQ(isValidUtf8(c.bytes), c.firstLength == c.bytes.size()) << c.what;
    // The same sequence inside a text: what follows it does not change the verdict.
    EXPECT_EQ(isValidUtf8("ab" + c.bytes + "cd"), c.firstLength != 0) << c.what << " inside a text";
  }
}

TEST(Utf8, CutShortSequencesAreNotReadPastTheEnd) {
  // Views that stop inside a longer buffer must be judged on their own bytes.
  const std::string buffer = "\xE2\x84\x96";
  for (std::size_t size = 1; size < buffer.size(); ++size) {
    EXPECT_EQ(utf8CharacterLength(std::string_view(buffer.data(), size)), 0u) << size;
    EXPECT_FALSE(isValidUtf8(std::string_view(buffer.data(), size))) << size;
  }
  EXPECT_TRUE(isValidUtf8(""));
  EXPECT_EQ(utf8CharacterLength(""), 0u);
}

}  // namespace
}  // namespace korvel
