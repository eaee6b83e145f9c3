// The program-name list the designer protects holds every object that Run
// and the pricing script look up: over a template stripped of every other
// object, Run and the preparation still find all they need.
#include <algorithm>

#include "base/ascii.h"
#include "report/program_names.h"
#include "tests/run/run_fixture.h"
#include "ui/current_application.h"

namespace korvel::testing {
namespace {

using ProgramNamesRunTest = RunTest;

bool declared(const engine::BandObject& object) {
  return std::ranges::any_of(report::waybillProgramNames(), [&](const report::ProgramName& name) {
    return equalsIgnoringCase(name.name, engine::objectName(object));
  });
}

TEST_F(ProgramNamesRunTest, RunAndTheScriptNeedNoObjectOutsideTheList) {
  form::Settings settings = typicalSettings();
  // The options that make Run write the objects it fills only when given.
  settings.Seria = "АБ";
  settings.Prim = "Примечание";
  settings.Face3 = true;
  RunOutcome outcome = runClean(settings);
  engine::Report& report = outcome.form->frxReport2;
  std::size_t kept = 0;
  for (auto& page : report.pages)
    for (auto& band : page.bands) {
      std::erase_if(band.objects, [](const engine::BandObject& object) { return !declared(object); });
      kept += band.objects.size();
    }
  EXPECT_EQ(kept, report::waybillProgramNames().size()) << "a listed name is not in the template";

  RecordingApplication host("host");
  ui::setCurrentApplication(&host);
  outcome.form->Run();
  ui::setCurrentApplication(nullptr);
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
  EXPECT_EQ(host.dumps.size(), 1u);
}

}  // namespace
}  // namespace korvel::testing
