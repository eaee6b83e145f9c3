// The expression editor: what it offers, building an expression by double
// clicks, the check in Russian, and putting the result into the selected
// text as one undoable step.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "designer_fixture.h"
#include "ui/designer/expression_catalog.h"
#include "ui/designer/expression_check.h"
#include "ui/designer/expression_editor.h"
#include "ui/designer/property_panel.h"

namespace korvel::designer::testing {
namespace {

// The catalogue row reached by the captions, from the top.
QTreeWidgetItem* row(QTreeWidget* tree, const QStringList& path) {
  // The walk starts at the invisible root, so the first caption must match a top-level row. Each
  // caption then goes down one level, comparing the text in column 0 exactly, and takes the first
  // child that matches.
  QTreeWidgetItem* item = tree->invisibleRootItem();
  for (const QString& caption : path) {
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount() && !next; ++i)
      if (item->child(i)->text(0) == caption) next = item->child(i);
    // A caption with no matching child ends the walk with null, so a wrong path never returns a
    // partial row. An empty path returns the invisible root itself.
    if (!next) return nullptr;
    item = next;
  }
  return item;
}

void doubleClick(QTreeWidget* tree, const QStringList& path) {
  QTreeWidgetItem* item = row(tree, path);
  // ASSERT_ in a void helper returns only from the helper. The message names the failing path
  // joined with slashes, such as "Функции/IIF(, , )".
  ASSERT_NE(item, nullptr) << path.join('/').toStdString();
  // Scrolling first puts the row inside the viewport, so the centre taken next is a point the view
  // can receive clicks on.
  tree->scrollToItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  // An item view takes a double click only on the row it was pressed on.
  QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Only the group's direct items are taken, in their order. Comparing the result checks both which
// captions are there and how they are sorted; subgroups are left out.
std::vector<std::string> captions(const CatalogGroup& group) {
  std::vector<std::string> names;
  for (const CatalogItem& item : group.items) names.push_back(item.caption);
  return names;
}

TEST(ExpressionCatalog, ListsEachFieldTheTextsReadOnceAndTheVariablesByCategory) {
  engine::Report report;
  // No text reads the dataset "empty", so its group is expected to exist but hold no items.
  report.datasets = {{"ds", "link", nullptr}, {"empty", "link2", nullptr}};
  // The expectations below show how these are grouped. "loose" comes before any heading and stays
  // at the top. The valueless " Flags" becomes a category shown as "Flags". "Flag1", which has a
  // value, falls into that category.
  report.variables = {{"loose", std::nullopt}, {" Flags", std::nullopt}, {"Flag1", Value::text("'1'")}};
  engine::TextObject reads, literal;
  // "Beta" and "beta" differ only in case and are expected to appear once, as "Beta". "xds" is not
  // a dataset of the report. "alpha" is read inside IIF, and "Gamma" is read without angle
  // brackets.
  reads.setText(
      "[<ds.\"Beta\">] [DS.\"beta\"] [xds.\"Other\"]\r\n[IIF(<ds.\"alpha\"> = 1, ds.\"Gamma\", 0)]");
  // A literal text is printed as it is, so "Printed" must not reach the catalogue.
  literal.setLiteralText("[<ds.\"Printed\">]");
  report.pages.push_back({});
  report.pages[0].bands.push_back({});
  report.pages[0].bands[0].objects = {reads, literal};

  const std::vector<CatalogGroup> catalog = expressionCatalog(report);
  ASSERT_EQ(catalog.size(), 4u);
  const CatalogGroup& data = catalog[0];
  ASSERT_EQ(data.groups.size(), 2u);
  // Sorting ignores case: alpha, Beta, Gamma. The unknown dataset adds nothing, and the repeated
  // field adds nothing.
  EXPECT_EQ(captions(data.groups[0]), (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
  EXPECT_EQ(data.groups[0].items[1].insertion, "<ds.\"Beta\">");
  EXPECT_TRUE(data.groups[1].items.empty());

  const CatalogGroup& variables = catalog[1];
  EXPECT_EQ(captions(variables), std::vector<std::string>{"loose"});
  ASSERT_EQ(variables.groups.size(), 1u);
  EXPECT_EQ(variables.groups[0].caption, "Flags");
  EXPECT_EQ(captions(variables.groups[0]), std::vector<std::string>{"Flag1"});
  // A variable is inserted as its name in angle brackets; a field is inserted as dataset and
  // quoted field in brackets.
  EXPECT_EQ(variables.groups[0].items[0].insertion, "<Flag1>");
}

TEST_F(DesignerTest, ExpressionBuiltFromAFunctionAVariableAndAFieldChecksAndComesBackInBrackets) {
  ExpressionEditor editor(report, nullptr);
  EXPECT_EQ(editor.windowTitle(), "Выражение");
  editor.show();
  QLineEdit* edit = editor.edit();

  // Inserting the IIF template leaves the cursor inside the brackets at the first argument. The
  // variable then lands there: "IIF(<Pr_ONds>, , )".
  doubleClick(editor.catalog(), {"Функции", "IIF(, , )"});
  EXPECT_EQ(edit->text(), "IIF(, , )");
  doubleClick(editor.catalog(), {"Переменные", "PrValue", "Pr_ONds"});
  QTest::keyClicks(edit, " = 1");
  // After " = 1" is typed, the two Right moves pass "," and the space, so the field goes into the
  // second slot. End then Left puts the cursor before ")" for the "0".
  QTest::keyClick(edit, Qt::Key_Right);
  QTest::keyClick(edit, Qt::Key_Right);
  doubleClick(editor.catalog(), {"Данные", "frxDatasetPrCap", "SumNDS"});
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_Left);
  QTest::keyClicks(edit, "0");
  EXPECT_EQ(edit->text(), "IIF(<Pr_ONds> = 1, <frxDatasetPrCap.\"SumNDS\">, 0)");

  // check() fills the verdict label. bracketed() wraps the text in square brackets, the form a
  // text object holds an expression in.
  EXPECT_TRUE(editor.check());
  EXPECT_EQ(editor.verdict()->text(), "Выражение верно.");
  EXPECT_EQ(editor.bracketed(), "[IIF(<Pr_ONds> = 1, <frxDatasetPrCap.\"SumNDS\">, 0)]");
  // accept() closes with Accepted here only because the expression checked; the broken-expression
  // test shows the other case.
  editor.accept();
  EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(DesignerTest, ExpressionEditorOffersTheTemplatesFieldsTheSystemValuesAndTheFunctions) {
  ExpressionEditor editor(report, nullptr);
  // Each catalogue row is looked up by its exact captions on the fixture's waybill report. A null
  // row fails the check and names its path.
  for (const QStringList& path :
       {QStringList{"Данные", "frxDatasetPrStr", "KolF"}, QStringList{"Данные", "frxDatasetPrCap", "DateDoc"},
        QStringList{"Переменные", "cpVariables", "cp_Pr_ONds"}, QStringList{"Функции", "SUM(, )"},
        QStringList{"Функции", "FloatToStr()"}, QStringList{"Системные", "Page"},
        QStringList{"Системные", "TotalPages"}, QStringList{"Системные", "Line"},
        QStringList{"Системные", "Time"}})
    EXPECT_NE(row(editor.catalog(), path), nullptr) << path.join('/').toStdString();
}

// One expression and the exact message expressionError returns for it.
struct CheckCase {
  const char* expression;
  const char* verdict;  // empty: the expression is right
};

class ExpressionCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ExpressionCheck, SaysInRussianWhatIsWrong) {
  // The message is compared as a std::string, so the Russian UTF-8 text must match byte for byte.
  const QString error = expressionError(QString::fromUtf8(GetParam().expression));
  EXPECT_EQ(error.toStdString(), GetParam().verdict);
}

// Positions count characters from 1, not bytes. The unclosed IIF is 30 characters long, so the
// error falls at 31, just past the end. "1 +" has 3 characters, giving 4. In "SUM(1)" the ")"
// stands at 6. An unclosed quote or "<" is reported where it opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionCheck,
    ::testing::Values(
        CheckCase{"IIF(<Pr_ONds> = 1, 'да', 'нет')", ""},
        CheckCase{"SUM(<frxDatasetPrStr.\"Kol\">, MasterData1)", ""},
        CheckCase{"frxDatasetPrCap.\"DateDoc\"", ""},
        CheckCase{"IIF(<Pr_ONds> = 1, 'да', 'нет'",
                  "Ошибка в символе 31: ожидалось \",\" или \")\", а выражение кончилось."},
        CheckCase{"Foo(1)", "Ошибка в символе 1: неизвестная функция \"Foo\"."},
        CheckCase{"IIF(1, 2)",
                  "Ошибка в символе 1: у IIF три аргумента: условие, значение «да», значение «нет»."},
        CheckCase{"'abc", "Ошибка в символе 1: текст в кавычках не закрыт."},
        CheckCase{" ", "Ошибка в символе 1: выражение пустое."},
        CheckCase{"1 +", "Ошибка в символе 4: выражение оборвалось, не хватает продолжения."},
        CheckCase{"<Pr_ONds", "Ошибка в символе 1: после \"<\" нет \">\"."},
        CheckCase{"SUM(1)", "Ошибка в символе 6: ожидалось \",\" и имя бэнда, а стоит \")\"."}));

TEST_F(DesignerTest, ExpressionEditorKeepsABrokenExpressionOpenAndSaysWhy) {
  ExpressionEditor editor(report, nullptr);
  editor.show();
  // "Foo" is not a known function, so accept() has to refuse.
  editor.edit()->setText("Foo(1)");
  editor.accept();
  // The dialog stays visible and shows the verdict instead of closing.
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.verdict()->text(), "Ошибка в символе 1: неизвестная функция \"Foo\".");
}

TEST_F(DesignerTest, ExpressionGoesInAtTheTextCursorAsOneUndoStep) {
  // The text is stored with "\r\n", but the panel shows it with "\n", as the expectations after
  // the insertion show.
  text("Memo1").setText("один\r\nдва");
  window->selectObject("Memo1");
  EXPECT_TRUE(window->expressionAction()->isEnabled());
  QPlainTextEdit* box = window->properties()->textEdit();
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(6);  // after "один", the line end and "д"
  box->setTextCursor(cursor);
  const int steps = window->document().undoStack().count();

  // The insertion must change the object's lines and the panel's box alike.
  ASSERT_TRUE(window->insertExpression("[Line]"));
  EXPECT_EQ(text("Memo1").lines, (std::vector<std::string>{"один", "д[Line]ва"}));
  EXPECT_EQ(box->toPlainText(), "один\nд[Line]ва");
  // 12 is 6 plus the 6 characters of "[Line]", so the cursor ends just after what was inserted.
  EXPECT_EQ(box->textCursor().position(), 12);
  // Both changes together make exactly one undo step.
  EXPECT_EQ(window->document().undoStack().count(), steps + 1);

  window->document().undoStack().undo();
  EXPECT_EQ(text("Memo1").lines, (std::vector<std::string>{"один", "два"}));
  EXPECT_EQ(box->toPlainText(), "один\nдва");
}

TEST_F(DesignerTest, ExpressionGoesOnlyIntoOneTextThatHoldsExpressions) {
  // The fixture gave this object a literal text, so it holds no expressions. Its text is saved
  // here to prove a refused insertion leaves it untouched.
  const std::string printedAsIs = text("cp_SumNDS_1").text();
  window->selectObject("cp_SumNDS_1");  // printed as it is: no expressions
  EXPECT_FALSE(window->expressionAction()->isEnabled());
  EXPECT_FALSE(window->insertExpression("[Line]"));
  EXPECT_EQ(text("cp_SumNDS_1").text(), printedAsIs);

  // With two objects selected there is no single text to insert into.
  window->selectObjects({"Memo1", "NumNakl"});
  EXPECT_FALSE(window->expressionAction()->isEnabled());
  EXPECT_FALSE(window->insertExpression("[Line]"));

  window->clearSelection();
  EXPECT_FALSE(window->expressionAction()->isEnabled());
  // Zero steps proves none of the refusals recorded a change; the fixture's changes come before
  // the window exists.
  EXPECT_EQ(window->document().undoStack().count(), 0);
}

}  // namespace
}  // namespace korvel::designer::testing
