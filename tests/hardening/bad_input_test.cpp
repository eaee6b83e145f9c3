// Bad input through the real libkorvel: each case gives its clear error
// through the channel the user sees (the message box of the entry, or the
// application's error report with the form still opening), never a crash,
// and a good run loses nothing of what it was given.
#include <chrono>
#include <fstream>
#include <functional>

#include "tests/hardening/hardening_host.h"

namespace korvel::testing {
namespace {

using BadInputTest = DemoDatabaseTest;

const std::string trap = " ошибка с сообщением : ";

enum class Channel { Message, ErrorReport, Preview };

struct BadInput {
  const char* name;
  std::function<void(BadInputTest&)> arrange;
  Channel channel;
  std::string expected;  // the start of the message or error; "" for a preview
};

std::string sqlServerAt(int port) {
  return "Provider=SQLOLEDB.1;Data Source=127.0.0.1," + std::to_string(port) +
         ";User ID=sa;Password=secret;Initial Catalog=Sklad;Connect Timeout=2";
}

void checkOutcome(BadInputTest& t, const BadInput& c) {
  switch (c.channel) {
    case Channel::Message:
      ASSERT_EQ(t.host.messages.size(), 1u);
      EXPECT_EQ(t.host.messages[0], c.expected);
      EXPECT_TRUE(t.host.errors.empty());
      EXPECT_EQ(t.form(), nullptr) << "no form after a conversion error";
      break;
    case Channel::ErrorReport:
      ASSERT_EQ(t.host.errors.size(), 1u);
      EXPECT_TRUE(t.host.errors[0].starts_with(c.expected)) << t.host.errors[0];
      EXPECT_TRUE(t.host.messages.empty());
      EXPECT_TRUE(t.host.previews.empty());
      EXPECT_NE(t.form(), nullptr) << "the form opens after a creation error";
      break;
    case Channel::Preview:
      t.onlyPreview();
      EXPECT_NE(t.form(), nullptr);
      break;
  }
}

void runTable(BadInputTest& t, const std::vector<BadInput>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.arguments = CallArguments();
    t.arguments.AliasName = t.alias;
    t.arguments.IdDoc = 101;
    std::filesystem::remove_all(t.folder / "MDBConnect.ini");  // a case may leave a folder there
    t.writeIni(t.sqliteConnection(t.database));
    t.host.errors.clear();
    t.host.messages.clear();
    t.host.previews.clear();
    c.arrange(t);
    t.library.call(&t.host, t.arguments);
    checkOutcome(t, c);
    t.closeForm();
    ASSERT_EQ(t.form(), nullptr);
  }
}

// Up to the connections: none of these reaches the preparation.
TEST_F(BadInputTest, CallOptionsAndConnections) {
  const LoginRefusingServer refusing;
  runTable(
      *this,
      {
          {"Copies empty", [](BadInputTest& t) { t.arguments.Copies = ""; }, Channel::Message,
           "EConvertError" + trap + "'' is not a valid integer value"},
          {"Copies 2x", [](BadInputTest& t) { t.arguments.Copies = "2x"; }, Channel::Message,
           "EConvertError" + trap + "'2x' is not a valid integer value"},
          {"Copies beyond 32 bits", [](BadInputTest& t) { t.arguments.Copies = "99999999999"; },
           Channel::Message, "EConvertError" + trap + "'99999999999' is not a valid integer value"},
          {"MDBConnect.ini missing",
           [](BadInputTest& t) { std::filesystem::remove(t.folder / "MDBConnect.ini"); },
           Channel::ErrorReport, "EInOutError: File not found"},
          {"MDBConnect.ini empty", [](BadInputTest& t) { t.writeIni(""); }, Channel::ErrorReport,
           "EOleException: "},
          // Reading as root ignores file permissions, so a folder in the file's
          // place stands for a file that cannot be read.
          {"MDBConnect.ini unreadable",
           [](BadInputTest& t) {
             std::filesystem::remove(t.folder / "MDBConnect.ini");
             std::filesystem::create_directory(t.folder / "MDBConnect.ini");
           },
           Channel::ErrorReport, "EInOutError: "},
          {"MDBConnect.ini binary",
           [](BadInputTest& t) { t.writeIni(std::string("\x00\x01\xFF\xFE\x80;=\x1B", 8)); },
           Channel::ErrorReport, "EOleException: "},
          {"MDBConnect.ini 1 MB long",
           [](BadInputTest& t) {
             t.writeIni("Provider=SQLite;Data Source=" + std::string(1 << 20, 'x') + ".db");
           },
           Channel::ErrorReport, "EInOutError: "},

          {"unknown alias", [](BadInputTest& t) { t.arguments.AliasName = "NoSuchAlias"; },
           Channel::ErrorReport, "EDBEngineError: "},
          {"server refuses the connection", [](BadInputTest& t) { t.writeIni(sqlServerAt(closedPort())); },
           Channel::ErrorReport, "EOleException: "},
          {"server refuses the login",
           [&refusing](BadInputTest& t) { t.writeIni(sqlServerAt(refusing.port())); }, Channel::ErrorReport,
           std::string("EOleException: [FreeTDS][SQL Server]") + LoginRefusingServer::message},
      });
}

// The conversion takes leading blanks, as the host's own number fields do.
TEST_F(BadInputTest, CopiesWithALeadingBlankPrintThatMany) {
  arguments.Copies = " 3";
  library.call(&host, arguments);
  EXPECT_EQ(printedCopies(onlyPreview().dump), 3);
}

TEST_F(BadInputTest, ServerThatNeverAnswersIsGivenUpOnWithAClearError) {
  SilentServer server;
  writeIni(sqlServerAt(server.port()));
  const auto start = std::chrono::steady_clock::now();
  library.call(&host, arguments);
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_TRUE(host.errors[0].starts_with("EOleException: ")) << host.errors[0];
  EXPECT_EQ(host.errors[0].find("secret"), std::string::npos) << "no password in messages";
  // The connection's own timeout ends the wait, not the test's patience.
  EXPECT_LT(waited, std::chrono::seconds(60));
  EXPECT_NE(form(), nullptr);
}

}  // namespace
}  // namespace korvel::testing
