// OLE DB connection string parsing and its mapping to ODBC.
#include <gtest/gtest.h>

#include "base/exception.h"
#include "db/connection_string.h"
#include "db/odbc_target.h"

namespace korvel::db {
namespace {

TEST(ConnectionString, ParsesKeysAndValues) {
  // Keys match without regard to case. Blanks around keys and values are trimmed, a double-quoted
  // value keeps its ';' and '=', and the empty pair at ";;" is skipped, leaving 6 items.
  const auto p = parseConnectionString(
      "Provider=SQLOLEDB.1; Data Source = srv01 ;Initial Catalog=Sklad;User ID=ivanov;Password=\"a;b=c\";"
      "Persist Security Info=False;;");
  EXPECT_EQ(p.get("provider"), "SQLOLEDB.1");
  EXPECT_EQ(p.get("DATA SOURCE"), "srv01");
  EXPECT_EQ(p.get("Initial Catalog"), "Sklad");
  EXPECT_EQ(p.get("user id"), "ivanov");
  EXPECT_EQ(p.get("Password"), "a;b=c");
  EXPECT_EQ(p.items().size(), 6u);
  EXPECT_FALSE(p.get("Server").has_value());
}

TEST(ConnectionString, QuotesAndRepeatedKeys) {
  // Inside single quotes '' stands for one quote, and inside double quotes "" for one double
  // quote. "a" replaces "A" because keys ignore case, and "C=" yields an empty value that is
  // present rather than absent.
  const auto p = parseConnectionString("A='it''s';B=\"say \"\"hi\"\"\" ; a=later;C=");
  EXPECT_EQ(p.get("A"), "later");  // a later key replaces an earlier one
  EXPECT_EQ(p.get("B"), "say \"hi\"");
  EXPECT_EQ(p.get("C"), "");
  EXPECT_TRUE(parseConnectionString("").items().empty());
  EXPECT_TRUE(parseConnectionString(" ; ;").items().empty());
}

TEST(ConnectionString, MalformedTextIsAClearError) {
  // In order: a key without '=', an empty key, an unclosed quote, text after a closing quote, and
  // a trailing word without '='.
  for (const char* text : {"Provider", "=x", "A=\"open", "A=\"x\" y;B=1", "A=1;secret"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseConnectionString(text), EOleException);
  }
  // The message must not echo the text it rejects, since that text can be a password.
  try {
    parseConnectionString("A=1;secretword");
  } catch (const EOleException& e) {
    EXPECT_EQ(std::string(e.what()).find("secretword"), std::string::npos);
  }
}

// Fixed driver names per kind keep the expected strings independent of the drivers installed on
// the machine.
std::string fakeDriver(DriverKind kind) {
  return kind == DriverKind::Sqlite ? "/lib/sqlite.so" : "{FreeTDS}";
}

// "/opt/host" is the host folder that relative SQLite paths are joined to; the provider argument
// applies when the string has no Provider key.
OdbcTarget target(const std::string& text, const std::string& provider = std::string(defaultProvider)) {
  return odbcTargetFor(parseConnectionString(text), provider, "/opt/host", fakeDriver);
}

TEST(OdbcTarget, SqlServerProvidersGoToTheSqlServerDriver) {
  const auto t = target(
      "Provider=SQLOLEDB.1;Data Source=db.local,1444;Initial Catalog=Sklad;User ID=u;Password=\"p;w\"");
  // For FreeTDS, "db.local,1444" is split into SERVER and PORT. The password containing ';' is
  // braced, and without Connect Timeout the login timeout is 15.
  EXPECT_EQ(t.connectionString,
            "DRIVER={FreeTDS};SERVER=db.local;PORT=1444;DATABASE=Sklad;UID=u;PWD={p;w};ClientCharset=UTF-8;"
            "TDS_Version=7.4;Encryption=request");
  EXPECT_EQ(t.loginTimeoutSeconds, 15);
  for (const char* provider : {"SQLOLEDB", "sqloledb.1", "MSOLEDBSQL", "SQLNCLI11"}) {
    SCOPED_TRACE(provider);
    // The SQL Server providers are matched without regard to case or version suffix, and "."
    // becomes localhost. rfind(prefix, 0) == 0 is a prefix test.
    EXPECT_EQ(target(std::string("Provider=") + provider + ";Data Source=.")
                  .connectionString.rfind("DRIVER={FreeTDS};SERVER=localhost;", 0),
              0u);
  }
  // Microsoft's drivers, where FreeTDS is not installed (Windows): the port
  // after the host, and none of FreeTDS's own keywords.
  for (const char* driver : {"{ODBC Driver 18 for SQL Server}", "{SQL Server}"}) {
    SCOPED_TRACE(driver);
    const auto microsoft = odbcTargetFor(
        parseConnectionString("Provider=SQLOLEDB.1;Data Source=db.local,1444;Initial Catalog=Sklad;User ID=u;"
                              "Password=\"p;w\""),
        defaultProvider, "/opt/host", [driver](DriverKind) { return std::string(driver); });
    EXPECT_EQ(
        microsoft.connectionString,
        std::string("DRIVER=") + driver + ";SERVER=db.local,1444;DATABASE=Sklad;UID=u;PWD={p;w};Encrypt=no");
  }
  EXPECT_EQ(
      odbcTargetFor(parseConnectionString("Data Source=db.local,1444"), defaultProvider, "/opt/host",
                    [](DriverKind) { return std::string("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so"); })
          .connectionString.rfind(
              "DRIVER=/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so;SERVER=db.local;PORT=1444;", 0),
      0u);
  // No Provider key: the connection's provider (SQL Server by default) applies.
  EXPECT_EQ(target("Data Source=s;Connect Timeout=5").loginTimeoutSeconds, 5);
  // "5s" is not a whole number, so it is an error rather than falling back to the default timeout.
  EXPECT_THROW(target("Data Source=s;Connect Timeout=5s"), EOleException);
}

// ODBC reads a login timeout of 0 as "wait for ever".
TEST(OdbcTarget, ConnectTimeoutIsAPositiveWholeNumberOfSeconds) {
  // Empty, zero, zero with a leading zero, blank, negative, fractional and out-of-range values are
  // each rejected, for both the SQL Server and the SQLite provider.
  for (const char* value : {"", "0", "00", " ", "-1", "1.5", "999999999999"}) {
    SCOPED_TRACE(value);
    for (const char* provider : {"SQLOLEDB.1", "SQLite"})
      EXPECT_THROW(target(std::string("Provider=") + provider + ";Data Source=s;Connect Timeout=" + value),
                   EOleException);
  }
  // "Connection Timeout" is accepted as well as "Connect Timeout".
  EXPECT_EQ(target("Data Source=s;Connection Timeout=1").loginTimeoutSeconds, 1);
}

TEST(OdbcTarget, SqliteFileRelativeToTheHostFolderOpensReadOnly) {
  // The relative Data Source is joined to the host folder. In the URI the blank becomes %20 and
  // mode=ro opens it read-only; an absolute path is kept as it is.
  const auto t = target("Provider=SQLite;Data Source=data/my base.db");
  EXPECT_EQ(t.databaseFile, "/opt/host/data/my base.db");
  EXPECT_EQ(t.connectionString,
            "DRIVER=/lib/sqlite.so;Database=file:/opt/host/data/my%20base.db?mode=ro;NoCreat=1;Timeout=7500");
  EXPECT_EQ(target("Provider=sqlite;Data Source=/srv/k.db").databaseFile, "/srv/k.db");
}

TEST(OdbcTarget, OdbcProviderUsesADataSourceOrAnOdbcString) {
  // For MSDASQL, Data Source becomes the DSN, and Extended Properties is passed on verbatim as the
  // ODBC string.
  EXPECT_EQ(target("Provider=MSDASQL;Data Source=Sklad;User ID=u;Password=p").connectionString,
            "DSN=Sklad;UID=u;PWD=p");
  EXPECT_EQ(target("Provider=MSDASQL.1;Extended Properties=\"DSN=Sklad;APP=x\"").connectionString,
            "DSN=Sklad;APP=x");
}

TEST(OdbcTarget, MissingKeysAndUnknownProvidersAreErrors) {
  // SQL Server and SQLite without Data Source, and MSDASQL with neither Data Source nor Extended
  // Properties, are errors. An unknown provider's name appears in its message.
  EXPECT_THROW(target("Provider=SQLOLEDB.1;Initial Catalog=x"), EOleException);
  EXPECT_THROW(target("Provider=SQLite"), EOleException);
  EXPECT_THROW(target("Provider=MSDASQL"), EOleException);
  try {
    target("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb");
    FAIL();
  } catch (const EOleException& e) {
    EXPECT_NE(std::string(e.what()).find("Microsoft.Jet.OLEDB.4.0"), std::string::npos);
  }
}

// A missing ';' glues the next pair into a value; no message shows it.
TEST(OdbcTarget, MessagesNeverShowAGluedPassword) {
  for (const char* text : {"Provider=SQLOLEDB.1 Password=secret123;Data Source=s",
                           "Provider=Foo Pwd=secret123", "Provider=MSDASQL.9 PASSWORD=secret123"}) {
    SCOPED_TRACE(text);
    try {
      target(text);
      ADD_FAILURE() << "no error";
    } catch (const EOleException& e) {
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
  }
}

TEST(OdbcTarget, ValuesAreBracedWhenNeeded) {
  // A value is braced when it contains ';', starts with a blank or starts with '{'. Inside braces
  // a '}' is doubled, so "x};y" becomes "{x}};y}", and braces in an otherwise plain value stay as
  // they are.
  EXPECT_EQ(odbcValue("plain=1"), "plain=1");
  EXPECT_EQ(odbcValue("a;b"), "{a;b}");
  EXPECT_EQ(odbcValue("x}y"), "x}y");
  EXPECT_EQ(odbcValue("a{b}"), "a{b}");
  EXPECT_EQ(odbcValue("{x"), "{{x}");
  EXPECT_EQ(odbcValue("x};y"), "{x}};y}");
  EXPECT_EQ(odbcValue(" lead"), "{ lead}");
  // '?', '#' and '%' in the path are percent-encoded so that they cannot end the path part of the
  // URI.
  EXPECT_EQ(sqliteReadOnlyUri("/a/b?#%.db"), "file:/a/b%3F%23%25.db?mode=ro");
}

}  // namespace
}  // namespace korvel::db
