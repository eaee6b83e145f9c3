// Script handlers: order of before- and after-print handlers, what they see,
// fresh state per pass, and texts restored after every printing.
#include <gtest/gtest.h>

#include "base/number_text.h"
#include "test_support.h"
#include "tests/support/memory_dataset.h"

namespace korvel::engine {
namespace {

using ::korvel::testing::MemoryDataset;
using testing::itemsNamed;

// The script's own state. lines counts the rows CostBefore has seen, and pageTotal sums the Vat
// values for the page footer.
struct State {
  int lines = 0;
  double pageTotal = 0;
};
// A global log so the handlers can write to it; SetUp clears it before each test.
std::vector<std::string> logged;  // what the handlers saw, in order
using Script = HandlerTableScript<State>;

// A master-data band over ds with a mix of before- and after-print handlers, and a page footer
// whose Total prints the sum that the band's handlers build up.
const char* const kBands = R"(
  <band name="MD" kind="masterData" height="10" dataset="ds">
    <text name="Cost" onBeforePrint="CostBefore"><l>[ds."Q"]</l></text>
    <text name="Vat" onAfterPrint="VatAfter"><l>[ds."Q" * 2]</l></text>
    <text name="WithVat" onBeforePrint="WithVatBefore" onAfterPrint="WithVatAfter"><l>stored</l></text>
    <text name="Raw" onBeforePrint="RawBefore"/>
  </band>
  <band name="PF" kind="pageFooter" height="10">
    <text name="Total" onBeforePrint="TotalBefore" onAfterPrint="TotalAfter"/>
  </band>
)";

// Maps each handler name to a lambda that receives the script's State and the context. CostBefore
// writes to "cost" in lower case, which works because object lookup ignores case. WithVatBefore
// turns the Vat value into a number: 2 + 0.5 prints as 2,5.
const Script::Table& table() {
  static const Script::Table handlers = {
      {"CostBefore",
       [](State& s, ScriptContext& c) {
         ++s.lines;
         c.setText("cost", "line " + std::to_string(s.lines) + " [x]");
       }},
      {"VatAfter", [](State&, ScriptContext& c) { logged.push_back("VatAfter " + c.text("Vat")); }},
      {"WithVatBefore",
       [](State&, ScriptContext& c) {
         // Objects earlier in the band are already evaluated.
         logged.push_back("WithVatBefore " + c.text("Cost") + " / " + c.text("WithVat"));
         c.setText("WithVat", c.value("vat").toNumber() + 0.5);
       }},
      {"WithVatAfter",
       [](State& s, ScriptContext& c) {
         // Adds each row's Vat, 2 and then 4, so TotalBefore prints 6; TotalAfter resets the sum
         // for the next page.
         s.pageTotal += c.value("Vat").toNumber();
         logged.push_back("WithVatAfter");
       }},
      {"RawBefore",
       [](State&, ScriptContext& c) {
         // Row 1 has a null N, giving "null |var", and row 2 gives "set n|var"; the variable V is
         // evaluated from its expression '\''var'\''.
         c.setText("Raw", std::string(c.fieldIsNull("ds", "N") ? "null" : "set") + " " +
                              c.field("ds", "N").asText() + "|" + c.variable("V").asText());
       }},
      {"TotalBefore", [](State& s, ScriptContext& c) { c.setText("Total", s.pageTotal); }},
      {"TotalAfter", [](State& s, ScriptContext&) { s.pageTotal = 0; }},
  };
  return handlers;
}

class Handlers : public ::testing::Test {
 protected:
  void SetUp() override {
    setDecimalSeparator(',');
    logged.clear();
    report.bindDataset("ds", &data);
    report.setVariable("V", Value::text("'var'"));
    // The factory is called for each pass to make a new script with a fresh State. Each script it
    // makes is recorded in scripts, so tests can count how many passes ran.
    report.setScript([this] {
      auto script = std::make_unique<Script>(table());
      scripts.push_back(script.get());
      return script;
    });
  }

  // doublePass="true" makes every preparation run two passes, each with its own script.
  Report report = testing::reportWithBands(kBands, "doublePass=\"true\"");
  MemoryDataset data{{{"Q", ValueType::Integer}, {"N", ValueType::Text}},
                     {{Value::integer(1), Value()}, {Value::integer(2), Value::text("n")}}};
  std::vector<Script*> scripts;
  void TearDown() override { useLocaleDecimalSeparator(); }
};

std::vector<std::string> texts(const PreparedReport& report, const std::string& name) {
  std::vector<std::string> found;
  for (const PreparedItem& item : itemsNamed(report, name)) found.push_back(item.text);
  return found;
}

TEST_F(Handlers, RunInBandOrderAndSeeEarlierObjects) {
  PreparedReport prepared = report.prepare();
  EXPECT_EQ(texts(prepared, "Cost"), (std::vector<std::string>{"line 1 [x]", "line 2 [x]"}))
      << "a fresh script state for the second pass; handler texts print as given";
  EXPECT_EQ(texts(prepared, "Vat"), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(texts(prepared, "WithVat"), (std::vector<std::string>{"2,5", "4,5"}));
  EXPECT_EQ(texts(prepared, "Raw"), (std::vector<std::string>{"null |var", "set n|var"}));
  EXPECT_EQ(texts(prepared, "Total"), std::vector<std::string>{"6"});
}

TEST_F(Handlers, AfterPrintHandlersFollowTheBandAndTextsComeBack) {
  // Here there is a single pass, so one script. Because Vat was evaluated beforehand, its text is
  // fixed to "2", so VatAfter logs 2 on both rows. WithVatBefore sees Cost already evaluated, and
  // it sees its own designed text "stored" because its handler has not yet changed it.
  report.options.doublePass = false;
  TextObject& cost = report.findText("Cost");
  report.evaluate(report.findText("Vat"));
  report.prepare();
  EXPECT_EQ(logged,
            (std::vector<std::string>{"WithVatBefore line 1 [x] / stored", "VatAfter 2", "WithVatAfter",
                                      "WithVatBefore line 2 [x] / stored", "VatAfter 2", "WithVatAfter"}));
  EXPECT_EQ(scripts.size(), 1u);
  EXPECT_EQ(cost.text(), "[ds.\"Q\"]");
  EXPECT_FALSE(cost.literal);
  EXPECT_EQ(report.findText("WithVat").text(), "stored");
  EXPECT_EQ(report.findText("Raw").text(), "");
  EXPECT_FALSE(report.findText("Vat").value) << "no object keeps a value";
  EXPECT_EQ(report.findText("Vat").text(), "2") << "the text fixed by the evaluation stays";
  EXPECT_EQ(report.findVariable("V")->value, Value::text("'var'"));
}

TEST_F(Handlers, FailuresStopThePreparationAndLeaveTheTemplateAsItWas) {
  // The handler changes Cost and then reads an object that does not exist, so the preparation
  // throws. Cost must come back to its template text even though the handler changed it.
  report.setScript([] {
    static const Script::Table failing = {{"CostBefore", [](State&, ScriptContext& c) {
                                             c.setText("Cost", "changed");
                                             c.text("nothing");
                                           }}};
    return std::make_unique<Script>(failing);
  });
  EXPECT_THROW(report.prepare(), EReportError);
  EXPECT_EQ(report.findText("Cost").text(), "[ds.\"Q\"]");

  // With an empty script factory, a preparation that reaches a handler fails with a message naming
  // the object and the handler.
  report.setScript({});
  try {
    report.prepare();
    FAIL();
  } catch (const EReportError& e) {
    EXPECT_STREQ(e.what(), "Cost: в отчёте нет скрипта для обработчика «CostBefore»");
  }
}

TEST_F(Handlers, ATrialRunsAsAPreparationDoesAndLeavesNoTrace) {
  report.prepare();
  const std::vector<std::string> handlersOfAPreparation = logged;
  logged.clear();
  // The trial must log the same handler calls, in the same order, as the preparation did. Four
  // scripts means two per run: one for each of the two passes in both the preparation and the
  // trial.
  report.trialPrepare();
  EXPECT_EQ(logged, handlersOfAPreparation) << "both passes, every handler";
  EXPECT_EQ(scripts.size(), 4u);
  EXPECT_EQ(report.findText("Cost").text(), "[ds.\"Q\"]");
  // A later preparation still prints 6, so the trial left no total behind.
  EXPECT_EQ(texts(report.prepare(), "Total"), std::vector<std::string>{"6"});

  report.setScript({});
  EXPECT_THROW(report.trialPrepare(), EReportError);
}

}  // namespace
}  // namespace korvel::engine
