// Pagination: sheets, page header and footer, SUM per sheet, Line, Page,
// Page# and TotalPages, pages of the report on new sheets.
#include <gtest/gtest.h>

#include "engine/band_layout.h"
#include "engine/text_metrics.h"
#include "test_support.h"
#include "tests/support/memory_dataset.h"

namespace korvel::engine {
namespace {

using ::korvel::testing::MemoryDataset;
using testing::itemsNamed;

// The title is 20 mm, the header 10, each data record 50, the footer 10 and the summary 5. The
// header prints the sheet number and sheet count. Each row prints its line number and Q. The
// footer sums Q over MD on its own sheet only, with the page number.
const char* const kBands = R"(
  <band name="Title" kind="reportTitle" height="20"><text name="titleText" width="190" height="5"><l>Title</l></text></band>
  <band name="Header" kind="pageHeader" height="10">
    <text name="sheet" width="50" height="5"><l>Sheet [Page#] of [TotalPages]</l></text>
  </band>
  <band name="MD" kind="masterData" height="50" dataset="ds">
    <text name="row" width="50" height="5"><l>[Line]: [ds."Q"]</l></text>
  </band>
  <band name="Footer" kind="pageFooter" height="10">
    <text name="total" width="50" height="5"><l>[SUM(&lt;ds."Q"&gt;, MD)] on [Page]</l></text>
  </band>
  <band name="Summary" kind="reportSummary" height="5"><text name="end" width="50" height="5"><l>end</l></text></band>
)";

// Builds one integer column Q holding 1 to count, so the sums below can be worked out by hand.
MemoryDataset records(int count) {
  std::vector<std::vector<Value>> rows;
  for (int i = 1; i <= count; ++i) rows.push_back({Value::integer(i)});
  return MemoryDataset({{"Q", ValueType::Integer}}, rows);
}

// Collects the text of every item with this name, in the order itemsNamed returns them.
std::vector<std::string> texts(const PreparedReport& report, const std::string& name) {
  std::vector<std::string> found;
  for (const PreparedItem& item : itemsNamed(report, name)) found.push_back(item.text);
  return found;
}

TEST(Pagination, BandsThatDoNotFitMoveToANewSheetWithTheHeader) {
  Report report = testing::reportWithBands(kBands, "doublePass=\"true\"");
  MemoryDataset data = records(12);
  report.bindDataset("ds", &data);
  PreparedReport prepared = report.prepare();

  // Title 20 + header 10 leave room for 4 rows of 50 above the footer on
  // the first sheet; later sheets hold 5.
  ASSERT_EQ(prepared.pages.size(), 3u);
  EXPECT_EQ(texts(prepared, "sheet"),
            (std::vector<std::string>{"Sheet 1 of 3", "Sheet 2 of 3", "Sheet 3 of 3"}));
  // The bottom limit is 297 − 10 − 10 footer = 277. Sheet 1 fits 20 + 10 + 4 × 50 = 230, and a
  // fifth row would reach 280. Later sheets fit 10 + 10 + 5 × 50 = 270. So sheet 1 sums 1+2+3+4 =
  // 10, sheet 2 sums 5+…+9 = 35, and sheet 3 sums 10+11+12 = 33.
  EXPECT_EQ(texts(prepared, "total"), (std::vector<std::string>{"10 on 1", "35 on 2", "33 on 3"}));
  EXPECT_EQ(texts(prepared, "titleText"), std::vector<std::string>{"Title"});
  EXPECT_EQ(texts(prepared, "end"), std::vector<std::string>{"end"});
  std::vector<std::string> rows = texts(prepared, "row");
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows.front(), "1: 1");
  EXPECT_EQ(rows.back(), "12: 12");

  for (const PreparedPage& page : prepared.pages) {
    EXPECT_EQ(page.widthMm, 210);
    EXPECT_EQ(page.heightMm, 297);
    for (const PreparedItem& item : page.items) {
      if (item.name == "sheet") {
        // On sheet 1 the header follows the 20 mm title, at 10 + 20 = 30. On later sheets it
        // starts at 10.
        EXPECT_EQ(item.topMm, page.number == 1 ? 30 : 10);
      } else if (item.name == "total") {
        EXPECT_EQ(item.topMm, 297 - 10 - 10) << "footer at the bottom";
      } else if (item.name == "row") {
        // No row may end below 277 mm. The 1e-9 absorbs floating-point error in the summed tops.
        EXPECT_LE(item.topMm + 50, 277 + 1e-9);
      }
    }
  }
  // The summary goes before the footer, so the footer is still the last item of the last sheet.
  EXPECT_EQ(prepared.pages[2].items.back().name, "total") << "the footer closes the last sheet too";
}

TEST(Pagination, TotalPagesIsKnownOnlyWithTwoPasses) {
  Report report = testing::reportWithBands(kBands);
  MemoryDataset data = records(1);
  report.bindDataset("ds", &data);
  // With one pass TotalPages prints as 0. Setting doublePass gives the real count.
  EXPECT_EQ(texts(report.prepare(), "sheet"), std::vector<std::string>{"Sheet 1 of 0"});
  report.options.doublePass = true;
  EXPECT_EQ(texts(report.prepare(), "sheet"), std::vector<std::string>{"Sheet 1 of 1"});
}

TEST(Pagination, EachPageStartsOnANewSheetAndSheetsAreNumberedThroughout) {
  // The First page holds only a title. Second has a 5 mm header printing the sheet number minus
  // one, and 100 mm data bands.
  Report report = loadReport(R"(<report doublePass="true"><datasets><dataset name="ds"/></datasets>
    <page name="First"><band name="T" kind="reportTitle" height="20"><text name="firstText"><l>[Page] [TotalPages]</l></text></band></page>
    <page name="Second">
      <band name="H" kind="pageHeader" height="5"><text name="headerText"><l>Лист [&lt;Page&gt;-1]</l></text></band>
      <band name="D" kind="masterData" height="100" dataset="ds"><text name="dataText"><l>[ds."Q"]</l></text></band>
    </page></report>)");
  MemoryDataset data = records(3);
  report.bindDataset("ds", &data);
  PreparedReport prepared = report.prepare();
  // One sheet for First. Then on Second, 10 + 5 + 2 × 100 = 215 fits under 287, while a third
  // record would reach 315 and moves to a new sheet.
  ASSERT_EQ(prepared.pages.size(), 3u);
  EXPECT_EQ(texts(prepared, "firstText"), std::vector<std::string>{"1 3"});
  // The sheets of Second are numbered 2 and 3 through the whole report, so Page − 1 gives 1 and 2.
  EXPECT_EQ(texts(prepared, "headerText"), (std::vector<std::string>{"Лист 1", "Лист 2"}));
  // The first item on sheet 2 belongs to the page Second, so a new page starts its own sheet.
  EXPECT_EQ(prepared.pages[1].items.front().page, "Second");
  EXPECT_EQ(prepared.pages[2].number, 3);
}

TEST(Pagination, NoRecordsMeansNoDataBandsAndEmptySums) {
  Report report = testing::reportWithBands(kBands);
  MemoryDataset data = records(0);
  report.bindDataset("ds", &data);
  PreparedReport prepared = report.prepare();
  ASSERT_EQ(prepared.pages.size(), 1u);
  EXPECT_TRUE(texts(prepared, "row").empty());
  // With no records there are no rows, and the footer's SUM prints 0 rather than staying empty.
  EXPECT_EQ(texts(prepared, "total"), std::vector<std::string>{"0 on 1"});
}

TEST(Pagination, ABandTallerThanASheetStillPrints) {
  Report report = testing::reportWithBands(
      R"(<band name="MD" kind="masterData" height="400" dataset="ds"><text name="row"><l>[ds."Q"]</l></text></band>)");
  MemoryDataset data = records(2);
  report.bindDataset("ds", &data);
  // Each 400 mm record is taller than the sheet, yet each still takes one sheet, giving two.
  EXPECT_EQ(report.prepare().pages.size(), 2u);
}

// A certificate of 3,000 numbers makes its band some 1,400 mm tall: the
// band goes on over further sheets, each with its page header and footer,
// and every line of the text is printed once, none past a sheet's bottom.
TEST(Pagination, AGrowingBandTallerThanASheetGoesOnOverFurtherSheets) {
  std::string numbers;
  // "1 2 3 … 3000" as one string, wrapped into many lines at 30 mm width.
  for (int i = 1; i <= 3000; ++i) numbers += (i > 1 ? " " : "") + std::to_string(i);
  // cert grows with its text. beside is a fixed 6 mm box showing the line number, so it must also
  // stay above each sheet's bottom.
  const std::string growing =
      R"(<text name="cert" left="20" top="2" width="30" height="5" font="Arial" size="8" grow="true"><l>[ds."T"]</l></text>
         <text name="beside" left="60" top="0" width="40" height="6" frame="box"><l>[Line]</l></text>)";
  const std::string header =
      R"(<band name="Header" kind="pageHeader" height="10"><text name="head" width="50" height="5"><l>[Page#] of [TotalPages]</l></text></band>)";
  // footerMm is the footer height that each case leaves below its content. The title case has no
  // footer, and its header comes after the title.
  const struct {
    const char* what;
    std::string bands;
    double footerMm;
  } cases[] = {
      {"data band",
       header + R"(<band name="MD" kind="masterData" height="8" grows="true" dataset="ds">)" + growing +
           R"(</band><band name="Footer" kind="pageFooter" height="10"><text name="foot" width="50" height="5"><l>[Page#]: [SUM(&lt;ds."Q"&gt;, MD)]</l></text></band>)",
       10},
      {"title band",
       R"(<band name="T" kind="reportTitle" height="8" grows="true">)" + growing + "</band>" + header, 0},
  };
  TextMetrics metrics;
  const Font font{"Arial", 8, false};
  // The reference is the same text wrapped in one piece by the same metrics. The band's pieces,
  // joined across sheets, must equal it line for line.
  const std::vector<std::string>& expected = metrics.wrap(numbers, font, 30);
  const double lineHeight = metrics.lineHeightMm(font);
  for (const auto& c : cases) {
    Report report = testing::reportWithBands(c.bands, "doublePass=\"true\"");
    MemoryDataset data({{"T", ValueType::Text}, {"Q", ValueType::Integer}},
                       {{Value::text(numbers), Value::integer(5)}, {Value::text("last"), Value::integer(7)}});
    report.bindDataset("ds", &data);
    const PreparedReport prepared = report.prepare();
    ASSERT_GE(prepared.pages.size(), 5u) << c.what;

    std::vector<std::string> printed;
    // Content must end above the 10 mm bottom margin and the footer.
    const double bottom = 297 - 10 - c.footerMm;
    for (const PreparedPage& page : prepared.pages) {
      int headers = 0, footers = 0;
      for (const PreparedItem& item : page.items) {
        headers += item.name == "head";
        footers += item.name == "foot";
        // The footer may reach 287 mm; everything else must stay above bottom.
        EXPECT_LE(item.topMm + item.heightMm, item.name == "foot" ? 287 : bottom + 1e-6)
            << c.what << ": " << item.name << " on sheet " << page.number;
        if (item.name != "cert") continue;
        const std::vector<std::string_view> lines = item.lines();
        // The text block's height follows from its line count, line height and the item's line
        // spacing. Added to the gap above the text, it must still fit above bottom.
        const double block = textBlockHeight(lines.size(), lineHeight, item.lineSpacingPx);
        EXPECT_LE(item.topMm + kTextGapYMm + block, bottom + 1e-6) << c.what << ": sheet " << page.number;
        // Collects the cert lines sheet by sheet to compare them with the reference afterwards.
        printed.insert(printed.end(), lines.begin(), lines.end());
      }
      // The title fills its first sheet, where the header would follow it.
      EXPECT_EQ(headers, c.footerMm == 0 && page.number == 1 ? 0 : 1) << c.what << ": sheet " << page.number;
      // In the data case every sheet, including the continuation sheets, gets exactly one footer.
      EXPECT_EQ(footers, c.footerMm > 0 ? 1 : 0) << c.what << ": sheet " << page.number;
    }
    if (c.footerMm > 0) {
      // A record's sums count on the sheet it starts on.
      const std::vector<std::string> sums = texts(prepared, "foot");
      // Record 1's Q = 5 counts on sheet 1. Sheet 2 only continues record 1, so it sums 0. The
      // last sheet holds record 2, so it sums 7.
      EXPECT_EQ(sums.front(), "1: 5");
      EXPECT_EQ(sums[1], "2: 0");
      EXPECT_EQ(sums.back(), std::to_string(sums.size()) + ": 7");
      // Record 2's text "last" is printed after the wrapped numbers and is removed before
      // comparing.
      ASSERT_EQ(printed.size(), expected.size() + 1) << c.what;
      EXPECT_EQ(printed.back(), "last") << c.what << ": the next record follows";
      printed.pop_back();
    }
    EXPECT_EQ(printed, expected) << c.what;
    const std::string count = std::to_string(prepared.pages.size());
    // The last header shows N of N, so the first pass counted as many sheets as the second
    // produced.
    EXPECT_EQ(texts(prepared, "head").back(), count + " of " + count)
        << c.what << ": both passes count alike";
  }
}

TEST(Pagination, UnboundDatasetIsAnError) {
  Report report = testing::reportWithBands(kBands);
  // kBands reads ds, but nothing is bound to it.
  EXPECT_THROW(report.prepare(), EReportError);
}

}  // namespace
}  // namespace korvel::engine
