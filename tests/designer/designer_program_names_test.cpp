// Names the program fills or reads are protected in the designer: marked in
// the list and on the page with what uses them, deleting or renaming one
// asks first, a template that no longer prepares keeps the designer open
// with its undo history, and the program's template can be put back.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include "designer_fixture.h"
#include "engine/storage.h"
#include "ui/designer/object_list.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/property_panel.h"

namespace korvel::designer::testing {
namespace {

// Each test here starts from the DesignerTest fixture with openWithProgramNames already called in
// the constructor, so every test sees the template in the state that call sets up.
class ProgramNamesTest : public DesignerTest {
 protected:
  ProgramNamesTest() { openWithProgramNames(); }
};

// Walks every item of the tree depth-first with QTreeWidgetItemIterator and compares column 0
// exactly; it returns the first match, or nullptr when no row has that name, which is why callers
// ASSERT the result before using it.
QTreeWidgetItem* row(QTreeWidget* tree, const QString& name) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0) == name) return *it;
  return nullptr;
}

TEST_F(ProgramNamesTest, ProgramNamesAreMarkedWithWhatUsesThem) {
  // The use text recorded for Memo93 must appear in two places: in the object list's tooltip and
  // in the tooltip of its item on page 1's scene.
  const std::string use = window->document().programName("Memo93")->use;
  QTreeWidgetItem* listed = row(window->objectList(), "Memo93");
  ASSERT_NE(listed, nullptr);
  EXPECT_TRUE(listed->toolTip(0).contains(QString::fromStdString(use)));
  EXPECT_TRUE(window->pageScene(1)->item("Memo93")->toolTip().contains(QString::fromStdString(use)));

  QTreeWidgetItem* plain = row(window->objectList(), "cp_Line1");
  ASSERT_NE(plain, nullptr);
  // A name the program does not use must have no mention of the program, so the check looks for
  // the word stem rather than for a particular use text.
  EXPECT_FALSE(plain->toolTip(0).contains(QStringLiteral("программ")));
}

TEST_F(ProgramNamesTest, PagesShowTheNamesPeopleKnowThemBy) {
  // A tab's text joins the page's name and its title with a dash, while the object list puts the
  // title in column 1 of the page's own row.
  ASSERT_EQ(window->pageTabs()->count(), 2);
  EXPECT_EQ(window->pageTabs()->tabText(0), "CapPage — Первый лист");
  EXPECT_EQ(window->pageTabs()->tabText(1), "SpecPage — Спецификация");
  for (const auto& [page, title] :
       {std::pair{"CapPage", "Первый лист"}, std::pair{"SpecPage", "Спецификация"}}) {
    const auto rows = window->objectList()->findItems(page, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1) << page;
    EXPECT_EQ(rows[0]->text(1), QString::fromUtf8(title)) << "beside the page's name in the object list";
  }
}

TEST_F(ProgramNamesTest, DeletingOrRenamingAProgramNameAsksFirst) {
  // The No case must leave the document unchanged, and the Yes case must apply the change and then
  // undo it, so both cases start from the same document and the plain deletion after the loop sees
  // the template as it was opened.
  const struct {
    Answer answer;
    bool done;
  } cases[] = {{Answer::No, false}, {Answer::Yes, true}};
  for (const auto& c : cases) {
    answer = c.answer;
    questions.clear();
    window->selectObject("Memo93");
    window->deleteSelected();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Memo93"), std::string::npos);
    EXPECT_NE(questions[0].find(window->document().programName("Memo93")->use), std::string::npos);
    // find gives something false once the object is gone, so !find matches done only when a Yes
    // answer let the deletion through.
    EXPECT_EQ(!window->document().find("Memo93"), c.done);
    if (c.done) window->document().undoStack().undo();

    questions.clear();
    window->selectObject("cp_SumTov");
    window->properties()->nameEdit()->setText("cp_SumTovar");
    // setText alone renames nothing; the rename and its question come only when editingFinished is
    // emitted, as when a user leaves the field.
    emit window->properties()->nameEdit()->editingFinished();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(!window->document().find("cp_SumTov"), c.done);
    // On a No answer the field must show the old name again rather than keep what was typed.
    EXPECT_EQ(window->properties()->nameEdit()->text(), c.done ? "cp_SumTovar" : "cp_SumTov");
    if (c.done) window->document().undoStack().undo();
  }
  // A name the program does not use goes without a question.
  questions.clear();
  window->selectObject("cp_Line1");
  window->deleteSelected();
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(window->document().find("cp_Line1"));
}

TEST_F(ProgramNamesTest, ATemplateThatNoLongerPreparesKeepsTheDesignerOpenWithItsUndo) {
  // The text "[1 +]" is an expression that cannot be evaluated. With the answer Yes, close tries
  // the changed template, fails, reports exactly one error that starts with the EReportError
  // prefix, and stays open with the edit still undoable. Once that edit is undone, close succeeds
  // and adds no further error.
  window->show();
  window->selectObject("cp_Memo338");
  window->properties()->textEdit()->setPlainText("[1 +]");
  answer = Answer::Yes;
  window->close();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(application.errors.size(), 1u);
  EXPECT_EQ(application.errors[0].rfind("EReportError: Накладная по изменённому шаблону не готовится", 0), 0u)
      << application.errors[0];
  // A count of 1 means the failed close kept the one text edit and added no steps of its own.
  EXPECT_EQ(window->document().undoStack().count(), 1);

  window->document().undoStack().undo();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(application.errors.size(), 1u);
}

TEST_F(ProgramNamesTest, RestoringPutsBackTheProgramTemplateUndoably) {
  // program holds the saved form of the template as it was opened, and edited holds the form after
  // one deletion and one move, so both can be compared byte for byte.
  const std::string program = engine::saveReport(report);
  answer = Answer::Yes;
  window->selectObject("Memo93");
  window->deleteSelected();
  window->selectObject("cp_Memo338");
  window->properties()->leftEdit()->setValue(12);
  const std::string edited = engine::saveReport(report);

  // The restore must give back exactly the form the template had when opened, including the
  // deleted Memo93, and a single undo must give back exactly the edited form, so the restore is
  // one undo step.
  window->restoreProgramTemplate();
  EXPECT_EQ(engine::saveReport(report), program);
  EXPECT_TRUE(window->document().find("Memo93"));
  window->document().undoStack().undo();
  EXPECT_EQ(engine::saveReport(report), edited);
}

}  // namespace
}  // namespace korvel::designer::testing
