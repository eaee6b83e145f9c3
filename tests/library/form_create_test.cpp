// FormCreate through the real libkorvel: a failure at each step is
// reported once through the application's error report and the form still
// opens, at design size before the window is maximised and maximised after;
// MDBConnect.ini is read as the users' files are written.
#include <functional>

#include "tests/library/library_host.h"

namespace korvel::testing {
namespace {

using FormCreateTest = LibraryTest;

// One failure case: a label naming the step, a setup run on the fixture before the call, the
// prefix that the single reported error must start with (an empty prefix matches any error), and
// whether the window ends up maximised.
struct StepFailure {
  const char* step;
  std::function<void(FormCreateTest&)> arrange;
  const char* errorPrefix;
  bool maximised;
};

TEST_F(FormCreateTest, AFailureAtEachStepIsReportedAndTheFormStillOpens) {
  const std::vector<StepFailure> failures = {
      {"3: no MDBConnect.ini", [](FormCreateTest&) {}, "EInOutError: File not found", false},
      {"4: empty connection string", [](FormCreateTest& t) { t.writeIni("\r\n"); }, "EOleException: ", false},
      {"4: database file missing",
       [](FormCreateTest& t) { t.writeIni(t.sqliteConnection(t.folder / "absent.db")); },
       "EOleException: ", false},
      {"5: alias not defined",
       [](FormCreateTest& t) {
         t.writeIni(t.sqliteConnection(t.emptyDatabase()));
         t.arguments.AliasName = "NoSuchAlias";
       },
       "EDBEngineError: ", false},
      {"8: the document's tables are missing",
       [](FormCreateTest& t) { t.writeIni(t.sqliteConnection(t.emptyDatabase())); }, "", true},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.step);
    // Each case starts with no MDBConnect.ini, default arguments and no recorded errors, so one
    // case's setup cannot leak into the next.
    std::filesystem::remove(folder / "MDBConnect.ini");
    arguments = CallArguments();
    host.errors.clear();
    failure.arrange(*this);

    library.call(&host, arguments);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].starts_with(failure.errorPrefix)) << host.errors[0];
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.previews.empty());

    QWidget* window = form();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Only the step 8 case gets far enough to maximise the window; earlier failures leave it at
    // design size.
    EXPECT_EQ(window->isMaximized(), failure.maximised);
    if (!failure.maximised) {
      EXPECT_EQ(window->size(), QSize(532, 516));
    }

    // With the form open this call must be ignored; otherwise "2x" would add an EConvertError
    // message, and errors would no longer stay at one.
    arguments.Copies = "2x";
    library.call(&host, arguments);
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.messages.empty()) << "the open form keeps further calls out";
    // The form is closed before the next case, because while it is open the next case's call would
    // do nothing.
    closeForm();
    ASSERT_EQ(form(), nullptr);
  }
}

// MDBConnect.ini contents that must open the connection: the call then
// gets as far as the alias, which is left undefined to tell the two apart.
TEST_F(FormCreateTest, ConnectionStringIsTheWholeFirstLineInTheUsersEncodings) {
  // Two 150-character folder names make the connection string longer than 255 characters, which
  // the check below confirms.
  const auto longFolder = folder / std::string(150, 'd') / std::string(150, 'e');
  std::filesystem::create_directories(longFolder);
  std::filesystem::create_directories(folder / "База");
  const auto longDb = emptyDatabase((longFolder / "long.db").lexically_relative(folder).string());
  const auto cyrillicDb = emptyDatabase("База/склад.db");
  const auto plainDb = emptyDatabase();
  const struct {
    const char* name;
    std::string ini;
  } cases[] = {
      {"longer than 255 characters", sqliteConnection(longDb) + "\n"},
      {"several lines", sqliteConnection(plainDb) + "\r\nProvider=Nothing\r\n"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + sqliteConnection(cyrillicDb)},
      {"Windows-1251",
       "Provider=SQLite;Data Source=" + folder.string() + "/\xC1\xE0\xE7\xE0/\xF1\xEA\xEB\xE0\xE4.db"},
      {"relative to the program's folder", "Provider=SQLite;Data Source=empty.db"},
  };
  ASSERT_GT(sqliteConnection(longDb).size(), 255u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeIni(c.ini);
    host.errors.clear();
    // An undefined alias makes a successful connection show up as EDBEngineError instead of
    // EOleException, so the two outcomes can be told apart.
    arguments.AliasName = "NoSuchAlias";
    library.call(&host, arguments);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].starts_with("EDBEngineError: ")) << host.errors[0];
    closeForm();
  }
}

TEST_F(FormCreateTest, OnlyTheFirstLineCounts) {
  // The leading newline leaves the first line empty, so the connection string on the second line
  // is ignored and the call fails as an empty connection string does.
  writeIni("\n" + sqliteConnection(emptyDatabase()) + "\n");
  library.call(&host, arguments);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(host.errors[0].starts_with("EOleException: ")) << host.errors[0];
}

}  // namespace
}  // namespace korvel::testing
