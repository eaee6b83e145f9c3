// The designer's Скрипт tab: edits of the script undo like any other, the
// check finds faults and where they are, handlers are made from an object,
// and what is typed runs in the next preparation.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "designer_fixture.h"
#include "engine/prepared.h"
#include "ui/designer/script_editor.h"

namespace korvel::designer::testing {
namespace {

// Types over the whole script and leaves the editor, as a user does.
void typeScript(DesignerWindow& window, const std::string& script) {
  window.centerTabs()->setCurrentWidget(window.scriptEditor());
  QPlainTextEdit* editor = window.scriptEditor()->editor();
  editor->selectAll();
  editor->insertPlainText(QString::fromStdString(script));
  window.centerTabs()->setCurrentIndex(0);
}

TEST_F(DesignerTest, ScriptEditorShowsTheTemplatesScriptAndAnEditUndoesAsOneStep) {
  const std::string original = report.options.script;
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(window->scriptEditor()->script(), original);

  typeScript(*window, "procedure Nothing;\nbegin\nend;\n");
  EXPECT_EQ(report.options.script, "procedure Nothing;\nbegin\nend;\n");
  EXPECT_EQ(window->document().undoStack().count(), 1);

  window->document().undoStack().undo();
  EXPECT_EQ(report.options.script, original);
  EXPECT_EQ(window->scriptEditor()->script(), original);
}

// Esc in the script editor applies what was typed and closes nothing.
TEST_F(DesignerTest, EscInTheScriptEditorAppliesTheTextAndKeepsTheDesignerOpen) {
  window->show();
  window->centerTabs()->setCurrentWidget(window->scriptEditor());
  QPlainTextEdit* editor = window->scriptEditor()->editor();
  editor->setFocus();
  editor->moveCursor(QTextCursor::End);
  editor->insertPlainText("\n// примечание\n");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  EXPECT_NE(report.options.script.find("// примечание"), std::string::npos);
  EXPECT_EQ(window->centerTabs()->currentWidget(), window->scriptEditor());
}

TEST_F(DesignerTest, ScriptCheckNamesTheFaultsLineAndColumnAndPutsTheCursorThere) {
  const std::string original = report.options.script;
  struct Case {
    const char* what;
    std::string script;
    int line;            // of the first problem; 0: none in the text
    const char* starts;  // the first problem's text begins so
  };
  const Case cases[] = {
      {"a statement without its end", "procedure A;\nbegin\n  x := ;\nend;\n", 3, "Строка 3, столбец"},
      {"a handler the objects name is missing", "procedure Other;\nbegin\nend;\n", 0, "Объект "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    typeScript(*window, c.script);
    EXPECT_FALSE(window->scriptEditor()->check());
    QListWidget* problems = window->scriptEditor()->problems();
    ASSERT_GE(problems->count(), 1);
    EXPECT_TRUE(problems->item(0)->text().startsWith(QString::fromUtf8(c.starts)))
        << problems->item(0)->text().toStdString();
    if (c.line > 0) {
      EXPECT_EQ(window->scriptEditor()->editor()->textCursor().blockNumber() + 1, c.line);
    }
  }

  // The template's own script serves every handler its objects name.
  typeScript(*window, original);
  EXPECT_TRUE(window->scriptEditor()->check());
  ASSERT_EQ(window->scriptEditor()->problems()->count(), 1);
  EXPECT_EQ(window->scriptEditor()->problems()->item(0)->text(), QStringLiteral("Ошибок нет."));
}

TEST_F(DesignerTest, AHandlerMadeFromAnObjectIsOneUndoStep) {
  ASSERT_TRUE(text("cp_Memo50").onBeforePrint.empty());
  const std::string original = report.options.script;

  window->selectObject("cp_Memo50");
  window->editHandler(true);  // what "Обработчик «Перед печатью»" runs

  EXPECT_EQ(text("cp_Memo50").onBeforePrint, "cp_Memo50OnBeforePrint");
  EXPECT_NE(report.options.script.find("procedure cp_Memo50OnBeforePrint;"), std::string::npos);
  EXPECT_EQ(window->centerTabs()->currentWidget(), window->scriptEditor());
  EXPECT_EQ(window->document().undoStack().count(), 1);

  window->document().undoStack().undo();
  EXPECT_TRUE(text("cp_Memo50").onBeforePrint.empty());
  EXPECT_EQ(report.options.script, original);
  EXPECT_EQ(window->scriptEditor()->script(), original);
}

TEST_F(DesignerTest, AnEditedRuleRunsInTheNextPreparation) {
  std::string script = report.options.script;
  const std::string rule = "  Memo6_2.Text := kopeiki(COST);\n";
  const auto at = script.find(rule);
  ASSERT_NE(at, std::string::npos);
  script.replace(at, rule.size(), "  Memo6_2.Text := '777,77';\n");
  typeScript(*window, script);

  const engine::PreparedReport prepared = report.prepare();
  const engine::PreparedItem* cost = item(prepared, "Memo6_2");
  ASSERT_NE(cost, nullptr);
  ASSERT_EQ(cost->lines().size(), 1u);
  EXPECT_EQ(cost->lines().front(), "777,77");
}

}  // namespace
}  // namespace korvel::designer::testing
