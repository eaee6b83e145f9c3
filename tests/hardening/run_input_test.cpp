// Faults of the document's data and odd option texts through the real
// libkorvel's preparation: a broken database gives the data layer's clear
// error and the form still opens; odd texts print exactly as given.
#include <functional>

#include "tests/hardening/hardening_host.h"

namespace korvel::testing {
namespace {

using RunInputTest = DemoDatabaseTest;

// Builds one UPDATE that sets every column of the table except the key to NULL, and leaves the
// WHERE clause to the caller. For columns IdDoc, A and B with key IdDoc it yields "UPDATE t SET A
// = NULL, B = NULL". The key is compared by exact spelling, which is why the callers pass IdDoc
// and idDoc for their two tables.
std::string joinedColumnsToNull(const std::filesystem::path& database, const std::string& table,
                                const std::string& key) {
  std::string assignments;
  // The separator is added only once assignments holds something, so the list never starts with a
  // comma.
  for (const auto& column : columnsOf(database, table))
    if (column != key) assignments += (assignments.empty() ? "" : ", ") + column + " = NULL";
  return "UPDATE " + table + " SET " + assignments;
}

// Without spaces and line breaks, which wrapping may add or take.
std::string squeezed(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r') out += c;
  return out;
}

// True when the squeezed wanted text is a substring of one printed text squeezed the same way. A
// text split across two printed items is not found, and an empty wanted text matches as soon as
// texts holds anything.
bool printedSomewhere(const std::vector<std::string>& texts, std::string_view wanted) {
  const std::string needle = squeezed(wanted);
  for (const auto& text : texts)
    if (squeezed(text).find(needle) != std::string::npos) return true;
  return false;
}

// One broken-database case: arrange damages the fresh copy, and the single reported error must
// begin with expectedStart and contain expectedPart.
struct DataFault {
  const char* name;
  std::function<void(RunInputTest&)> arrange;
  std::string expectedStart;
  // An empty expectedPart always passes, since finding an empty string returns 0.
  std::string expectedPart;  // also somewhere in the message
};

TEST_F(RunInputTest, BrokenDatabasesGiveTheDataLayersErrorAndTheFormStillOpens) {
  // Cases whose expectedStart is only "E" accept any exception class and check only that the
  // message names the missing table or column.
  const std::vector<DataFault> faults = {
      {"header view missing", [](RunInputTest& t) { execSql(t.database, "DROP VIEW PrintCaption"); },
       "EOleException: ", "PrintCaption"},
      {"header column missing",
       [](RunInputTest& t) { editView(t.database, "PrintCaption", "d.NameGrOper,", ""); },
       "EDatabaseError: PrCapQuery: Field 'NameGrOper' not found", ""},
      {"header column of the wrong type",
       [](RunInputTest& t) { editView(t.database, "PrintCaption", "d.Itogo,", "'много' AS Itogo,"); },
       "EDatabaseError: PrCapQuery: Type mismatch for field 'Itogo'", ""},
      // SQLite keeps a text in a numeric column; read as a number it was 0.
      {"header number stored as text",
       [](RunInputTest& t) { execSql(t.database, "UPDATE tbDocPrint SET Itogo = 'много'"); },
       "EOleException: Поле Itogo: значение «много» не является числом", ""},
      {"header number with a decimal comma",
       [](RunInputTest& t) { execSql(t.database, "UPDATE tbDocPrint SET ItogoMas = '1,5'"); },
       "EOleException: Поле ItogoMas: значение «1,5» не является числом", ""},
      {"line number stored as text",
       [](RunInputTest& t) { execSql(t.database, "UPDATE PrintString SET CenO = 'дорого'"); },
       "EDBEngineError: Поле CenO: значение «дорого» не является числом", ""},
      {"lines table missing", [](RunInputTest& t) { execSql(t.database, "DROP TABLE PrintString"); }, "E",
       "PrintString"},
      {"lines column missing",
       [](RunInputTest& t) { execSql(t.database, "ALTER TABLE PrintString DROP COLUMN Sertif2"); }, "E",
       "Sertif2"},
  };
  // The untouched database is kept once so that each case starts from it; without restoring it
  // before each case, the faults would pile up.
  const auto pristine = folder / "pristine.db";
  std::filesystem::copy_file(database, pristine);
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    std::filesystem::copy_file(pristine, database, std::filesystem::copy_options::overwrite_existing);
    // Errors are cleared per case so the count of one belongs to this case alone. Previews are not
    // cleared, so the emptiness check holds across all cases so far.
    host.errors.clear();
    fault.arrange(*this);
    library.call(&host, arguments);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_TRUE(host.errors[0].starts_with(fault.expectedStart)) << host.errors[0];
    EXPECT_NE(host.errors[0].find(fault.expectedPart), std::string::npos) << host.errors[0];
    EXPECT_TRUE(host.previews.empty());
    // The form must exist despite the error, and it is closed before the next case calls again.
    EXPECT_NE(form(), nullptr);
    closeForm();
  }
}

TEST_F(RunInputTest, UnknownDocumentPrintsEmptyBoxes) {
  // A document id with no rows in the demo data: a preview must still be made, and it must print
  // nothing of the document the tests normally use.
  arguments.IdDoc = 999999;
  library.call(&host, arguments);
  const auto texts = printedTexts(onlyPreview().dump);
  EXPECT_FALSE(printedSomewhere(texts, "Ясюкевич")) << "nothing of another document";
}

TEST_F(RunInputTest, HeaderFieldsAllNullPrintEmptyBoxes) {
  // Only document 101 is blanked, in both header sources; the key columns keep their values so the
  // rows still belong to the document.
  execSql(database, joinedColumnsToNull(database, "tbDocPrint", "IdDoc") + " WHERE IdDoc = 101");
  execSql(database, joinedColumnsToNull(database, "DocCaption", "idDoc") + " WHERE idDoc = 101");
  library.call(&host, arguments);
  // At least one page means the waybill still lays out with every header field empty.
  EXPECT_GT(onlyPreview().pages, 0);
}

TEST_F(RunInputTest, OptionTextsPrintExactlyAsGiven) {
  // Each case puts the same text into both Prim and Agreement.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"quotes", "ООО \"Ромашка\" и O'Brien '' \"\""},
      {"brackets", "[1+1] [<Page>] [frxDatasetPrCap.\"NumDoc\"] [ ] ]["},
      {"10,000 characters", std::string(5000, 'A') + std::string(2500, 'Z') +
                                [] {
                                  // Builds the last 2500 characters. Each Я is two bytes in UTF-8,
                                  // so the text has 5000 + 2500 + 2500 = 10,000 characters but
                                  // 12,500 bytes.
                                  std::string cyrillic;
                                  for (int i = 0; i < 2500; ++i) cyrillic += "Я";
                                  return cyrillic;
                                }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared each case so onlyPreview sees just the preview of this case.
    host.previews.clear();
    arguments.Prim = c.text;
    arguments.Agreement = c.text;
    callAndClose();
    const auto texts = printedTexts(onlyPreview().dump);
    // Squeezing tolerates the wrapping a long text gets, but the whole text must still appear
    // within one printed item.
    EXPECT_TRUE(printedSomewhere(texts, c.text)) << "the note is printed whole";
  }
}

TEST_F(RunInputTest, InvalidUtf8OptionTextsPrintWithoutCrashing) {
  // FF and FE never occur in UTF-8, and a trailing C3 or D0 lead byte has no continuation, so both
  // texts are invalid. Only the valid word after the bad bytes is required to print.
  arguments.Prim = "до \xFF\xFE после \xC3";
  arguments.Agreement = "\xD0";
  library.call(&host, arguments);
  const auto texts = printedTexts(onlyPreview().dump);
  EXPECT_TRUE(printedSomewhere(texts, "после"));
}

TEST_F(RunInputTest, MassTextThatIsNotANumberGivesTheConversionError) {
  // A mass option that is no number must fail with the conversion error before any preview, and
  // the form stays open.
  arguments.VesTr = "много";
  library.call(&host, arguments);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "EConvertError: 'много' is not a valid floating point value");
  EXPECT_TRUE(host.previews.empty());
  EXPECT_NE(form(), nullptr);
}

// The sound reactions where the data cannot be printed: a clear error of
// the report or of a conversion, or a waybill; never a crash.
void expectPreviewOrClearError(const RecordingApplication& host) {
  // Neither outcome may show the user a message.
  EXPECT_TRUE(host.messages.empty());
  // With no error, exactly one preview is the sound result.
  if (host.errors.empty()) {
    EXPECT_EQ(host.previews.size(), 1u);
    return;
  }
  ASSERT_EQ(host.errors.size(), 1u);
  // With an error, there must be exactly one, and it must be a report error or a conversion error.
  EXPECT_TRUE(host.errors[0].starts_with("EReportError: ") || host.errors[0].starts_with("EConvertError: "))
      << host.errors[0];
}

TEST_F(RunInputTest, PortionCountZeroGivesAClearErrorOrAWaybill) {
  // Document 106's lines get a zero portion count beside a portion price of 1.5. Either outcome
  // that expectPreviewOrClearError accepts passes.
  execSql(database, "UPDATE PrintString SET KolPor = 0, CenPor = 1.5, PrRazl = '*' WHERE IdDoc = 106");
  arguments.IdDoc = 106;
  library.call(&host, arguments);
  expectPreviewOrClearError(host);
}

TEST_F(RunInputTest, AmountsAtTheLimitsOfTheWords) {
  const struct {
    const char* name;
    std::string update;
    const char* printed;  // a word the waybill must hold, or null for any sound reaction
  } cases[] = {
      {"largest money value", "Itogo = 922337203685, SumNDS = 922337203685, ItogoOO = 922337203685",
       "миллиард"},
      {"beyond money", "Itogo = 1e300, SumNDS = 1e300, ItogoOO = 1e300", nullptr},
      {"negative", "Itogo = -5, SumNDS = -5, ItogoOO = -5", nullptr},
      {"mass beyond whole numbers", "ItogoMas = 3e9", nullptr},
  };
  // As in the data-fault test, each case restores the untouched copy so only its own update
  // applies.
  const auto pristine = folder / "pristine.db";
  std::filesystem::copy_file(database, pristine);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::copy_file(pristine, database, std::filesystem::copy_options::overwrite_existing);
    // Each update touches only document 101.
    execSql(database, "UPDATE tbDocPrint SET " + c.update + " WHERE IdDoc = 101");
    host.errors.clear();
    host.previews.clear();
    callAndClose();
    // With a word given, the one preview must exist and contain it; with null, either sound
    // reaction passes.
    if (c.printed)
      EXPECT_TRUE(printedSomewhere(printedTexts(onlyPreview().dump), c.printed));
    else
      expectPreviewOrClearError(host);
  }
}

}  // namespace
}  // namespace korvel::testing
