// What a preparation reads once and keeps: fields of the current records,
// objects found by name, text measurements by text, font and width. What is
// kept must never stand in for something else.
#include <gtest/gtest.h>

#include <map>

#include "base/ascii.h"
#include "engine/text_metrics.h"
#include "test_support.h"
#include "tests/support/memory_dataset.h"

namespace korvel::engine {
namespace {

using ::korvel::testing::MemoryDataset;
using testing::itemsNamed;

// Counts how often each field is read from the dataset itself.
class CountingDataset : public MemoryDataset {
 public:
  using MemoryDataset::MemoryDataset;
  // Every call is tallied under the name exactly as spelt before the stored value is returned. The
  // tally does not fold case, so the checks below add up the "Q" and "q" counts, and the "N" and
  // "n" counts.
  Value field(std::string_view name) const override {
    ++reads[std::string(name)];
    return MemoryDataset::field(name);
  }
  // Mutable because field() is const. It is keyed by the spelling passed in, so "N" and "n" are
  // counted apart.
  mutable std::map<std::string, int> reads;
};

// Gathers the text of each prepared item carrying the given object name, in the order itemsNamed
// yields them. For a masterData band that is one entry per record.
std::vector<std::string> texts(const PreparedReport& report, const std::string& name) {
  std::vector<std::string> found;
  for (const PreparedItem& item : itemsNamed(report, name)) found.push_back(item.text);
  return found;
}

// Carries no state: the handlers write into the file-level seen vector instead.
struct Seen {};
using Script = HandlerTableScript<Seen>;
// It is a global so that the captureless lambdas in the table can reach it; each test clears it
// before preparing.
std::vector<std::string> seen;  // what the handlers saw, in order

// The table is built once as a function-local static, so every Script the factory makes shares the
// same handlers.
const Script::Table& recordHandlers() {
  static const Script::Table table = {
      {"Before",
       [](Seen&, ScriptContext& c) {
         // Reads the same fields through mixed spellings of the dataset and field names ("DS"/"q",
         // "ds"/"N", "ds"/"n"). The " #" tail is the current record number, or 0 when there is
         // none.
         seen.push_back("before " + std::to_string(c.field("DS", "q").asInteger()) + " " +
                        (c.fieldIsNull("ds", "N") ? "null" : c.field("ds", "n").asText()) + " #" +
                        std::to_string(c.currentRecords().value_or(0)));
       }},
      {"After",
       [](Seen&, ScriptContext& c) {
         // Reads Q under yet another spelling and appends the record number, which the test
         // matches against this record's before-line.
         seen.push_back("after " + std::to_string(c.field("ds", "Q").asInteger()) + " #" +
                        std::to_string(c.currentRecords().value_or(0)));
       }},
  };
  return table;
}

TEST(ReadingOnce, EachRecordsFieldsAreReadOnceAndNeverStandInForAnotherRecords) {
  Report report = testing::reportWithBands(R"(
    <band name="MD" kind="masterData" height="10" dataset="ds">
      <text name="A" onBeforePrint="Before" onAfterPrint="After"><l>[ds."Q"] [DS."q" * 2] [ds."N"]</l></text>
    </band>)");
  // Rows are Q = 1, 2, 3 with N null, "b", null. The text object reads Q twice and N once per
  // record, and the handlers read them again.
  CountingDataset data{
      {{"Q", ValueType::Integer}, {"N", ValueType::Text}},
      {{Value::integer(1), Value()}, {Value::integer(2), Value::text("b")}, {Value::integer(3), Value()}}};
  report.bindDataset("ds", &data);
  // The factory makes a fresh Script on each call, all bound to the one static table.
  report.setScript([] { return std::make_unique<Script>(recordHandlers()); });
  seen.clear();

  PreparedReport prepared = report.prepare();

  // Row 2 traced: Q gives "2", Q * 2 gives "4" and N gives "b", so the text is "2 4 b". A null N
  // leaves the trailing space seen in rows 1 and 3.
  EXPECT_EQ(texts(prepared, "A"), (std::vector<std::string>{"1 2 ", "2 4 b", "3 6 "}));
  ASSERT_EQ(seen.size(), 6u);
  for (std::size_t record = 0; record < 3; ++record) {
    // Entries alternate per record, so record k's before-line sits at index 2k and its after-line
    // at 2k + 1.
    const std::string before = seen[2 * record], after = seen[2 * record + 1];
    const std::string number = std::to_string(record + 1);
    // Drops the " #n" tail and checks the values alone. Only record index 1 has a non-null N.
    EXPECT_EQ(before.substr(0, before.find(" #")), "before " + number + (record == 1 ? " b" : " null"));
    EXPECT_EQ(after.substr(0, after.find(" #")), "after " + number);
    // Equal "#n" tails show that the current record number stays put between the before- and
    // after-print of one item.
    EXPECT_EQ(before.substr(before.find('#')), after.substr(after.find('#')))
        << "one record from before- to after-print handlers";
    if (record > 0) {
      const std::string previous = seen[2 * record - 1];
      // Compares with the previous record's after-line, so a record number carried over from the
      // last record would fail here.
      EXPECT_NE(before.substr(before.find('#')), previous.substr(previous.find('#')))
          << "another record is told apart";
    }
  }
  // However spelt, each field is read once per record.
  EXPECT_EQ(data.reads["Q"] + data.reads["q"], 3);
  // The before handler touches N twice per record and the text once more, yet the dataset may be
  // asked only three times in all.
  EXPECT_EQ(data.reads["N"] + data.reads["n"], 3);
}

// Each missing or non-text name is tried under two spellings, and each attempt must throw again
// instead of reusing an earlier outcome.
TEST(ReadingOnce, ObjectsFoundByAnySpellingAndFailedLookUpsFailEveryTime) {
  Report report = testing::reportWithBands(R"(
    <band name="MD" kind="masterData" height="10">
      <text name="Cost" onBeforePrint="Set"/>
      <line name="Rule"/>
    </band>)");
  // Static so that the captureless lambda can append to it. It is cleared here because it outlives
  // each run of the test.
  static std::vector<std::string> failures;
  failures.clear();
  static const Script::Table table = {{"Set", [](Seen&, ScriptContext& c) {
                                         // "cost", then "COST" together with the read through
                                         // "Cost", must all reach the one object; the final text
                                         // "one two" proves that.
                                         c.setText("cost", "one");
                                         c.setText("COST", c.text("Cost") + " two");
                                         for (const char* name : {"Nothing", "Rule", "nothing", "RULE"}) {
                                           try {
                                             c.setText(name, "x");
                                           } catch (const EReportError& e) {
                                             // Messages quote the name as it was passed, which
                                             // keeps the four failures apart.
                                             failures.push_back(e.message());
                                           }
                                         }
                                       }}};
  report.setScript([] { return std::make_unique<Script>(table); });
  PreparedReport prepared = report.prepare();
  EXPECT_EQ(texts(prepared, "Cost"), std::vector<std::string>{"one two"});
  // Expected in loop order. "Rule" exists but is a line, so it fails with a different message from
  // "Nothing".
  EXPECT_EQ(failures, (std::vector<std::string>{"Nothing: объект не найден", "Rule: не текстовый объект",
                                                "nothing: объект не найден", "RULE: не текстовый объект"}));
}

// Folding covers only the letters A–Z. Pairs that differ by bit 0x20 but are not letters, and
// Cyrillic letters, must stay different.
TEST(ReadingOnce, NamesCompareWithoutCaseOfAsciiLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Memo1", "MEMO1", true},
      {"frxDatasetPrStr", "FRXDATASETPRSTR", true},
      {"Memo1", "Memo2", false},
      {"Memo", "Memo1", false},
      {"[", "{", false},  // 0x5B and 0x7B differ by the case bit but are no letters
      {"@", "`", false},
      {"Ъ", "ъ", false},
      {"", "", true},
  };
  // Both helpers must agree on every pair: equalsIgnoringCase directly, and appendLowerAscii
  // through comparing the lowered copies.
  for (const Case& c : cases) {
    EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    // appendLowerAscii appends to its target, so each case starts from fresh empty strings.
    std::string lowerA, lowerB;
    appendLowerAscii(lowerA, c.a);
    appendLowerAscii(lowerB, c.b);
    EXPECT_EQ(lowerA == lowerB, c.same) << c.a << " / " << c.b;
  }
}

// One TextMetrics keeps its results across all cases, and each answer is compared with a new
// instance's. A kept result reused for a different font or width therefore shows up as a mismatch.
TEST(ReadingOnce, MeasurementsKeptForOneTextFontAndWidthAreNotUsedForAnother) {
  const std::string paragraph = "Молоко питьевое пастеризованное 2,5% в пакете 1 л";
  Font plain, bold, large;
  bold.bold = true;
  large.sizePt = 14;
  struct Case {
    Font font;
    double widthMm;
  };
  // 30.5 sits next to 30 to check that a slightly different width is measured anew. The last case
  // repeats the first, so a result kept from that first case is asked for again.
  const Case cases[] = {{plain, 30}, {plain, 60}, {bold, 30}, {large, 30}, {plain, 30.5}, {plain, 30}};
  TextMetrics kept;
  std::vector<std::size_t> lineCounts;
  for (const Case& c : cases) {
    // A new instance has nothing kept, so its answer is the reference.
    TextMetrics fresh;
    EXPECT_EQ(kept.wrap(paragraph, c.font, c.widthMm), fresh.wrap(paragraph, c.font, c.widthMm))
        << c.font.sizePt << (c.font.bold ? " bold" : "") << " at " << c.widthMm;
    EXPECT_EQ(kept.lineHeightMm(c.font), fresh.lineHeightMm(c.font));
    EXPECT_EQ(kept.widthMm(paragraph, c.font), fresh.widthMm(paragraph, c.font));
    lineCounts.push_back(kept.wrap(paragraph, c.font, c.widthMm).size());
  }
  // If these cases wrapped into the same number of lines, answers swapped between them could pass
  // unnoticed.
  EXPECT_NE(lineCounts[0], lineCounts[1]) << "the cases must break differently to tell a mix-up";
  // The same guard for 14 pt against plain text at 30 mm.
  EXPECT_NE(lineCounts[0], lineCounts[3]);
}

}  // namespace
}  // namespace korvel::engine
