// Query over the SQLite demo database: parameters, result reading, fixed
// field lists and their errors, field access.
#include <gtest/gtest.h>

#include "base/exception.h"
#include "base/number_text.h"
#include "db/connection_string_connection.h"
#include "db/query.h"
#include "odbc_test_sources.h"

namespace korvel::db {
namespace {

// Each test gets a connection opened on the demo database by full path. query() builds a Query
// named "TestQuery" on it, and that name is the prefix of every database error message the tests
// compare.
class Queries : public ::testing::Test {
 protected:
  void SetUp() override {
    test::odbcTestFolder();
    connection_.setConnectionString("Provider=SQLite;Data Source=" + std::string(KORVEL_DEMO_DB));
    connection_.open();
  }

  Query query(std::vector<std::string> sql) {
    Query q("TestQuery", &connection_);
    q.setSql(std::move(sql));
    return q;
  }

  // Returns the message of an EDatabaseError thrown by the action; other exception types pass
  // through. If nothing is thrown, it records a non-fatal failure and returns an empty string,
  // which no expected message equals.
  template <typename Action>
  static std::string databaseError(Action action) {
    try {
      action();
    } catch (const EDatabaseError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no database error";
    return "";
  }

  ConnectionStringConnection connection_;
};

TEST_F(Queries, LinesAreJoinedAndTheWholeResultIsRead) {
  auto q = query({"SELECT idObl, nameObl", "FROM tbObl", "ORDER BY idObl"});
  // Lines are joined with CR LF between them and nothing after the last one.
  EXPECT_EQ(q.sqlText(), "SELECT idObl, nameObl\r\nFROM tbObl\r\nORDER BY idObl");
  q.open();
  EXPECT_EQ(q.recordCount(), 6);
  EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"idObl", "nameObl"}));
  std::vector<std::string> names;
  // Field lookup ignores case, so "NAMEOBL" finds the nameObl column; first(), eof() and next()
  // walk the whole fetched result.
  for (q.first(); !q.eof(); q.next()) names.push_back(q.asText("NAMEOBL"));
  EXPECT_EQ(names.front(), "Минская");
  EXPECT_EQ(names.size(), 6u);
  // After the loop has reached the end, first() puts the cursor back on the first record.
  q.first();
  EXPECT_EQ(q.value("idobl"), Value::integer(1));
}

TEST_F(Queries, ParametersAreBoundByNameWithoutRegardToCase) {
  // :doc, :Gr and :GR name parameters regardless of case, so :Gr and :GR share the value set as
  // "gr"; the quoted ':doc' on the second line is literal text and is not bound.
  auto q = query({"SELECT count(*) AS n FROM PrintString WHERE IdDoc = :doc AND (KodGr = :Gr OR :GR = 0)",
                  "AND NameVidTov <> ':doc'"});
  // Only doc gets a declared type, so the text "106" is converted to an integer when set, and
  // "10x" fails with EConvertError at setParam() rather than at open().
  q.setParamDefs({{"Doc", FieldType::Integer}});
  q.setParam("DOC", Value::text("106"));  // converted to the stored type
  q.setParam("gr", Value::integer(99));
  q.open();
  EXPECT_EQ(q.asNumber("n"), 5);
  // Opening again runs the statement with the parameter values as they are now; only gr changed.
  q.setParam("gr", Value::integer(0));
  q.open();
  EXPECT_EQ(q.asNumber("n"), 18);
  EXPECT_THROW(q.setParam("doc", Value::text("10x")), EConvertError);
}

TEST_F(Queries, ParameterValuesAreNeverPastedIntoTheText) {
  auto q = query({"SELECT count(*) AS n FROM tbObl WHERE nameObl = :name"});
  // The value is bound rather than pasted into the SQL, so its quotes are just part of one
  // compared text, which matches no stored name.
  q.setParam("name", Value::text("x' OR '1'='1"));
  q.open();
  EXPECT_EQ(q.asNumber("n"), 0);
}

TEST_F(Queries, MissingParameterValueIsAnError) {
  auto q = query({"SELECT * FROM tbObl WHERE idObl = :id"});
  EXPECT_EQ(databaseError([&] { q.open(); }), "TestQuery: No value for parameter 'id'");
}

TEST_F(Queries, LongTextsAreReadWhole) {
  auto q = query({"SELECT replace(hex(zeroblob(6000)), '00', 'ж') AS t"});
  q.open();
  EXPECT_EQ(q.asText("t").size(), 12000u);  // 6000 two-byte letters, across read chunks
  // The last two bytes form one whole letter, so the chunked read neither split nor dropped bytes
  // at its boundaries.
  EXPECT_EQ(q.asText("t").substr(11998), "ж");
}

TEST_F(Queries, RepeatedColumnNamesGetASuffix) {
  // Names clash without regard to case: the second a becomes A_1 and the third a_2, and the column
  // asked for as a_1 then clashes with A_1 and becomes a_1_1.
  auto q = query({"SELECT 1 AS a, 2 AS A, 3 AS a, 4 AS a_1"});
  q.open();
  EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"a", "A_1", "a_2", "a_1_1"}));
  EXPECT_EQ(q.asNumber("a_2"), 3);
}

TEST_F(Queries, NullsReadAsEmptyTextOrZero) {
  // A NULL literal sits beside two columns that are NULL in this record; each is reported null,
  // reads as "" and reads as 0.
  auto q = query({"SELECT NULL AS t, idPlat, Dogovor FROM tbPredpr WHERE idPredpr = 1"});
  q.open();
  for (const char* field : {"t", "idPlat", "Dogovor"}) {
    EXPECT_TRUE(q.isNull(field));
    EXPECT_EQ(q.asText(field), "");
    EXPECT_EQ(q.asNumber(field), 0);
  }
  // The statement returns one record, so a single next() reaches eof.
  q.next();
  EXPECT_TRUE(q.eof());
  EXPECT_TRUE(q.value("Dogovor").isNull());  // no current record
}

TEST_F(Queries, NumbersAsTextUseTheDecimalSeparator) {
  auto q = query({"SELECT CenO, DateDoc FROM PrintString, tbDocPrint d",
                  "WHERE PrintString.IdDoc = 101 AND d.IdDoc = 101"});
  q.open();
  // The separator setting is global. useLocaleDecimalSeparator() restores it right after, and it
  // runs even if the check before it fails, because EXPECT does not stop the test.
  setDecimalSeparator(',');
  EXPECT_EQ(q.asText("CenO"), "1,85");
  useLocaleDecimalSeparator();
  // asNumber() is not affected by the separator used for text.
  EXPECT_DOUBLE_EQ(q.asNumber("CenO"), 1.85);
  EXPECT_EQ(q.asText("DateDoc"), "02.03.2026");
  EXPECT_EQ(q.asNumber("DateDoc"), 46083);  // days since 30.12.1899
  EXPECT_EQ(q.fieldType("DateDoc"), FieldType::DateTime);
}

TEST_F(Queries, FixedFieldListExposesExactlyItsFields) {
  auto q = query(
      {"SELECT idPredpr, NamePredpr, UNN, IFNULL(idPlat, 0) AS plat FROM tbPredpr WHERE idPredpr = 10"});
  // The fixed list decides the fields and their order, not the SELECT: UNN is fetched but hidden,
  // and each declared type must fit the column's actual type.
  q.setFieldDefs(
      {{"NamePredpr", FieldType::String, 150}, {"idPredpr", FieldType::Smallint}, {"plat", FieldType::Word}});
  q.open();
  EXPECT_EQ(q.fieldNames(), (std::vector<std::string>{"NamePredpr", "idPredpr", "plat"}));
  EXPECT_FALSE(q.hasField("UNN"));
  // IFNULL turns a missing idPlat into 0; this record's value is 11, read through the declared
  // Word field.
  EXPECT_EQ(q.value("plat"), Value::integer(11));
  EXPECT_EQ(databaseError([&] { q.value("UNN"); }), "TestQuery: Field 'UNN' not found");
}

TEST_F(Queries, FieldsAreFoundInAnyCaseAndTheFirstOfNamesakesCounts) {
  // NAMEPREDPR differs from NamePredpr only in case, and lookups return the first of the two.
  auto q = query({"SELECT idPredpr, NamePredpr, 'second' AS NAMEPREDPR FROM tbPredpr WHERE idPredpr = 10"});
  q.open();
  EXPECT_TRUE(q.hasField("IDPREDPR"));
  EXPECT_EQ(q.value("idpredpr"), Value::integer(10));
  EXPECT_EQ(q.asText("namePREDPR"), q.asText("NamePredpr"));
  EXPECT_NE(q.asText("NAMEPREDPR"), "second");
  EXPECT_FALSE(q.hasField("idPredp"));
  // After close() and new SQL, the field list is rebuilt from the new result only.
  q.close();
  q.setSql({"SELECT UNN FROM tbPredpr WHERE idPredpr = 10"});
  q.open();
  EXPECT_FALSE(q.hasField("idPredpr")) << "the fields of the query as it is now";
  EXPECT_TRUE(q.hasField("unn"));
}

TEST_F(Queries, FieldListErrors) {
  struct Case {
    FieldDef field;
    std::string message;
  };
  // Each message gives the declared type first and the actual type second; the IFNULL column is
  // reported as String.
  const Case cases[] = {
      {{"Nope", FieldType::String, 10}, "TestQuery: Field 'Nope' not found"},
      {{"NamePredpr", FieldType::Integer},
       "TestQuery: Type mismatch for field 'NamePredpr', expecting: Integer actual: String"},
      {{"idPredpr", FieldType::DateTime},
       "TestQuery: Type mismatch for field 'idPredpr', expecting: DateTime actual: Smallint"},
      {{"shortName", FieldType::Float},
       "TestQuery: Type mismatch for field 'shortName', expecting: Float actual: String"},
  };
  for (const auto& c : cases) {
    auto q = query({"SELECT idPredpr, NamePredpr, IFNULL(NamePredprShort, '') AS shortName FROM tbPredpr"});
    q.setFieldDefs({c.field});
    EXPECT_EQ(databaseError([&] { q.open(); }), c.message);
    // A failed open leaves the query inactive.
    EXPECT_FALSE(q.active());
  }
}

TEST_F(Queries, ClosedQueryAndDriverErrors) {
  auto q = query({"SELECT * FROM NoSuchTable"});
  // The query has never been opened, so even eof() fails.
  EXPECT_EQ(databaseError([&] { q.eof(); }), "TestQuery: Cannot perform this operation on a closed dataset");
  try {
    // The driver's error for the unknown table arrives as EOleException, carrying SQLite's own
    // text.
    q.open();
    FAIL();
  } catch (const EOleException& e) {
    EXPECT_NE(std::string(e.what()).find("no such table: NoSuchTable"), std::string::npos) << e.what();
  }
  Query unconnected("Lonely");
  // A Query built without a connection fails to open with EDatabaseError.
  EXPECT_THROW(unconnected.open(), EDatabaseError);
}

}  // namespace
}  // namespace korvel::db
