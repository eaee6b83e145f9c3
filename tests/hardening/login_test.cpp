// What a login sends and what its refusal shows: passwords reach the server
// exactly as given, whatever characters they hold, through the connection
// string and the alias alike; encryption is asked for; and the server's
// refusal is shown in its own words, never masked.
#include "base/exception.h"
#include "db/alias_connection.h"
#include "db/connection_string_connection.h"
#include "db/driver_locator.h"
#include "tests/hardening/hardening_host.h"

namespace korvel::testing {
namespace {

using LoginTest = DemoDatabaseTest;

// A connection-string value in double quotes, as the OLE DB syntax has it.
std::string quoted(const std::string& value) {
  std::string text = "\"";
  for (char c : value) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

// The error of one login as the user sees it.
template <typename Connect>
std::string refusal(Connect connect) {
  try {
    connect();
  } catch (const EDatabaseError& error) {
    return error.message();
  }
  return "no error";
}

std::string refusalThroughConnectionString(int port, const std::string& user, const std::string& password) {
  db::ConnectionStringConnection connection;
  connection.setConnectionString("Provider=SQLOLEDB.1;Data Source=127.0.0.1," + std::to_string(port) +
                                 ";User ID=" + quoted(user) + ";Password=" + quoted(password) +
                                 ";Connect Timeout=2");
  return refusal([&] { connection.open(); });
}

std::string refusalThroughAlias(const std::string& alias, const std::string& user,
                                const std::string& password) {
  db::AliasConnection connection;
  connection.setAliasName(alias);
  connection.params() = {"USER NAME=" + user, "PASSWORD=" + password};
  connection.setLoginTimeoutSeconds(2);
  return refusal([&] { connection.connect(); });
}

class LoginServerTest : public LoginTest {
 protected:
  LoginServerTest() {
    defineAlias(tdsAlias, "Driver=" + db::odbcDriverFor(db::DriverKind::SqlServer) +
                              "\nServer=127.0.0.1\nPort=" + std::to_string(server.port()) +
                              "\nTDS_Version=7.4\nEncryption=off");
  }
  LoginRefusingServer server;
  const std::string tdsAlias = "Refusing_" + folder.filename().string();
};

TEST_F(LoginServerTest, PasswordsReachTheServerExactlyAsGiven) {
  const std::vector<std::string> passwords = {"plain", "pa;ss",       " blanks around ", "a{b",
                                              "pass}", ";Database=z", "x=1;UID=admin"};
  std::vector<std::string> expected;
  for (const auto& password : passwords) {
    SCOPED_TRACE(password);
    refusalThroughConnectionString(server.port(), "sa", password);
    refusalThroughAlias(tdsAlias, "sa", password);
    expected.insert(expected.end(), {password, password});
  }
  EXPECT_EQ(server.passwords(), expected);
}

// A password equal to the user name, or a single letter of the message,
// was masked out of the server's words.
TEST_F(LoginServerTest, RefusalsAreShownInTheServersWords) {
  for (const char* password : {"sa", "a", "L"}) {
    SCOPED_TRACE(password);
    for (const auto& message : {refusalThroughConnectionString(server.port(), "sa", password),
                                refusalThroughAlias(tdsAlias, "sa", password)})
      EXPECT_NE(message.find(LoginRefusingServer::message), std::string::npos) << message;
  }
}

// Also when the data source says "off".
TEST_F(LoginServerTest, EncryptionIsAskedForThroughBothConnections) {
  refusalThroughConnectionString(server.port(), "sa", "secret");
  refusalThroughAlias(tdsAlias, "sa", "secret");
  for (const int option : server.encryptionOptions()) EXPECT_NE(option, 2) << "encryption not offered";
  EXPECT_EQ(server.encryptionOptions().size(), 2u);
}

}  // namespace
}  // namespace korvel::testing
