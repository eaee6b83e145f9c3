// The first line of MDBConnect.ini: line endings, byte-order mark,
// Windows-1251 files, long lines, missing files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include "base/exception.h"
#include "base/utf8.h"
#include "form/text_file.h"

namespace korvel::form {
namespace {

// Each process gets its own temp folder. write() stores the raw bytes in binary mode as
// MDBConnect.ini and returns the path.
class FirstLineTest : public ::testing::Test {
 protected:
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvel_text_file_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& bytes) {
    const auto path = (dir / "MDBConnect.ini").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

// LF and CRLF both end the line, a leading line break gives an empty line, and an empty file gives
// "". A line of over 400 characters is read whole. A UTF-8 byte-order mark is dropped, valid UTF-8
// is kept, and other bytes are converted from Windows-1251.
TEST_F(FirstLineTest, ReadsTheWholeFirstLineOnly) {
  const std::string longLine = "Provider=SQLite;Data Source=" + std::string(400, 'x') + ".db";
  const struct {
    std::string bytes, line;
  } cases[] = {
      {"Provider=SQLite;Data Source=a.db", "Provider=SQLite;Data Source=a.db"},
      {"first\nsecond\n", "first"},
      {"first\r\nsecond\r\n", "first"},
      {"\r\nsecond", ""},
      {"", ""},
      {longLine + "\r\nnext", longLine},
      {"\xEF\xBB\xBFProvider=SQLite", "Provider=SQLite"},
      {"Data Source=\xD0\x91\xD0\xB0\xD0\xB7\xD0\xB0.db", "Data Source=База.db"},
      {"Data Source=\xC1\xE0\xE7\xE0.db\r\n", "Data Source=База.db"},
      {"User ID=\xB8\xA8\xB9", "User ID=ёЁ№"},
  };
  for (const auto& c : cases) EXPECT_EQ(readFirstLine(write(c.bytes)), c.line) << c.bytes;
}

// A missing file throws EInOutError with the exact text "File not found".
TEST_F(FirstLineTest, MissingFileIsFileNotFound) {
  try {
    readFirstLine((dir / "absent.ini").string());
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
}

// A directory at the file's path also throws EInOutError.
TEST_F(FirstLineTest, DirectoryIsAnInputOutputError) {
  std::filesystem::create_directories(dir / "MDBConnect.ini");
  EXPECT_THROW(readFirstLine((dir / "MDBConnect.ini").string()), EInOutError);
}

// Each of these once blocked the host for ever or read without limit.
TEST_F(FirstLineTest, OnlyARegularFileOfBoundedLineIsRead) {
  // Each case is rebuilt from scratch and read on its own thread with a 20-second deadline. A read
  // that blocks therefore fails the test instead of hanging it.
  const auto ini = dir / "MDBConnect.ini";
  const struct {
    const char* name;
    std::function<void()> make;
    std::string message;
  } cases[] = {
      {"pipe", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); }, "не является обычным файлом"},
      {"endless device", [&] { std::filesystem::create_symlink("/dev/zero", ini); },
       "не является обычным файлом"},
      {"line over the limit", [&] { write(std::string(maxFirstLineBytes + 1, 'x') + "\n"); }, "длиннее"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(ini);
    c.make();
    auto reading = std::async(std::launch::async, [&] {
      try {
        readFirstLine(ini.string());
      } catch (const EInOutError& error) {
        return std::string(error.what());
      }
      return std::string("no error");
    });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      // Lets a reader stuck on the pipe go before failing.
      ::close(::open(ini.c_str(), O_WRONLY | O_NONBLOCK));
      FAIL() << "still reading";
    }
    EXPECT_NE(reading.get().find(c.message), std::string::npos);
  }
  // A line of exactly maxFirstLineBytes with no line break is read whole, so the limit includes
  // its own value.
  write(std::string(maxFirstLineBytes, 'x'));
  EXPECT_EQ(readFirstLine(ini.string()).size(), maxFirstLineBytes);
}

// Valid multi-byte text passes, and each malformed sequence in the list must fail.
TEST(Utf8Check, RejectsMalformedSequences) {
  EXPECT_TRUE(isValidUtf8("plain ascii"));
  EXPECT_TRUE(isValidUtf8("\xD0\x91 \xE2\x84\x96 \xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC0\xAF", "\xD0", "\xE0\x80\x80", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\x80"})
    EXPECT_FALSE(isValidUtf8(bad)) << bad;
}

TEST(Windows1251, DecodesEveryCyrillicLetter) {
  std::string bytes;
  // The 64 bytes from 0xC0 to 0xFF, in order, must give the capital and then the small letters in
  // alphabet order. The second check covers letters outside that block and the two dashes.
  for (int b = 0xC0; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  EXPECT_EQ(windows1251ToUtf8(bytes), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
  EXPECT_EQ(windows1251ToUtf8("\xA1\xA2\xB2\xB3\xAA\xBA\xAF\xBF\x96\x97"), "ЎўІіЄєЇї–—");
}

}  // namespace
}  // namespace korvel::form
