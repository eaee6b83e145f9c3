// The demo documents as an accountant checks a waybill: the totals the first
// page prints from the document's header agree with the lines and sheet
// totals the specification sheets print.
#include <QLocale>
#include <QString>
#include <cmath>

#include "tests/run/run_fixture.h"

namespace korvel::testing {
namespace {

using DemoTotalsTest = RunTest;

// A printed figure in hundredths (its last decimals for masses); an empty
// text, as a hidden zero prints, is 0.
long long hundredths(const std::string& text) {
  if (text.empty()) return 0;
  bool ok = false;
  const double value = QLocale::c().toDouble(QString::fromStdString(text).replace(',', '.'), &ok);
  EXPECT_TRUE(ok) << "not a number: " << text;
  return std::llround(value * 100);
}

long long sum(const std::vector<std::string>& texts) {
  long long total = 0;
  for (const std::string& text : texts) total += hundredths(text);
  return total;
}

struct DemoDocument {
  int idDoc;
  long long bonusHundredths;  // SumBns: the first page's cost includes it
};

TEST_F(DemoTotalsTest, FirstPageTotalsAgreeWithTheSpecificationSheets) {
  for (const DemoDocument& document : {DemoDocument{101, 0}, DemoDocument{102, 0}, DemoDocument{104, 1250},
                                       DemoDocument{105, 0}, DemoDocument{106, 0}, DemoDocument{107, 0}}) {
    SCOPED_TRACE("document " + std::to_string(document.idDoc));
    form::Settings settings = typicalSettings();
    settings.IdDoc = document.idDoc;
    const RunOutcome outcome = runClean(settings);

    // Quantity, places, mass and VAT: the sum of the sheets' totals.
    EXPECT_EQ(hundredths(outcome.text("cp_KolProd")), sum(outcome.texts("Memo392")));
    EXPECT_EQ(hundredths(outcome.text("cp_KolGrMest")), sum(outcome.texts("Memo395")));
    EXPECT_EQ(hundredths(outcome.text("cp_MassBrutt")), sum(outcome.texts("Memo396")));
    EXPECT_EQ(hundredths(outcome.text("cp_SummNDS")), sum(outcome.texts("SumSumNDS")));
    // The goods sum: the lines' costs as the specification sheets print them.
    const long long goods = hundredths(outcome.text("cp_SumTov"));
    EXPECT_EQ(goods, sum(outcome.texts("Memo6_2")));
    // The cost: goods, packaging, transport and the bonus; with VAT on top.
    const long long cost = hundredths(outcome.text("cp_Stoimost"));
    EXPECT_EQ(cost, goods + hundredths(outcome.text("cp_SumTar")) + hundredths(outcome.text("cp_Memo55")) +
                        document.bonusHundredths);
    EXPECT_EQ(hundredths(outcome.text("cp_VsSNDS")), cost + hundredths(outcome.text("cp_Memo51")));
    // No VAT is included in the demo prices.
    EXPECT_EQ(hundredths(outcome.text("cp_Memo52")), 0);
  }
}

}  // namespace
}  // namespace korvel::testing
