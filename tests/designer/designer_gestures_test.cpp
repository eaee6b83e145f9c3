// Editing with the mouse and the edit bar on a small template: selecting
// several objects, moving them together, edges catching, the grid,
// drawing new objects, aligning and spreading, copying and pasting.
// Every gesture is one undoable step.
#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QTest>
#include <QUndoStack>

#include "engine/storage.h"
#include "tests/ui/sample_report.h"
#include "ui/current_application.h"
#include "ui/designer/designer_window.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/scene_units.h"

namespace korvel::designer::testing {
namespace {

// A (10, 5, 20 × 5) is the first selected, the one the others line up with.
constexpr const char* kTemplate = R"(<report name="r"><page name="P">
<band name="Title" kind="reportTitle" height="40">
  <text name="A" left="10" top="5" width="20" height="5"/>
  <text name="B" left="50" top="12" width="30" height="6"/>
  <text name="C" left="110" top="26" width="15" height="4"/>
  <text name="Memo1" left="150" top="2" width="10" height="3"/>
  <text name="Memo7" left="170" top="2" width="10" height="3"/>
</band>
<band name="Footer" kind="pageFooter" height="10"/>
</page></report>)";

class GesturesTest : public ::testing::Test {
 protected:
  // Qt and the current application come first, then the template and a window. Only "A" has a
  // program name, so only deleting A can ask a question. The window is then sized and shown so
  // mouse points reach a visible viewport.
  GesturesTest() {
    ui::testing::ensureQtApplication();
    ui::setCurrentApplication(&application);
    report = engine::loadReport(kTemplate);
    DesignerSetup setup;
    setup.programNames = {{"A", "программа пишет сюда текст"}};
    window = std::make_unique<DesignerWindow>(report, nullptr, std::move(setup));
    window->setAsker([this](const Question& question) {
      questions.push_back(question.text.toStdString());
      return answer;
    });
    window->resize(1800, 1000);
    window->show();
    // A large window at zoom 1 keeps every point that at() gives on screen for the whole gesture.
    window->setZoom(1);  // the whole band in sight: points stay put while dragging
  }
  ~GesturesTest() override {
    window.reset();
    ui::setCurrentApplication(nullptr);
  }

  // std::visit reads the geometry of any object kind. An unknown name fails the test and yields an
  // empty rectangle.
  QRectF box(const std::string& name) {
    const auto place = window->document().find(name);
    EXPECT_TRUE(place) << name;
    if (!place) return {};
    return std::visit([](const auto& o) { return QRectF(o.left, o.top, o.width, o.height); },
                      window->document().object(*place));
  }
  // A point of band `band` (millimetres from its top left) on the view.
  QPoint at(double xMm, double yMm, std::size_t band = 0) {
    PageView* view = window->pageView(0);
    BandItem* item = window->pageScene(0)->bandItem(band);
    // Millimetres become scene units in the band's own coordinates, then scene coordinates, then
    // viewport pixels.
    return view->mapFromScene(item->mapToScene(QPointF(sceneFromMm(xMm), sceneFromMm(yMm))));
  }
  QWidget* viewport() { return window->pageView(0)->viewport(); }
  // The same keys are held on press and release. The mouse reaches the end point in two moves,
  // through the midpoint.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(viewport(), Qt::LeftButton, keys, from);
    QTest::mouseMove(viewport(), (from + to) / 2);
    QTest::mouseMove(viewport(), to);
    QTest::mouseRelease(viewport(), Qt::LeftButton, keys, to);
  }
  QUndoStack& undo() { return window->document().undoStack(); }

  ui::testing::RecordingApplication application;
  engine::Report report;
  std::unique_ptr<DesignerWindow> window;
  std::vector<std::string> questions;
  Answer answer = Answer::No;
};

using Names = std::vector<std::string>;

TEST_F(GesturesTest, CtrlClickAndARubberBandSelectSeveralObjects) {
  // (12, 7) lies inside A (10…30, 5…10), (60, 15) inside B (50…80, 12…18), and (115, 28) inside C
  // (110…125, 26…30). A Shift click adds just as Ctrl does.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(12, 7));
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, at(60, 15));
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, at(115, 28));
  EXPECT_EQ(window->selectedObjects(), (Names{"A", "B", "C"}));
  QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ControlModifier, at(60, 15));
  EXPECT_EQ(window->selectedObjects(), (Names{"A", "C"})) << "a second Ctrl+click takes it out";
  // After B is taken out, the first selected object is still A.
  EXPECT_EQ(window->selectedObject(), "A");

  // The band from (5, 1) to (85, 20) overlaps A and B, while C starts at x 110. Without Ctrl the
  // band replaces the selection.
  drag(at(5, 1), at(85, 20));  // touches A and B, not C
  EXPECT_EQ(window->selectedObjects(), (Names{"A", "B"}));
  drag(at(100, 22), at(130, 35), Qt::ControlModifier);
  EXPECT_EQ(window->selectedObjects(), (Names{"A", "B", "C"})) << "Ctrl adds what the band touches";
  EXPECT_EQ(undo().count(), 0) << "selecting changes nothing";
}

TEST_F(GesturesTest, DraggingMovesTheWholeSelectionInOneStep) {
  window->selectObjects({"A", "B"});
  // Pressing inside A and moving 3 mm shifts both selected objects by 3: A from 10 to 13 and B
  // from 50 to 53.
  drag(at(15, 7), at(18, 7));
  EXPECT_EQ(box("A").left(), 13);
  EXPECT_EQ(box("B").left(), 53);
  EXPECT_EQ(box("C").left(), 110) << "not selected";
  EXPECT_EQ(undo().count(), 1);
  undo().undo();
  EXPECT_EQ(box("A").left(), 10);
  EXPECT_EQ(box("B").left(), 50);

  // By a handle: every selected object's right edge moves alike.
  drag(at(30, 10), at(34, 10));
  // (30, 10) is A's bottom-right corner, so the drag takes the handle rather than moving the
  // objects. 4 mm widens A from 20 to 24 and B from 30 to 34. The new step replaces the one undone
  // above, so the count is still 1.
  EXPECT_EQ(box("A").width(), 24);
  EXPECT_EQ(box("B").width(), 34);
  EXPECT_EQ(undo().count(), 1);
}

TEST_F(GesturesTest, AnotherObjectsEdgeCatchesTheDraggedEdgeAndShowsAGuide) {
  window->selectObject("C");
  const QPoint from = at(115, 28), to = at(115 - 30.3, 28);  // left edge to 79.7, near B's right (80)
  QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(viewport(), to);
  // The guide shows only while the button is down.
  EXPECT_EQ(window->pageScene(0)->guides().size(), 1u) << "one vertical guide at B's right edge";
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
  // The left edge snaps from 79.7 to 80. The top keeps 26 because the drag was level.
  EXPECT_EQ(box("C").left(), 80);
  EXPECT_EQ(box("C").top(), 26);
  EXPECT_TRUE(window->pageScene(0)->guides().empty());
}

TEST_F(GesturesTest, TheGridMakesWholeStepsUntilSwitchedOff) {
  struct Case {
    bool grid;
    double left;  // A's left after a 3.3 mm drag
  };
  // Snapping to the grid turns the 3.3 mm drag into 13.5. Without the grid, A lands at 13.3 within
  // the pixel tolerance.
  for (const Case& c : {Case{true, 13.5}, Case{false, 13.3}}) {
    window->setSnapToGrid(c.grid);
    window->selectObject("A");
    drag(at(15, 7), at(18.3, 7));
    EXPECT_NEAR(box("A").left(), c.left, 0.15) << "grid " << c.grid;  // a pixel is 0.26 mm
    // Undoing returns A to 10, so every case starts from the same place.
    undo().undo();
  }
}

TEST_F(GesturesTest, DrawsNewObjectsWhereTheMouseDragged) {
  window->setTool(DesignerWindow::Tool::Text);
  // The dragged corners (60, 25) and (90, 32) give 30 × 7. Memo2 is the next free name after
  // Memo1; Memo7 does not stop it.
  drag(at(60, 25), at(90, 32));
  EXPECT_EQ(window->selectedObject(), "Memo2") << "Memo1 is taken";
  EXPECT_EQ(box("Memo2"), QRectF(60, 25, 30, 7));
  EXPECT_EQ(window->tool(), DesignerWindow::Tool::Select) << "one object per choice of the tool";

  window->setTool(DesignerWindow::Tool::Line);
  // The drag is 0.5 mm across and 30 mm down. The line comes out vertical with width 0, so the
  // sideways drift is dropped.
  drag(at(140, 3), at(140.5, 33));
  const auto place = window->document().find(window->selectedObject());
  ASSERT_TRUE(place);
  const auto& line = std::get<engine::LineObject>(window->document().object(*place));
  EXPECT_EQ(line.direction, engine::LineDirection::Vertical);
  EXPECT_EQ(QRectF(line.left, line.top, line.width, line.height), QRectF(140, 3, 0, 30));

  // Each drawn object is its own step. Undoing both removes Memo2 again.
  EXPECT_EQ(undo().count(), 2);
  undo().undo();
  undo().undo();
  EXPECT_FALSE(window->document().find("Memo2"));
}

TEST_F(GesturesTest, AlignsAndSpreadsToTheFirstSelectedInOneStep) {
  struct Case {
    Arrangement how;
    QRectF b, c;  // B (50, 12, 30 × 6) and C (110, 26, 15 × 4) after, A (10, 5, 20 × 5) staying
  };
  // A's edges are 10…30 across and 5…10 down. Rights puts B at 30 − 30 = 0 and C at 30 − 15 = 15.
  // Bottoms puts B at 10 − 6 = 4 and C at 10 − 4 = 6. The centre across, 20, puts B at 5 and C at
  // 12.5.
  const Case cases[] = {
      {Arrangement::Lefts, {10, 12, 30, 6}, {10, 26, 15, 4}},
      {Arrangement::Rights, {0, 12, 30, 6}, {15, 26, 15, 4}},
      {Arrangement::Tops, {50, 5, 30, 6}, {110, 5, 15, 4}},
      {Arrangement::Bottoms, {50, 4, 30, 6}, {110, 6, 15, 4}},
      {Arrangement::CentresAcross, {5, 12, 30, 6}, {12.5, 26, 15, 4}},
      {Arrangement::CentresDown, {50, 4.5, 30, 6}, {110, 5.5, 15, 4}},
      {Arrangement::SameWidth, {50, 12, 20, 6}, {110, 26, 20, 4}},
      {Arrangement::SameHeight, {50, 12, 30, 5}, {110, 26, 15, 5}},
      // 10…125 across holds 65 mm of objects: two gaps of 25 mm.
      {Arrangement::SpreadAcross, {55, 12, 30, 6}, {110, 26, 15, 4}},
      // 5…30 down holds 15 mm: two gaps of 5 mm.
      {Arrangement::SpreadDown, {50, 15, 30, 6}, {110, 26, 15, 4}},
  };
  // The saved report is compared after each undo, to prove the undo restores it exactly.
  const std::string stored = engine::saveReport(report);
  for (const Case& c : cases) {
    window->selectObjects({"A", "B", "C"});
    window->arrange(c.how);
    const QString what = arrangementCaption(c.how);
    EXPECT_EQ(box("A"), QRectF(10, 5, 20, 5)) << what.toStdString();
    EXPECT_EQ(box("B"), c.b) << what.toStdString();
    EXPECT_EQ(box("C"), c.c) << what.toStdString();
    ASSERT_EQ(undo().count(), 1) << what.toStdString();
    // The step is named with the arrangement's caption.
    EXPECT_EQ(undo().undoText(), what);
    undo().undo();
    EXPECT_EQ(engine::saveReport(report), stored) << what.toStdString();
    // Clearing the stack lets the next case expect a count of exactly 1.
    undo().clear();
  }
}

TEST_F(GesturesTest, PastedObjectsGetFreshNamesAndGoAside) {
  window->selectObjects({"B", "Memo7"});
  window->copySelected();
  window->paste();
  // B becomes B1, and Memo7 becomes Memo2 because Memo1 is taken.
  EXPECT_EQ(window->selectedObjects(), (Names{"B1", "Memo2"})) << "Memo1 is taken";
  // The copy sits 2 mm right and down: 50, 12 becomes 52, 14.
  EXPECT_EQ(box("B1"), QRectF(52, 14, 30, 6)) << "a little aside from the original in its own band";
  EXPECT_EQ(box("B"), QRectF(50, 12, 30, 6));
  window->paste();
  EXPECT_EQ(window->selectedObjects(), (Names{"B2", "Memo3"}));
  window->duplicateSelected();
  EXPECT_EQ(window->selectedObjects(), (Names{"B3", "Memo4"}));
  EXPECT_EQ(box("B3"), QRectF(54, 16, 30, 6)) << "beside the copy it was made from";

  // This selects the footer, band 1 of page 0, as the paste target.
  window->selectBand(0, 1);
  window->paste();
  const auto place = window->document().find("B4");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->band, 1u) << "into the selected band";
  // Pasted into another band, the copy keeps its original coordinates with no offset.
  EXPECT_EQ(box("B4"), QRectF(50, 12, 30, 6)) << "where it was in its own band";

  EXPECT_EQ(undo().count(), 4) << "one step per paste or duplicate";
  while (undo().canUndo()) undo().undo();
  // With every step undone, the title band holds its five objects again and the footer holds none.
  EXPECT_EQ(report.pages[0].bands[0].objects.size(), 5u);
  EXPECT_TRUE(report.pages[0].bands[1].objects.empty());
}

TEST_F(GesturesTest, DeletingSeveralAsksOnceForTheProgramsObjects) {
  window->selectObjects({"A", "B"});
  window->deleteSelected();
  // B has no program name, so the single question names only «A». Answering No keeps both objects.
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("«A»"), std::string::npos) << questions[0];
  EXPECT_TRUE(window->document().find("A")) << "answered no";
  EXPECT_TRUE(window->document().find("B"));

  answer = Answer::Yes;
  window->deleteSelected();
  EXPECT_FALSE(window->document().find("A"));
  EXPECT_FALSE(window->document().find("B"));
  // Answering Yes deletes both as one step, and one undo brings both back.
  EXPECT_EQ(undo().count(), 1);
  undo().undo();
  EXPECT_TRUE(window->document().find("A"));
  EXPECT_TRUE(window->document().find("B"));
}

TEST_F(GesturesTest, ArrowKeysMoveTheWholeSelection) {
  window->selectObjects({"A", "C"});
  // The arrow key goes to the focused view; without focus it would not move the selection.
  window->pageView(0)->setFocus();
  QTest::keyClick(window->pageView(0), Qt::Key_Right);
  // Every selected object moves by kStepMm.
  EXPECT_EQ(box("A").left(), 10 + kStepMm);
  EXPECT_EQ(box("C").left(), 110 + kStepMm);
  EXPECT_EQ(undo().count(), 1);
}

}  // namespace
}  // namespace korvel::designer::testing
