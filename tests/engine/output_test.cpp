// Outputs: the JSON dump, PNG and PDF files, and the printer error.
#include <gtest/gtest.h>
#include <QImage>
#include <QPrinterInfo>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/output.h"
#include "test_support.h"

namespace korvel::engine {
namespace {

// Several tests share this report: one title band holding a two-line boxed caption, an empty boxed
// text and a 3 px rule, plus one variable and two copies. Any change here changes the JSON
// expected below.
Report smallReport() {
  Report report = testing::reportWithBands(R"(
    <band name="Title" kind="reportTitle" height="20">
      <text name="caption" left="1" top="2.005" width="30" height="5" font="Times New Roman" size="7" bold="true" frame="LRT" frameWidth="0.1" halign="center" valign="bottom"><l>Итого "по" \ листу</l><l>	второй</l></text>
      <text name="empty" left="40" top="0" width="10" height="5" frame="box"/>
      <line name="rule" left="0" top="10" width="190" height="0" lineWidth="3"/>
    </band>)");
  report.setVariable("cp_Agreement", Value::text("''"));
  report.setCopies(2);
  return report;
}

TEST(Output, JsonDumpHasTheAgreedShape) {
  std::string json = dumpJson(smallReport().prepare());
  // Every position comes out 10 mm further right and down than in the band: the caption's left
  // goes 1 → 11 and its top 2.005 → 12.01, the empty text goes 40,0 → 50,10, and the rule goes
  // 0,10 → 10,20. The two <l> lines join with \n. The quote, backslash and tab are escaped. Frame
  // width 0.1 prints as "hair" after the sides. Center/bottom gives "Cb", while the defaults give
  // Arial 10 not bold and "Lt".
  EXPECT_EQ(
      json,
      "{\"copies\":2,\"variables\":[{\"name\":\"cp_Agreement\",\"category\":\"\",\"value\":\"''\"}],"
      "\"pages\":[{\"number\":1,\"width_mm\":210,\"height_mm\":297,\"items\":["
      "{\"kind\":\"text\",\"name\":\"caption\",\"page\":\"P\",\"band\":\"Title\",\"left_mm\":11,"
      "\"top_mm\":12.01,\"width_mm\":30,\"height_mm\":5,\"text\":\"Итого \\\"по\\\" \\\\ листу\\n\\tвторой\","
      "\"font\":{\"family\":\"Times New Roman\",\"size_pt\":7,\"bold\":true},\"frame\":\"LRT hair\","
      "\"align\":\"Cb\"},"
      "{\"kind\":\"text\",\"name\":\"empty\",\"page\":\"P\",\"band\":\"Title\",\"left_mm\":50,\"top_mm\":10,"
      "\"width_mm\":10,\"height_mm\":5,\"text\":\"\",\"font\":{\"family\":\"Arial\",\"size_pt\":10,"
      "\"bold\":false},\"frame\":\"box\",\"align\":\"Lt\"},"
      "{\"kind\":\"line\",\"name\":\"rule\",\"page\":\"P\",\"band\":\"Title\",\"left_mm\":10,\"top_mm\":20,"
      "\"width_mm\":190,\"height_mm\":0,\"direction\":\"horizontal\",\"line_width_px\":3}]}]}");
}

TEST(Output, JsonDumpReplacesBrokenUtf8) {
  PreparedReport report;
  report.variables.push_back({"bad\xff\x01", "c", Value::floating(1.5)});
  EXPECT_EQ(
      dumpJson(report),
      "{\"copies\":1,\"variables\":[{\"name\":\"bad\xEF\xBF\xBD\\u0001\",\"category\":\"c\",\"value\":1.5}],"
      "\"pages\":[]}");
}

// Every byte of a sequence that is not UTF-8 becomes U+FFFD; the dump
// stays UTF-8 whatever a text holds.
TEST(Output, JsonDumpReplacesEachByteOfSequencesThatAreNotUtf8) {
  // r is the UTF-8 encoding of U+FFFD. Each case counts one replacement per offending byte: the
  // two-byte overlong slash gives two, and the truncated E2 84 after "№" gives two. The last case
  // holds a four-byte character and F4 8F BF BF (U+10FFFF, the highest code point), and both must
  // pass unchanged.
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    const char* what;
    std::string bytes, printed;
  } cases[] = {
      {"overlong slash", "a\xC0\xAFz", "a" + r + r + "z"},
      {"overlong three bytes", "\xE0\x80\xAF", r + r + r},
      {"encoded surrogate", "\xED\xA0\x80.", r + r + r + "."},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"cut short at the end", "№\xE2\x84", "№" + r + r},
      {"well-formed kept", "Ё\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", "Ё\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    PreparedReport report;
    // A value of std::nullopt prints as JSON null.
    report.variables.push_back({c.bytes, "", std::nullopt});
    EXPECT_EQ(dumpJson(report), "{\"copies\":1,\"variables\":[{\"name\":\"" + c.printed +
                                    "\",\"category\":\"\",\"value\":null}],\"pages\":[]}")
        << c.what;
  }
}

// The file is written in pieces as it is made; it must come out as the
// dump, also where a piece ends inside an item of a long report.
TEST(Output, JsonFileIsTheDump) {
  PreparedReport many = smallReport().prepare();
  // Pages 2 to 400 copy the first sheet with new numbers, so the file grows past the size checked
  // below.
  for (int n = 2; n <= 400; ++n) {
    PreparedPage page = many.pages.front();
    page.number = n;
    many.pages.push_back(page);
  }
  auto dir = std::filesystem::temp_directory_path() / "korvel_engine_json_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "report.json").string();
  // An empty report, the small one and the 400-page one are written in turn to the same path, each
  // overwriting the last.
  for (const PreparedReport& report : {PreparedReport(), smallReport().prepare(), many}) {
    writeJson(report, path);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, dumpJson(report)) << report.pages.size() << " pages";
  }
  // 2u << 16 is 131072 bytes.
  EXPECT_GT(std::filesystem::file_size(path), 2u << 16) << "long enough to be written in several pieces";
  // A missing parent directory makes writeJson throw EPrinterError, the same type the PNG, PDF and
  // printer outputs throw.
  EXPECT_THROW(writeJson(many, (dir / "missing" / "x.json").string()), EPrinterError);
  std::filesystem::remove_all(dir);
}

TEST(Output, PngAndPdfFilesAreWritten) {
  PreparedReport prepared = smallReport().prepare();
  auto dir = std::filesystem::temp_directory_path() / "korvel_engine_output_test";
  std::filesystem::create_directories(dir);
  std::string png = (dir / "page.png").string(), pdf = (dir / "report.pdf").string();
  // Page index 0 at 96 dpi.
  writePng(prepared, 0, png, 96);
  QImage image(QString::fromStdString(png));
  // A4 at 96 dpi: 210 mm / 25.4 × 96 = 793.7 → 794 px wide and 297 mm → 1122.5 → 1123 px high.
  EXPECT_EQ(image.width(), 794);
  EXPECT_EQ(image.height(), 1123);
  // The rule sits at 20 mm, which is 75.6 → 75 px. x = 400 lies inside its span of 10 to 200 mm
  // (about 38 to 756 px), and a value of 0 means black.
  EXPECT_EQ(image.pixelColor(400, static_cast<int>(20 / 25.4 * 96)).value(), 0) << "the thick rule is drawn";

  writePdf(prepared, pdf);
  std::ifstream in(pdf, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  // A PDF file starts with the signature "%PDF-".
  EXPECT_EQ(head, "%PDF-");
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

  // Index 1 is past the report's only page.
  EXPECT_THROW(writePng(prepared, 1, png, 96), EPrinterError);
  EXPECT_THROW(writePng(prepared, 0, (dir / "missing" / "x.png").string(), 96), EPrinterError);
  EXPECT_THROW(writePdf(prepared, (dir / "missing" / "x.pdf").string()), EPrinterError);
  std::filesystem::remove_all(dir);
}

TEST(Output, PrintingWithoutAPrinterIsAClearError) {
  // The message below only appears when the system has no printer, so the test skips itself when
  // one is installed.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  try {
    printReport(smallReport().prepare(), "Default");
    // This line is reached only if printReport returns without throwing.
    FAIL();
  } catch (const EPrinterError& e) {
    EXPECT_STREQ(e.what(), "В системе не установлен ни один принтер");
  }
}

}  // namespace
}  // namespace korvel::engine
