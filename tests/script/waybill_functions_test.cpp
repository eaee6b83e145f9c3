// The waybill script's money functions: Rounding, TruncRounding, kopeiki,
// as the template's script declares them.
#include <gtest/gtest.h>

#include "base/number_text.h"
#include "script_routines.h"

namespace korvel::report::script {
namespace {

// Each wrapper calls one routine of the waybill script through callScript. Every call gets its own
// empty FakeContext and ScriptRun, so no call sees another's script state. The double goes in as a
// floating Value.
double Rounding(double value) { return testing::callScript("Rounding", {Value::floating(value)}).toNumber(); }
double TruncRounding(double value) {
  return testing::callScript("TruncRounding", {Value::floating(value)}).toNumber();
}
// kopeiki returns text, so its result is read with asText. Its decimal mark is the separator that
// is set when the call runs.
std::string kopeiki(double value) {
  return testing::callScript("kopeiki", {Value::floating(value)}).asText();
}

// The comma separator in SetUp is what the texts and the two separator passes below start from.
// TearDown puts back the locale's separator so that later tests see the usual one.
class WaybillFunctions : public ::testing::Test {
 protected:
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { useLocaleDecimalSeparator(); }
};

TEST_F(WaybillFunctions, RoundingRoundsUpFromFortyNineHundredthsOfAKopeck) {
  struct Case {
    double value, expected;
  };
  const Case cases[] = {
      {1.2349, 1.24},  // 123.49 + 0.51 = 124.00
      {1.2348, 1.23},  // 123.48 + 0.51 = 123.99
      {1.005, 1.01},
      {0.0049, 0.01},
      {0.0048, 0},
      {-1.2349, -1.23},  // below 0: - 0.5, so no early rounding
      {-1.235, -1.24},
      {-1.005, -1},  // the double nearest -1.005 lies just above it
      {0, 0},
      {21474836.48, 21474836.48},  // 100 times it is 2^31
      {123456789012.345, 123456789012.35},
      {-30000000.004, -30000000},
  };
  // The input is streamed into the failure message, so a failing case names its value.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Rounding(c.value), c.expected) << c.value;
}

TEST_F(WaybillFunctions, TruncRoundingCutsToTwoDecimalsWithEitherSeparator) {
  struct Case {
    double value, expected;
  };
  const Case cases[] = {
      {1.239, 1.23},
      {-1.239, -1.23},
      {2.5, 2.5},
      {3, 3},
      {11.6655, 11.66},
      {0.999, 0.99},
      {21474836.489, 21474836.48},
      {1.5e-10, 0},  // exponent form: nothing at the hundredths
      {1.23456789e20, 1.23456789e20},
  };
  // Every case runs once under ',' and once under '.', and must give the same number both times.
  // The second pass leaves '.' set; TearDown restores it.
  for (char separator : {',', '.'}) {
    setDecimalSeparator(separator);
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TruncRounding(c.value), c.expected) << c.value << separator;
  }
}

TEST_F(WaybillFunctions, KopeikiShowsAThirdDecimalOnlyWhenItIsNotZero) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {2.5, "2,50"}, {3, "3,00"},   {1.231, "1,231"},   {1.2304, "1,23"},
      {0, "0,00"},   {0.5, "0,50"}, {-7.392, "-7,392"}, {2147483648.12, "2147483648,12"},
  };
  for (const auto& c : cases) EXPECT_EQ(kopeiki(c.value), c.expected) << c.value;
  // With '.' set, the same value comes out with a point: the separator is read at each call, not
  // fixed.
  setDecimalSeparator('.');
  EXPECT_EQ(kopeiki(1.231), "1.231");
}

}  // namespace
}  // namespace korvel::report::script
