// Designer fixture: loads the waybill template, binds a sample document and
// makes the changes Run makes (a variable, a fixed amount text).
#include "designer_fixture.h"

#include "engine/storage.h"
#include "report/program_names.h"
#include "report/waybill_template.h"
#include "ui/current_application.h"

namespace korvel::designer::testing {

// The Qt application must exist before any widget. The current application is the fixture's own
// recorder, and the destructor clears it.
DesignerTest::DesignerTest() {
  ui::testing::ensureQtApplication();
  ui::setCurrentApplication(&application);
  report = engine::loadReport(report::waybillTemplateXml());
  sample = report::testing::makeSampleWaybill(3);
  sample->bindTo(report);
  report.setScript(report::testing::silentScript());
  // A fixed clock: two preparations a second apart print the same time.
  report.setClock([] { return DateTime{2024, 3, 14, 9, 41, 7}; });
  report::testing::setProducerLine(report);
  report.setVariable("cp_Agreement", Value::text(kAgreement));
  report.findText("cp_SumNDS_1").setLiteralText(kFixedAmount);
  // The window is built after every change to the report.
  window = std::make_unique<DesignerWindow>(report, nullptr);
  // The asker belongs to a window, so each new window needs it again; openWithProgramNames calls
  // this a second time.
  answerQuestions();
}

void DesignerTest::answerQuestions() {
  // The lambda captures this. It records each question's text and returns whatever answer holds at
  // that moment, which tests change between calls.
  window->setAsker([this](const Question& question) {
    questions.push_back(question.text.toStdString());
    return answer;
  });
}

void DesignerTest::openWithProgramNames() {
  DesignerSetup setup;
  for (const report::ProgramName& name : report::waybillProgramNames())
    setup.programNames.push_back({std::string(name.name), std::string(name.use)});
  for (const report::PageTitle& page : report::waybillPageTitles())
    setup.pageTitles.emplace_back(page.page, page.title);
  setup.programTemplate = TemplateContents::of(report);
  // The old window is destroyed before the new one is built on the same report.
  window.reset();
  window = std::make_unique<DesignerWindow>(report, nullptr, std::move(setup));
  answerQuestions();
}

DesignerTest::~DesignerTest() {
  // The window goes first, while the current application is still set.
  window.reset();
  ui::setCurrentApplication(nullptr);
}

const engine::PreparedItem* DesignerTest::item(const engine::PreparedReport& prepared,
                                               const std::string& name) {
  // The search runs through pages and items in order and returns the first item with the name, or
  // null.
  for (const auto& page : prepared.pages)
    for (const auto& i : page.items)
      if (i.name == name) return &i;
  return nullptr;
}

}  // namespace korvel::designer::testing
