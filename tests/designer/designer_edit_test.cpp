// Editing the waybill in the designer: what it shows after a run, property
// panel, keys and mouse, objects and bands, variables, undo and redo, and
// the preview prepared again when the designer closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <cstdlib>

#include "designer_fixture.h"
#include "engine/output.h"
#include "engine/storage.h"
#include "ui/designer/object_list.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/property_panel.h"
#include "ui/designer/scene_units.h"
#include "ui/designer/variables_panel.h"
#include "ui/preview_window.h"
#include "ui/report_preview.h"
#include "ui/sheet_view.h"

namespace korvel::designer::testing {
namespace {

// Walks every item of the tree depth first, nested rows included, and returns the first whose
// column 0 equals the name exactly, or nullptr if none does; it serves both the object list and
// the variables tree, where variables sit under a group row.
QTreeWidgetItem* findRow(QTreeWidget* tree, const QString& name) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0) == name) return *it;
  return nullptr;
}

TEST_F(DesignerTest, ShowsEveryPageBandObjectAndVariableAsRunLeftThem) {
  // One tab per report page, in report order.
  ASSERT_EQ(window->pageTabs()->count(), 2);
  EXPECT_EQ(window->pageTabs()->tabText(0), "CapPage");
  EXPECT_EQ(window->pageTabs()->tabText(1), "SpecPage");
  // Every band of every page needs a band item in its page scene, and every object in it needs
  // both a scene item and a row in the object list.
  for (std::size_t p = 0; p < report.pages.size(); ++p)
    for (std::size_t b = 0; b < report.pages[p].bands.size(); ++b) {
      ASSERT_NE(window->pageScene(p)->bandItem(b), nullptr);
      for (const auto& object : report.pages[p].bands[b].objects) {
        ASSERT_NE(window->pageScene(p)->item(engine::objectName(object)), nullptr)
            << engine::objectName(object);
        EXPECT_NE(findRow(window->objectList(), QString::fromStdString(engine::objectName(object))), nullptr);
      }
    }

  // The fixed amount Run wrote, not the stored expression; expressions as written.
  window->selectObject("cp_SumNDS_1");
  EXPECT_EQ(window->properties()->textEdit()->toPlainText(), QString::fromUtf8(kFixedAmount));
  EXPECT_TRUE(window->properties()->literalBox()->isChecked());
  EXPECT_EQ(window->properties()->formatEdit()->text(), "%2.2f");
  window->selectObject("cp_memo338");  // any case
  // The lookup ignored case, while selectedObject() returns the name as stored.
  EXPECT_EQ(window->selectedObject(), "cp_Memo338");
  EXPECT_EQ(window->properties()->textEdit()->toPlainText(), "[frxDatasetPrCap.\"NamePlatSkl\"]");
  EXPECT_EQ(window->properties()->widthEdit()->value(), 190);

  // The variable's row shows its value in column 1 and sits under its group row.
  QTreeWidgetItem* agreement = findRow(window->variables()->tree(), "cp_Agreement");
  ASSERT_NE(agreement, nullptr);
  EXPECT_EQ(agreement->text(1), QString::fromUtf8(kAgreement));
  ASSERT_NE(agreement->parent(), nullptr);
  EXPECT_EQ(agreement->parent()->text(0), "cpVariables");
}

TEST_F(DesignerTest, TheObjectListShowsEachObjectsTextBesideItsName) {
  const struct {
    const char* name;
    QString text;
  } rows[] = {{"cp_Memo338", "[frxDatasetPrCap.\"NamePlatSkl\"]"},
              {"cp_SumNDS_1", QString::fromUtf8(kFixedAmount)},
              {"Memo88", QString::fromStdString(text("Memo88").text()).simplified()}};
  // The expected text for Memo88 is its stored text after simplified(), which turns line breaks
  // and runs of whitespace into single spaces.
  for (const auto& row : rows) {
    QTreeWidgetItem* item = findRow(window->objectList(), row.name);
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(window->objectList()->headerItem()->text(1), "Текст");
    EXPECT_EQ(item->text(1), row.text) << row.name;
  }
}

TEST_F(DesignerTest, PropertyPanelChangesTextAndPositionWithUndoAndRedo) {
  // The serialised report before any edit, compared again once every change is undone.
  const std::string stored = engine::saveReport(report);
  // The selection is made through the object list's current item, and the window follows it.
  window->objectList()->setCurrentItem(findRow(window->objectList(), "cp_Memo39"));
  ASSERT_EQ(window->selectedObject(), "cp_Memo39");
  PropertyPanel* panel = window->properties();
  // The text only takes effect when the apply button is clicked; the left and top fields apply as
  // soon as their values change.
  panel->textEdit()->setPlainText("Основание: [cp_Agreement]\nвторая строка");
  panel->applyTextButton()->click();
  panel->leftEdit()->setValue(30.5);
  panel->topEdit()->setValue(70);

  // The line break typed as \n is stored as \r\n.
  EXPECT_EQ(text("cp_Memo39").text(), "Основание: [cp_Agreement]\r\nвторая строка");
  EXPECT_EQ(text("cp_Memo39").left, 30.5);
  EXPECT_EQ(text("cp_Memo39").top, 70);
  QUndoStack& undo = window->document().undoStack();
  // Three undo entries: the text, the left edge and the top edge.
  ASSERT_EQ(undo.count(), 3);
  const QPointF moved = window->pageScene(0)->item("cp_Memo39")->pos();
  // The scene item moves too; its x is the scene measure of 30.5 mm.
  EXPECT_DOUBLE_EQ(moved.x(), sceneFromMm(30.5));

  // Undo runs newest first: top goes back, then left goes back to its earlier 25, and the panel
  // and the scene item follow the model.
  undo.undo();
  undo.undo();
  EXPECT_EQ(text("cp_Memo39").left, 25);
  EXPECT_EQ(panel->leftEdit()->value(), 25);
  EXPECT_DOUBLE_EQ(window->pageScene(0)->item("cp_Memo39")->pos().x(), sceneFromMm(25));
  // The third undo restores the text, after which the saved report equals the snapshot exactly.
  undo.undo();
  EXPECT_EQ(engine::saveReport(report), stored);
  // Redoing all three brings back the two text lines and left 30.5.
  undo.redo();
  undo.redo();
  undo.redo();
  EXPECT_EQ(text("cp_Memo39").lines.size(), 2u);
  EXPECT_EQ(text("cp_Memo39").left, 30.5);

  // Prepared, the edited box shows the variable Run set, where it was moved.
  const engine::PreparedReport prepared = report.prepare();
  const engine::PreparedItem* box = item(prepared, "cp_Memo39");
  ASSERT_NE(box, nullptr);
  // Preparing replaces [cp_Agreement] with the variable's value, and the stored \r\n comes out as
  // \n.
  EXPECT_EQ(box->text, "Основание: Договор № 7\nвторая строка");
  // The prepared left is the page's left margin plus the object's 30.5.
  EXPECT_NEAR(box->leftMm, report.pages[0].marginLeft + 30.5, 1e-6);
}

TEST_F(DesignerTest, PropertyPanelEditsEveryStoredRangeItalicUnderlineAndWordsOfChoices) {
  window->selectObject("cp_Memo338");
  PropertyPanel* panel = window->properties();
  // A stored template may hold sizes up to 200 pt and positions far off
  // the paper: the panel sets them rather than cutting them short.
  panel->fontSizeEdit()->setValue(150);
  panel->leftEdit()->setValue(-3000);
  panel->italicBox()->setChecked(true);
  panel->underlineBox()->setChecked(true);
  QComboBox* halign = panel->halignBox();
  // Each choice carries a word as its item data, and the right one is picked by that word rather
  // than by its index.
  halign->setCurrentIndex(halign->findData(QStringLiteral("right")));
  const engine::TextObject& edited = text("cp_Memo338");
  EXPECT_EQ(edited.font.sizePt, 150);
  EXPECT_EQ(edited.left, -3000);
  EXPECT_TRUE(edited.font.italic);
  EXPECT_TRUE(edited.font.underline);
  EXPECT_EQ(edited.halign, engine::HAlign::Right);
  const std::string saved = engine::saveReport(report);
  // The saved report writes the three font settings as adjacent attributes, in this order.
  EXPECT_NE(saved.find("size=\"150\" italic=\"true\" underline=\"true\""), std::string::npos);

  // Shown again as stored, the choice by its word.
  window->selectObject("cp_Memo39");
  window->selectObject("cp_Memo338");
  EXPECT_EQ(panel->fontSizeEdit()->value(), 150);
  EXPECT_TRUE(panel->italicBox()->isChecked());
  EXPECT_EQ(halign->currentData().toString(), "right");
}

// edit() runs the editor callback on the report, prepares the report again and replaces the shown
// pages; it returns false when there is no editor or the new prepare fails.
TEST_F(DesignerTest, PreviewIsPreparedAgainWhenTheDesignerCloses) {
  const engine::PreparedReport first = report.prepare();
  ui::ReportPreview preview(first, "Default");
  EXPECT_FALSE(preview.edit(nullptr));  // no editor: Edit does nothing
  preview.setEditor(report, [](engine::Report& edited, QWidget*) {
    // The designer lives only inside the callback, so its destruction as the callback returns is
    // the designer closing.
    DesignerWindow designer(edited, nullptr);
    designer.selectObject("cp_Memo338");
    designer.properties()->textEdit()->setPlainText("Исправлено вручную");
    designer.properties()->applyTextButton()->click();
    // Band 0 of page 0 is selected, so the panel's band height field edits that band.
    designer.selectBand(0, 0);
    designer.properties()->bandHeightEdit()->setValue(120);
  });
  ASSERT_TRUE(preview.edit(nullptr));
  EXPECT_NE(preview.dumpJson().find("Исправлено вручную"), std::string::npos);
  // The shown pages are exactly what a fresh prepare of the edited report gives.
  EXPECT_EQ(preview.dumpJson(), engine::dumpJson(report.prepare()));
  EXPECT_EQ(report.pages[0].bands[0].height, 120);
  // Run's changes are still there.
  EXPECT_EQ(text("cp_SumNDS_1").text(), kFixedAmount);
  // No error was reported during the edit.
  EXPECT_TRUE(application.errors.empty());
}

TEST_F(DesignerTest, EditThatBreaksTheReportKeepsTheOldPreview) {
  const engine::PreparedReport first = report.prepare();
  ui::ReportPreview preview(first, "Default");
  preview.setEditor(report, [](engine::Report& edited, QWidget*) {
    DesignerWindow designer(edited, nullptr);
    designer.selectObject("cp_Memo338");
    // "[1 +]" is an expression that cannot be evaluated, so preparing the edited report fails.
    designer.properties()->textEdit()->setPlainText("[1 +]");
    designer.properties()->applyTextButton()->click();
  });
  // edit() returns false and one error is reported with its exception type as a prefix, while the
  // preview keeps the pages it had.
  EXPECT_FALSE(preview.edit(nullptr));
  ASSERT_EQ(application.errors.size(), 1u);
  EXPECT_EQ(application.errors[0].rfind("EReportError: ", 0), 0u) << application.errors[0];
  EXPECT_EQ(preview.dumpJson(), engine::dumpJson(first));
}

TEST_F(DesignerTest, PreviewWindowEditButtonRunsTheEditAndShowsNewPages) {
  const engine::PreparedReport first = report.prepare();
  // second copies first and repeats its last page.
  engine::PreparedReport second = first;
  second.pages.push_back(second.pages.back());
  ui::PreviewWindow preview(
      first, [] { return ui::PrintOutcome(); }, nullptr);
  // The edit button stays disabled until an edit action is given.
  EXPECT_FALSE(preview.editButton()->isEnabled());
  preview.setEditAction([&] { preview.showReport(second); });
  ASSERT_TRUE(preview.editButton()->isEnabled());
  preview.editButton()->click();
  // The action shows second: the pages of first plus the repeated one make 3.
  EXPECT_EQ(preview.sheetView()->pageCount(), 3);
}

TEST_F(DesignerTest, ArrowKeysMoveAndShiftArrowsResizeInHalfMillimetres) {
  // The window is shown and the view focused so that the key clicks reach the view.
  window->show();
  window->selectObject("Memo59");
  PageView* view = window->pageView(1);
  view->setFocus();
  const double left = text("Memo59").left, top = text("Memo59").top;
  const double width = text("Memo59").width, height = text("Memo59").height;
  // Each row is the total change from the starting geometry, not the change made by that key
  // alone: Right moves left by 0.5, Down adds 0.5 to top, Left takes left back, Shift+Right widens
  // by 0.5, Shift+Down adds 0.5 to the height, and Up takes top back.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double left, top, width, height;
  } steps[] = {
      {Qt::Key_Right, Qt::NoModifier, 0.5, 0, 0, 0},       {Qt::Key_Down, Qt::NoModifier, 0.5, 0.5, 0, 0},
      {Qt::Key_Left, Qt::NoModifier, 0, 0.5, 0, 0},        {Qt::Key_Right, Qt::ShiftModifier, 0, 0.5, 0.5, 0},
      {Qt::Key_Down, Qt::ShiftModifier, 0, 0.5, 0.5, 0.5}, {Qt::Key_Up, Qt::NoModifier, 0, 0, 0.5, 0.5},
  };
  for (const auto& step : steps) {
    QTest::keyClick(view, step.key, step.modifiers);
    EXPECT_NEAR(text("Memo59").left, left + step.left, 1e-9);
    EXPECT_NEAR(text("Memo59").top, top + step.top, 1e-9);
    EXPECT_NEAR(text("Memo59").width, width + step.width, 1e-9);
    EXPECT_NEAR(text("Memo59").height, height + step.height, 1e-9);
  }
  // One undo entry per key press, six in all.
  EXPECT_EQ(window->document().undoStack().count(), 6);
}

TEST_F(DesignerTest, MouseMovesAnObjectAndResizesItByItsCorner) {
  // A fixed window size, the second page and zoom 1 make the pixel positions worked out below land
  // on the intended parts of the object.
  window->resize(1600, 1000);
  window->show();
  window->pageTabs()->setCurrentIndex(1);
  window->setZoom(1);
  PageView* view = window->pageView(1);
  ObjectItem* memo = window->pageScene(1)->item("Memo88");
  ASSERT_NE(memo, nullptr);
  const double left = text("Memo88").left, width = text("Memo88").width, height = text("Memo88").height;
  view->ensureVisible(memo);
  // Maps a point in the item's own coordinates, in scene units, through the scene to viewport
  // pixels.
  const auto at = [&](QPointF itemPoint) { return view->mapFromScene(memo->mapToScene(itemPoint)); };

  const QPoint centre = at(QPointF(sceneFromMm(width / 2), sceneFromMm(height / 2)));
  // Pressing at the centre selects the object and starts a move; the 10 mm drag to the right then
  // moves its left edge by 10 mm.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(window->selectedObject(), "Memo88");
  QTest::mouseMove(view->viewport(), centre + QPoint(qRound(sceneFromMm(10)), 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, centre + QPoint(qRound(sceneFromMm(10)), 0));
  EXPECT_NEAR(text("Memo88").left, left + 10, 1e-9);

  const QPoint corner = at(QPointF(sceneFromMm(width), sceneFromMm(height)));
  // 7 mm: clear of the neighbours' edges, which would catch the corner.
  const QPoint pulled = corner + QPoint(qRound(sceneFromMm(7)), qRound(sceneFromMm(3)));
  // Pressing on the bottom-right corner resizes instead of moving: width and height grow by the
  // drag, and the left edge stays where the move left it.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, corner);
  QTest::mouseMove(view->viewport(), pulled);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pulled);
  EXPECT_NEAR(text("Memo88").left, left + 10, 1e-9);
  EXPECT_NEAR(text("Memo88").width, width + 7, 1e-9);
  EXPECT_NEAR(text("Memo88").height, height + 3, 1e-9);
  // One undo entry per drag: the move and the resize.
  EXPECT_EQ(window->document().undoStack().count(), 2);
}

TEST_F(DesignerTest, MouseDragsABandsLowerEdgeToANewHeight) {
  window->resize(1600, 1000);
  window->show();
  window->pageTabs()->setCurrentIndex(1);
  window->setZoom(1);
  PageView* view = window->pageView(1);
  BandItem* band = window->pageScene(1)->bandItem(1);  // MasterData1
  const double height = report.pages[1].bands[1].height;
  view->ensureVisible(band);
  // The press point lies 20 mm in from the band's left and 2 scene units below its lower edge,
  // where the edge can be grabbed.
  const QPoint edge = view->mapFromScene(band->mapToScene(QPointF(sceneFromMm(20), sceneFromMm(height) + 2)));
  const QPoint pulled = edge + QPoint(0, qRound(sceneFromMm(6)));
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(view->viewport(), pulled);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pulled);
  // The 0.3 tolerance allows for the pixel rounding of the drag.
  EXPECT_NEAR(report.pages[1].bands[1].height, height + 6, 0.3);
  EXPECT_EQ(window->document().undoStack().count(), 1);
  window->document().undoStack().undo();
  // Undo restores the exact earlier height.
  EXPECT_EQ(report.pages[1].bands[1].height, height);
}

TEST_F(DesignerTest, AddsAndDeletesObjectsAndChangesBandsUndoably) {
  const std::string stored = engine::saveReport(report);
  const std::size_t objects = report.pages[1].bands[1].objects.size();
  // With a band selected, new objects go into that band and become the selection.
  window->selectBand(1, 1);  // MasterData1
  window->addText();
  const std::string added = window->selectedObject();
  ASSERT_FALSE(added.empty());
  // The new text object's generated name begins with Memo.
  EXPECT_EQ(added.rfind("Memo", 0), 0u);
  EXPECT_EQ(report.pages[1].bands[1].objects.size(), objects + 1);
  EXPECT_NE(window->pageScene(1)->item(added), nullptr);
  window->addLine();
  const std::string line = window->selectedObject();
  // The line is appended as the band's last object; deleting it removes it from both the document
  // and the scene and clears the selection.
  EXPECT_TRUE(std::holds_alternative<engine::LineObject>(report.pages[1].bands[1].objects.back()));
  window->deleteSelected();
  EXPECT_FALSE(window->document().find(line));
  EXPECT_EQ(window->pageScene(1)->item(line), nullptr);
  EXPECT_TRUE(window->selectedObject().empty());

  window->selectBand(1, 1);
  // The band height field and the grows box apply to the selected band at once.
  window->properties()->bandHeightEdit()->setValue(25);
  window->properties()->bandGrowsBox()->setChecked(false);
  EXPECT_EQ(report.pages[1].bands[1].height, 25);
  EXPECT_FALSE(report.pages[1].bands[1].grows);
  // The band below moves down with the taller band.
  EXPECT_GT(window->pageScene(1)->bandItem(2)->y(), window->pageScene(1)->bandItem(1)->y() + sceneFromMm(25));

  window->deleteSelected();  // a band is selected: nothing to delete
  QUndoStack& undo = window->document().undoStack();
  // Five entries: text added, line added, line deleted, height changed and grows cleared; the
  // delete made while only a band was selected added none.
  EXPECT_EQ(undo.count(), 5);
  while (undo.canUndo()) undo.undo();
  EXPECT_EQ(engine::saveReport(report), stored);
  EXPECT_EQ(window->pageScene(1)->item(added), nullptr);
  while (undo.canRedo()) undo.redo();
  EXPECT_TRUE(window->document().find(added));
  EXPECT_EQ(report.pages[1].bands[1].height, 25);
}

TEST_F(DesignerTest, NewObjectsGoWhereTheyCoverNothing) {
  // A line can have zero width or height, and an empty QRectF intersects nothing, so each side
  // counts as at least 0.5 to give lines an area to test.
  const auto area = [](const engine::BandObject& object) {
    return std::visit(
        [](const auto& o) { return QRectF(o.left, o.top, std::max(o.width, 0.5), std::max(o.height, 0.5)); },
        object);
  };
  for (std::size_t band : {0u, 1u, 2u}) {  // the crowded first-page bands
    window->selectBand(0, band);
    window->addText();
    window->addLine();
    const auto& objects = report.pages[0].bands[band].objects;
    // The band's last two objects are the ones just added; each is checked against all the others,
    // the other new one included.
    for (std::size_t added = objects.size() - 2; added < objects.size(); ++added)
      for (std::size_t other = 0; other < objects.size(); ++other) {
        if (other == added) continue;
        EXPECT_FALSE(area(objects[added]).intersects(area(objects[other])))
            << engine::objectName(objects[added]) << " covers " << engine::objectName(objects[other]);
      }
  }
}

TEST_F(DesignerTest, ZoomToWidthFillsTheViewWithThePage) {
  window->resize(1400, 900);
  window->show();
  PageView* view = window->pageView(0);
  window->fitWidth();
  // After fitWidth(), the page width times the horizontal scale matches the viewport width within
  // a pixel, leaving nothing to scroll sideways.
  EXPECT_NEAR(view->sceneRect().width() * view->transform().m11(), view->viewport()->width(), 1);
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

TEST_F(DesignerTest, RenamingRejectsTakenAndMalformedNames) {
  window->selectObject("Memo93");
  QLineEdit* name = window->properties()->nameEdit();
  // These must all be rejected: a name another object holds in different case, the names of an
  // object, a page and a band, an empty name, a leading digit and a space.
  for (const char* bad : {"memo94", "cp_Memo338", "SpecPage", "MasterData1", "", "1abc", "два слова"}) {
    name->setText(QString::fromUtf8(bad));
    emit name->editingFinished();
    // Each rejected name is put back in the field, leaves the object unchanged and reports one
    // error, which makes seven errors and no undo entry.
    EXPECT_EQ(name->text(), "Memo93") << bad;
    EXPECT_TRUE(window->document().find("Memo93")) << bad;
  }
  EXPECT_EQ(application.errors.size(), 7u);
  EXPECT_EQ(window->document().undoStack().count(), 0);

  // An accepted name renames the object in the document, in the selection and in the scene.
  name->setText("Memo93_Total");
  emit name->editingFinished();
  EXPECT_TRUE(window->document().find("Memo93_Total"));
  EXPECT_EQ(window->selectedObject(), "Memo93_Total");
  EXPECT_NE(window->pageScene(1)->item("Memo93_Total"), nullptr);
  // Its handler binding stays as it was.
  EXPECT_EQ(text("Memo93_Total").onAfterPrint, "Memo93OnAfterPrint");
  // Undoing the rename restores the old name in both the document and the panel.
  window->document().undoStack().undo();
  EXPECT_TRUE(window->document().find("Memo93"));
  EXPECT_EQ(window->properties()->nameEdit()->text(), "Memo93");
}

TEST_F(DesignerTest, VariableValuesAreEditedAsExpressions) {
  QTreeWidgetItem* agreement = findRow(window->variables()->tree(), "cp_Agreement");
  ASSERT_NE(agreement, nullptr);
  // Column 1 holds the value as an expression: the quotes are kept in the stored value, and
  // preparing evaluates it to the text inside them.
  agreement->setText(1, "'Договор № 9'");
  ASSERT_TRUE(report.findVariable("cp_Agreement")->value);
  EXPECT_EQ(report.findVariable("cp_Agreement")->value->asText(), "'Договор № 9'");
  EXPECT_EQ(item(report.prepare(), "cp_Memo39")->text, "Договор № 9");

  window->variables()->tree()->setCurrentItem(findRow(window->variables()->tree(), "cp_Agreement"));
  // The variables panel's push button clears the value of the current variable.
  window->variables()->findChild<QPushButton*>()->click();
  EXPECT_FALSE(report.findVariable("cp_Agreement")->value);

  // Two undos revert the clearing and then the edit, back to the original value.
  window->document().undoStack().undo();
  window->document().undoStack().undo();
  EXPECT_EQ(report.findVariable("cp_Agreement")->value->asText(), kAgreement);
  EXPECT_EQ(findRow(window->variables()->tree(), "cp_Agreement")->text(1), QString::fromUtf8(kAgreement));
}

TEST_F(DesignerTest, PreviewsAndPrintsFromTheDesigner) {
  int shown = 0, pages = 0;
  // The presenter stands in for the preview window: it counts calls and reads the page count, and
  // the designer window must be passed as parent.
  window->setPreviewPresenter([&](PreviewDocument& document, QWidget* parent) {
    ++shown;
    pages = document.pageCount();
    EXPECT_EQ(parent, window.get());
  });
  window->preview();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(pages, 2);

  // A printer name that does not exist makes print() report one error prefixed with EPrinterError.
  report.options.printer = "Нет такого принтера";
  window->print();
  ASSERT_EQ(application.errors.size(), 1u);
  EXPECT_EQ(application.errors[0].rfind("EPrinterError: ", 0), 0u) << application.errors[0];
}

TEST_F(DesignerTest, QtStandardButtonsAndDialogsSpeakRussian) {
  // Qt's own texts must come back in Russian, which holds only when a Russian translation is
  // installed for these contexts.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Имя файла:");
}

TEST_F(DesignerTest, ScreenshotsWhenAsked) {
  // Skipped unless the environment variable is set; otherwise three window grabs are saved to
  // files.
  if (!std::getenv("KORVEL_DESIGNER_SCREENSHOTS"))
    GTEST_SKIP() << "set KORVEL_DESIGNER_SCREENSHOTS to take them";
  // Not shown: the offscreen screen is smaller than an ordinary desktop.
  window->resize(1440, 900);
  window->selectObject("cp_Memo39");
  // Pending events are processed so that the window is laid out and painted before the grab.
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save("/tmp/designer-cap.png"));
  window->selectBand(1, 1);
  window->setZoom(1.5);
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save("/tmp/designer-lines.png"));
  window->selectObject("Memo94");
  // The tab widget that has two tabs, the second being "Переменные", is switched to that tab.
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
    if (tabs->count() == 2 && tabs->tabText(1) == "Переменные") tabs->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_TRUE(window->grab().save("/tmp/designer-variables.png"));
}

}  // namespace
}  // namespace korvel::designer::testing
