// Texts and paths at the system's edge: the host's Cyrillic texts reach us
// as UTF-8 whatever the system's code page, and folder names survive.
#include <gtest/gtest.h>

#include <string>

#include "base/system_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvel {
namespace {

struct CodePageCase {
  std::string system;  // bytes in the system's code page
  std::string utf8;
};

// What the system's code page makes of a few texts; Windows takes it from
// the user's locale (1251 in the Russian one, 1252 in the C one).
std::vector<CodePageCase> systemCases() {
#ifdef _WIN32
  switch (GetACP()) {
    case 1251:
      return {{"\xCE\xF2\xEF\xF3\xF1\xEA \xF0\xE0\xE7\xF0\xE5\xF8\xE8\xEB", "Отпуск разрешил"},
              {"\xB8\xE6 \xA8", "ёж Ё"},
              {"\xB9 12", "№ 12"}};
    case 1252:
      return {{"caf\xE9", "café"}, {"\x80 5", "€ 5"}};
    default:
      ADD_FAILURE() << "no cases for the code page " << GetACP();
      return {};
  }
#else
  return {{"Отпуск разрешил", "Отпуск разрешил"}, {"№ 12", "№ 12"}};
#endif
}

TEST(SystemText, ConvertsBothWays) {
  for (const auto& c : systemCases()) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(systemTextToUtf8(c.system), c.utf8);
    EXPECT_EQ(utf8ToSystemText(c.utf8), c.system);
  }
  EXPECT_EQ(systemTextToUtf8(""), "");
  EXPECT_EQ(utf8ToSystemText(""), "");
}

#ifdef _WIN32
TEST(SystemText, CharactersTheCodePageLacksBecomeQuestionMarks) {
  // A Chinese character is in neither 1251 nor 1252.
  EXPECT_EQ(utf8ToSystemText("a\xE4\xB8\xAD"
                             "b"),
            "a?b");
}
#endif

TEST(SystemText, CyrillicPathsSurvive) {
  const std::string folder = "C:/Склад/Накладные/MDBConnect.ini";
  const auto path = pathFromUtf8(folder);
  EXPECT_EQ(pathToUtf8(path), folder);
  EXPECT_EQ(pathToUtf8(path.filename()), "MDBConnect.ini");
  EXPECT_EQ(pathToUtf8(path.parent_path().filename()), "Накладные");
}

}  // namespace
}  // namespace korvel
