// The waybill's name in the preview's title and the print queue: the
// number printed on the waybill, which the print mode chooses.
#include <gtest/gtest.h>

#include "form/waybill_name.h"

namespace korvel::form {
namespace {

TEST(WaybillName, SeriesAndTheNumberThePrintModePrints) {
  const struct {
    const char* mode;
    const char* series;
    const char* ttn;
    const char* numDoc;
    const char* name;
  } cases[] = {
      {"", "АА", "0012345", "17", "ТТН серия АА № 0012345"},
      {"*", "АА", "0012345", "17", "ТТН серия АА № 0012345"},
      {" ", "АА", "0012345", "17", "ТТН серия АА № 17"},
      {"  ", "АА", "0012345", "17", "ТТН серия АА № 0012345"},
      {"", "", "0012345", "17", "ТТН № 0012345"},
      {"", " АА ", "", "17", "ТТН серия АА"},
      {" ", "", "0012345", "", "ТТН"},
      {"", "А\nА", "00\r\n12", "", "ТТН серия А А № 00  12"},
  };
  for (const auto& c : cases) {
    Settings settings;
    settings.PRAll = c.mode;
    settings.Seria = c.series;
    settings.TTN = c.ttn;
    settings.NumDoc = c.numDoc;
    EXPECT_EQ(waybillName(settings), c.name) << "mode '" << c.mode << "'";
  }
}

}  // namespace
}  // namespace korvel::form
