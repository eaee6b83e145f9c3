// A template that carries its script: the handlers it names run from it,
// with fresh globals each pass, and a script that does not parse or fails
// stops the preparation with the report, handler, line and column.
#include <gtest/gtest.h>

#include "base/number_text.h"
#include "engine/storage.h"
#include "engine/template_script.h"
#include "test_support.h"
#include "tests/support/memory_dataset.h"

namespace korvel::engine {
namespace {

using ::korvel::testing::MemoryDataset;
using testing::itemsNamed;

// Wraps the script in CDATA inside a template named Waybill with doublePass on. Its masterData
// band over ds holds Cost, naming both Cost handlers, and its page footer holds Total, naming
// TotalBefore.
std::string templateWith(const std::string& script) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<report name=\"Waybill\" doublePass=\"true\">\n"
         "  <script><![CDATA[" +
         script +
         "]]></script>\n"
         "  <datasets>\n"
         "    <dataset name=\"ds\"/>\n"
         "  </datasets>\n"
         "  <page name=\"P\">\n"
         "    <band name=\"MD\" kind=\"masterData\" height=\"10\" dataset=\"ds\">\n"
         "      <text name=\"Cost\" left=\"0\" top=\"0\" width=\"50\" height=\"5\" "
         "onBeforePrint=\"CostBefore\" "
         "onAfterPrint=\"CostAfter\"/>\n"
         "    </band>\n"
         "    <band name=\"PF\" kind=\"pageFooter\" height=\"10\">\n"
         "      <text name=\"Total\" left=\"0\" top=\"0\" width=\"50\" height=\"5\" "
         "onBeforePrint=\"TotalBefore\"/>\n"
         "    </band>\n"
         "  </page>\n"
         "</report>\n";
}

// Lines counts CostBefore calls and Sum adds Q * 1.5 after each Cost prints. If globals carried
// over from the first pass, both would come out larger.
const char* const kScript = R"(
var
  Sum: Currency;
  Lines: Integer;

procedure CostBefore;
begin
  Lines := Lines + 1;
  Cost.Text := FormatFloat('#0.00', <ds."Q"> * 1.5) + ' #' + IntToStr(Lines);
end;

procedure CostAfter;
begin
  Sum := Sum + <ds."Q"> * 1.5;
end;

procedure TotalBefore;
begin
  Total.Text := FormatFloat('#0.00', Sum);
end;
)";

class TemplateScript : public ::testing::Test {
 protected:
  // FormatFloat follows the separator set here, hence commas in the expected texts. TearDown puts
  // the locale's separator back for later tests.
  void SetUp() override { setDecimalSeparator(','); }
  void TearDown() override { useLocaleDecimalSeparator(); }

  // Each call loads a new report and binds the fixture's dataset. The script is built from the
  // report name and script text read from the template, so the name reaches the error messages.
  std::vector<std::string> texts(const std::string& script, const std::string& object) {
    Report report = loadReport(templateWith(script));
    report.bindDataset("ds", &data);
    report.setScript(templateScript(report.options.name, report.options.script));
    std::vector<std::string> found;
    for (const PreparedItem& item : itemsNamed(report.prepare(), object)) found.push_back(item.text);
    return found;
  }

  // Gives the EReportError message from preparing, or "no error" when preparing completes.
  std::string errorOf(const std::string& script) {
    try {
      texts(script, "Cost");
    } catch (const EReportError& error) {
      return error.message();
    }
    return "no error";
  }

  MemoryDataset data{{{"Q", ValueType::Integer}}, {{Value::integer(1)}, {Value::integer(3)}}};
};

TEST_F(TemplateScript, StoredScriptRunsTheHandlersWithFreshGlobalsEachPass) {
  EXPECT_EQ(texts(kScript, "Cost"), (std::vector<std::string>{"1,50 #1", "4,50 #2"}));
  // Sum is 1.5 + 4.5 = 6, shown once as "6,00" on the single page.
  EXPECT_EQ(texts(kScript, "Total"), std::vector<std::string>{"6,00"});
}

TEST_F(TemplateScript, IsKeptExactlyWhenTheTemplateIsSavedAgain) {
  const std::string xml = templateWith(kScript);
  Report report = loadReport(xml);
  // The script is kept byte for byte, including its leading newline.
  EXPECT_EQ(report.options.script, kScript);
  EXPECT_EQ(saveReport(report), xml);
  // "]]>" cannot stand inside one CDATA section: it is split over two.
  report.options.script += "// a ]]> inside\n";
  // After saving with the split, reloading must join the two sections back into the same text.
  EXPECT_EQ(loadReport(saveReport(report)).options.script, report.options.script);
}

TEST_F(TemplateScript, ErrorsNameTheReportTheHandlerTheLineAndTheColumn) {
  struct Case {
    const char* what;
    std::string script;
    const char* message;
  };
  const Case cases[] = {
      {"a script that does not parse", "procedure CostBefore;\nbegin\n  Cost.Text := (1 + ;\nend;\n",
       "Отчёт Waybill, обработчик CostBefore, строка 3, столбец 21: скрипт не разобран: здесь не может "
       "стоять \";\""},
      {"a failure while running",
       "procedure CostBefore;\nvar x: Integer;\nbegin\n  Cost.Text := 1 / x;\nend;\n",
       "Отчёт Waybill, обработчик CostBefore, строка 4, столбец 3: деление на ноль"},
      {"a handler the script lacks", "procedure Other;\nbegin\nend;\n",
       "Отчёт Waybill, обработчик CostBefore: в скрипте нет процедуры CostBefore"},
  };
  // Columns count from 1. In case one, the ";" in "  Cost.Text := (1 + ;" is character 21. In case
  // two, column 3 is where the statement starts, and x is never assigned. A missing procedure has
  // no position, so no line or column is given.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.script), c.message) << c.what;
}

}  // namespace
}  // namespace korvel::engine
