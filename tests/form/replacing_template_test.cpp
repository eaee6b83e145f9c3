// A template file beside the host program in place of the built-in one:
// absent, present, not a template, another report's template.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "form/replacing_template.h"
#include "korvel/application.h"
#include "report/waybill_template.h"
#include "ui/current_application.h"

namespace korvel::form {
namespace {

// Records every message and exception text that loadTemplate shows, so the tests can count them.
// The executable path points at no real file.
class ErrorsApplication : public Application {
 public:
  std::vector<std::string> errors;
  std::string title() const override { return "test"; }
  std::string executablePath() const override { return "/nonexistent/host"; }
  QWidget* mainForm() const override { return nullptr; }
  void showException(const std::string& className, const std::string& message) override {
    errors.push_back(className + ": " + message);
  }
  void showMessage(const std::string& text) override { errors.push_back(text); }
  void presentPreview(PreviewDocument&) override {}
};

// Replaces the first occurrence of from.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

class ReplacingTemplateTest : public ::testing::Test {
 protected:
  // Makes this application current before each test so that shown errors land in its list.
  // TearDown clears it again before removing the folder.
  void SetUp() override {
    std::filesystem::create_directories(dir);
    ui::setCurrentApplication(&application);
  }
  void TearDown() override {
    ui::setCurrentApplication(nullptr);
    std::filesystem::remove_all(dir);
  }
  std::string folder() const { return dir.string() + "/"; }

  // The process id in the folder name keeps parallel test processes apart.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvel_replacing_template_" + std::to_string(::getpid()));
  ErrorsApplication application;
};

const std::string kBuiltIn(report::waybillTemplateXml());
// A caption from the built-in template. A case that changes it shows by the loaded text which
// template was used.
const std::string kCaption = "<l>По доверенности №</l>";

TEST_F(ReplacingTemplateTest, AFileBesideTheHostReplacesTheBuiltInTemplateWhenItLoads) {
  struct Case {
    const char* what;
    std::string file;  // empty: no file
    bool used;         // the file replaces the built-in template
  };
  // Only a file that is a template of the same report replaces the built-in one. A cut-off
  // document and a template of another report are both refused.
  const Case cases[] = {
      {"no file", "", false},
      {"a template of the same report", replaced(kBuiltIn, kCaption, "<l>Доверенность №</l>"), true},
      {"not a template", "<report name=\"frxReport2\"><page", false},
      {"another report's template", replaced(kBuiltIn, "name=\"frxReport2\"", "name=\"frxReport1\""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    application.errors.clear();
    // Clears the previous case's file. The name joins the library name, the report name and
    // ".xml".
    std::filesystem::remove(dir / "libkorvel.frxReport2.xml");
    if (!c.file.empty()) std::ofstream(dir / "libkorvel.frxReport2.xml", std::ios::binary) << c.file;

    LoadedTemplate loaded = loadTemplate(kBuiltIn, currentLibraryName, folder());
    // The path is set even when no file exists, because Save offers to write there.
    EXPECT_EQ(loaded.origin.path, folder() + "libkorvel.frxReport2.xml") << "where Save offers to write";
    EXPECT_EQ(loaded.report.findText("cp_Memo117").text(), c.used ? "Доверенность №" : "По доверенности №");
    EXPECT_EQ(loaded.origin.note, c.used ? " (шаблон из файла libkorvel.frxReport2.xml)" : "");
    // A file that exists but is refused must produce exactly one message, naming the file and
    // saying that the built-in template is used instead.
    const bool bad = !c.file.empty() && !c.used;
    ASSERT_EQ(application.errors.size(), bad ? 1u : 0u);
    if (bad) {
      EXPECT_NE(application.errors[0].find("Шаблон из файла «" + folder() +
                                           "libkorvel.frxReport2.xml» не загружен"),
                std::string::npos)
          << application.errors[0];
      EXPECT_NE(application.errors[0].find("по встроенному шаблону"), std::string::npos);
    }
  }
}

// The earlier library name looks for its own file, libkorvel-legacy.frxReport2.xml, so the current
// revision's file is ignored and no note is added.
TEST_F(ReplacingTemplateTest, EachRevisionLooksForItsOwnLibrarysName) {
  std::ofstream(dir / "libkorvel.frxReport2.xml", std::ios::binary)
      << replaced(kBuiltIn, kCaption, "<l>Доверенность №</l>");
  const LoadedTemplate earlier = loadTemplate(kBuiltIn, earlierLibraryName, folder());
  EXPECT_EQ(earlier.origin.path, folder() + "libkorvel-legacy.frxReport2.xml");
  EXPECT_EQ(earlier.origin.note, "") << "the current revision's file is not the earlier one's";
  EXPECT_EQ(replacingTemplateName(earlierLibraryName, "frxReport1"), "libkorvel-legacy.frxReport1.xml");
}

}  // namespace
}  // namespace korvel::form
