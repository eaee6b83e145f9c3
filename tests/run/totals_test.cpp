// Totals Run fixes on the first page: the cost sum and the total with VAT
// chosen by the price options, the VAT sum with the bonus VAT in figures
// and words, places and mass in words, and the star mode.
#include <functional>
#include <utility>

#include "tests/run/run_fixture.h"

namespace korvel::testing {
namespace {

using TotalsTest = RunTest;

// One row of a totals table. options edits the typical settings, or is null to keep them. sql is
// passed to runClean together with separator. expected pairs an object name with its exact printed
// text, spaces included.
struct TotalCase {
  const char* what;
  std::function<void(form::Settings&)> options;
  std::string sql;
  char separator;
  std::vector<std::pair<std::string, std::string>> expected;  // object, printed text
};

// Each statement ends in ";", so several header and caption results can be concatenated into one
// sql string, as the zero-sums case does.
std::string header(const std::string& assignments) {
  return "UPDATE tbDocPrint SET " + assignments + " WHERE IdDoc = 900;";
}
std::string caption(const std::string& assignments) {
  return "UPDATE DocCaption SET " + assignments + " WHERE idDoc = 900;";
}

// Runs a table of cases inside a TEST_F body (runClean is the fixture's).
#define RUN_TOTALS(cases)                                                                          \
  for (const TotalCase& c : cases) {                                                               \
    SCOPED_TRACE(c.what);                                                                          \
    form::Settings settings = typicalSettings();                                                   \
    if (c.options) c.options(settings);                                                            \
    const RunOutcome outcome = runClean(settings, c.sql, c.separator);                             \
    for (const auto& [object, text] : c.expected) EXPECT_EQ(outcome.text(object), text) << object; \
  }

// PRAll "*" selects the star mode the cases name.
const auto star = [](form::Settings& s) { s.PRAll = "*"; };

// The cases show a base VAT of 100 that a bonus VAT is added to. For example, 0.75 gives 100,75,
// and 0.996 gives 100.996, which rounds to 101,00 in figures and in words. The separator changes
// only cp_SummNDS's figures. In star mode the bonus VAT is left out of the figures (100,00), while
// the words still say 75 kopecks.
TEST_F(TotalsTest, VatSumInFiguresAndWordsIncludesTheBonusVat) {
  RUN_TOTALS((std::vector<TotalCase>{
      {"1234.50 without bonus",
       nullptr,
       header("SumNDS = 1234.5"),
       ',',
       {{"cp_SumNDS_1", "  Одна тысяча двести тридцать четыре  белорусских рубля   50 коп."},
        {"cp_SummNDS", "1234,50"}}},
      {"100.00 with a bonus VAT of 0.75: kopecks of the same sum",
       nullptr,
       caption("SumNdsBonus = 0.75"),
       ',',
       {{"cp_SumNDS_1", "  Сто  белорусских рублей   75 коп."}, {"cp_SummNDS", "100,75"}}},
      {"a bonus VAT that rounds to the next ruble",
       nullptr,
       caption("SumNdsBonus = 0.996"),
       ',',
       {{"cp_SumNDS_1", "  Сто один  белорусский рубль   00 коп."}, {"cp_SummNDS", "101,00"}}},
      {"zero VAT is not emptied",
       nullptr,
       header("SumNDS = 0"),
       ',',
       {{"cp_SumNDS_1", "НОЛЬ  белорусских рублей   00 коп."}, {"cp_SummNDS", "0,00"}}},
      {"null bonus VAT counts as 0",
       nullptr,
       caption("SumNdsBonus = NULL"),
       ',',
       {{"cp_SumNDS_1", "  Сто  белорусских рублей   00 коп."}, {"cp_SummNDS", "100,00"}}},
      {"included VAT is added",
       nullptr,
       header("SumIncNDS = 0.5"),
       '.',
       {{"cp_SumNDS_1", "  Сто  белорусских рублей   50 коп."}, {"cp_SummNDS", "100.50"}}},
      {"retail VAT without SumNDS_1",
       [](form::Settings& s) { s.SumNDS_1 = false; },
       "",
       ',',
       {{"cp_SumNDS_1", "  Шестьдесят  белорусских рублей   00 коп."},
        {"cp_SummNDS", "60,00"},
        {"cp_Memo51", "60.00"}}},
      {"star mode: VAT without the bonus VAT, in the display format",
       star,
       caption("SumNdsBonus = 0.75"),
       '.',
       {{"cp_SumNDS_1", "  Сто  белорусских рублей   75 коп."}, {"cp_SummNDS", "100,00"}}},
      {"VAT charged on top and discount",
       nullptr,
       header("SumSkid = 3.5"),
       ',',
       {{"cp_Memo51", "100.00"}, {"cp_Memo57", "3.50"}}},
  }));
}

TEST_F(TotalsTest, CostSumAndTotalWithVatFollowThePriceOptions) {
  // This returns a settings editor fixing SumNDS_1 and Stoimost2_1, so each case states just the
  // two price options.
  const auto options = [](bool sumNds, bool stoimost2_1) {
    return [sumNds, stoimost2_1](form::Settings& s) {
      s.SumNDS_1 = sumNds;
      s.Stoimost2_1 = stoimost2_1;
    };
  };
  // Every price-option case shares the same SumBns of 7.25, so only the options differ between
  // them. It appears only when SumNDS_1 is on and Stoimost2_1 is off: 507,25 plus 100 VAT gives
  // 607,25. Retail cases print 700 for both cost and total.
  const std::string bonus = caption("SumBns = 7.25");
  // With three decimals, the figures keep 891, while the words print 89 kopecks. ItogoRoz 700.125
  // prints 700,13 only when the retail column is on, and is empty otherwise.
  RUN_TOTALS((std::vector<TotalCase>{
      {"own VAT, purchase prices",
       options(true, true),
       bonus,
       ',',
       {{"cp_Stoimost", "450,00"},
        {"cp_VsSNDS", "550,00"},
        {"cp_VsegoSNDS_1", "  Пятьсот пятьдесят  белорусских рублей   00 коп."}}},
      {"own VAT, with the bonus",
       options(true, false),
       bonus,
       ',',
       {{"cp_Stoimost", "507,25"},
        {"cp_VsSNDS", "607,25"},
        {"cp_VsegoSNDS_1", "  Шестьсот семь  белорусских рублей   25 коп."}}},
      {"retail, purchase prices",
       options(false, true),
       bonus,
       '.',
       {{"cp_Stoimost", "700.00"},
        {"cp_VsSNDS", "700.00"},
        {"cp_VsegoSNDS_1", "  Семьсот  белорусских рублей   00 коп."}}},
      {"retail",
       options(false, false),
       bonus,
       ',',
       {{"cp_Stoimost", "700,00"},
        {"cp_VsSNDS", "700,00"},
        {"cp_VsegoSNDS_1", "  Семьсот  белорусских рублей   00 коп."}}},
      {"three decimals",
       nullptr,
       header("Itogo = 1234467.891"),
       ',',
       {{"cp_Stoimost", "1234467,891"},
        {"cp_VsSNDS", "1234567,891"},
        {"cp_VsegoSNDS_1",
         "  Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь  белорусских рублей   89 "
         "коп."}}},
      {"retail column with own VAT",
       [](form::Settings& s) { s.Stoimost2_2 = true; },
       header("ItogoRoz = 700.125"),
       ',',
       {{"cp_Stoimost2", "700,13"}}},
      {"no retail column", nullptr, header("ItogoRoz = 700.125"), ',', {{"cp_Stoimost2", ""}}},
  }));
}

TEST_F(TotalsTest, GoodsAndPackagingSums) {
  // For retail goods, 10.5 less retail packaging of 2 gives 8.5. It prints with the chosen
  // separator and no padded decimals, while cp_SumTarRozn prints 2.00 with a point even under ','.
  const std::string tenFifty = header("Itogo = 10.5, ItogoTarR = 2");
  RUN_TOTALS((std::vector<TotalCase>{
      {"retail goods: the printed cost less retail packaging",
       nullptr,
       tenFifty,
       ',',
       {{"cp_Stoimost", "10,50"}, {"cp_SumTovRozn", "8,5"}, {"cp_SumTarRozn", "2.00"}}},
      {"the same with a point", nullptr, tenFifty, '.', {{"cp_Stoimost", "10.50"}, {"cp_SumTovRozn", "8.5"}}},
      {"null retail packaging counts as 0",
       nullptr,
       header("Itogo = 10.5, ItogoTarR = NULL"),
       ',',
       {{"cp_SumTovRozn", "10,5"}, {"cp_SumTarRozn", "0.00"}}},
      {"retail column: the evaluated sum",
       [](form::Settings& s) { s.Stoimost2_2 = true; },
       "",
       ',',
       {{"cp_SumTovRozn", "650.00"}}},
      {"zero sums are emptied",
       nullptr,
       header("ItogoTov = 0, ItogoTar = 0, ItogoTovR = 0, ItogoKolF = 0") + caption("StTara = 0"),
       ',',
       {{"cp_SumTov", ""},
        {"cp_SumTar", ""},
        {"cp_SumStTar", ""},
        {"cp_SumTovRozn", ""},
        {"cp_KolProd", ""}}},
      {"sums printed",
       nullptr,
       caption("StTara = 1.5"),
       ',',
       {{"cp_SumTov", "480.00"},
        {"cp_SumTar", "20.00"},
        {"cp_SumStTar", "1.50"},
        {"cp_KolProd", "12"},
        {"cp_KolGrMest", "3"},
        {"cp_MassBrutt", "25,5"}}},
      {"star mode",
       star,
       caption("StTara = 1.5"),
       ',',
       {{"cp_SumTov", ""},
        {"cp_SumTar", ""},
        {"cp_SumStTar", ""},
        {"cp_SumTarRozn", ""},
        {"cp_SumTovRozn", "498"}}},
      {"star mode with the retail column",
       [](form::Settings& s) { s.PRAll = "*", s.Stoimost2_2 = true; },
       "",
       ',',
       {{"cp_SumTovRozn", ""}}},
  }));
}

TEST_F(TotalsTest, PlacesAndMassInWords) {
  // This sets the mode (PRAll) and the extra weight text (VesTr) together, since the mass words
  // depend on both.
  const auto extra = [](std::string prAll, std::string vesTr) {
    return [prAll, vesTr](form::Settings& s) {
      s.PRAll = prAll;
      s.VesTr = vesTr;
    };
  };
  // Zeroing the quantity as well keeps the mass fallback, which prints 3.25 as three kg two
  // hundred fifty g, from supplying a mass. The extra-weight cases then show "ноль кг ноль г" in
  // star or ordinary mode, and nothing in blank mode (PRAll " ").
  const std::string noMass = header("ItogoMas = 0, ItogoKolTov = 0");
  RUN_TOTALS((std::vector<TotalCase>{
      {"twelve places: words alone",
       nullptr,
       header("ItogoKolM = 12"),
       ',',
       {{"cp_Mest", "  двенадцать"}, {"cp_KolGrMest", "12"}}},
      {"no places", nullptr, header("ItogoKolM = 0"), ',', {{"cp_Mest", ""}, {"cp_KolGrMest", ""}}},
      {"mass 25.5 kg", nullptr, "", ',', {{"cp_MassaBrutto", "   двадцать пять  кг    пятьсот   г"}}},
      {"mass 0.5 kg", nullptr, header("ItogoMas = 0.5"), '.', {{"cp_MassaBrutto", "ноль кг    пятьсот   г"}}},
      {"mass from the quantity when there is none",
       nullptr,
       header("ItogoMas = 0, ItogoKolTov = 3.25"),
       ',',
       {{"cp_MassaBrutto", "   три  кг    двести пятьдесят   г"}}},
      {"extra weight does not change the words",
       extra("", "1,5"),
       "",
       ',',
       {{"cp_MassaBrutto", "   двадцать пять  кг    пятьсот   г"}}},
      {"no mass", nullptr, noMass, ',', {{"cp_MassaBrutto", ""}, {"cp_MassBrutt", ""}}},
      {"no mass, extra weight in star mode",
       extra("*", "150"),
       noMass,
       ',',
       {{"cp_MassaBrutto", "ноль кг ноль г"}}},
      {"no mass, extra weight with a point",
       extra("", "0.25"),
       noMass,
       '.',
       {{"cp_MassaBrutto", "ноль кг ноль г"}}},
      {"no mass, extra weight ignored in blank mode",
       extra(" ", "150"),
       noMass,
       ',',
       {{"cp_MassaBrutto", ""}}},
      {"warehouse payer named 0 is emptied",
       nullptr,
       "UPDATE tbPredpr SET NamePredpr = '0' WHERE idPredpr = 900",
       ',',
       {{"cp_Memo338", ""}}},
  }));
}

}  // namespace
}  // namespace korvel::testing
