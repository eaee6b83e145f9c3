// Nothing typed or changed in the designer is lost: Esc closes nothing,
// typed text applies when the field is left, closing and opening a file
// over changes ask first, the wheel does not change fields it passes over,
// and a font is chosen from the system's once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include "designer_fixture.h"
#include "engine/storage.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/property_panel.h"

namespace korvel::designer::testing {
namespace {

TEST_F(DesignerTest, EscWhileTypingKeepsTheDesignerOpenAndTheText) {
  window->show();
  window->selectObject("cp_Memo338");
  QPlainTextEdit* box = window->properties()->textEdit();
  box->setFocus();
  box->setPlainText("Набрано, но не применено");
  // Esc inside the text box must not close the designer.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Escape);  // clears the selection, closes nothing
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->selectedObject().empty());
  // The typed text is applied when the selection clears, and nothing is asked.
  EXPECT_EQ(text("cp_Memo338").text(), "Набрано, но не применено");
  EXPECT_TRUE(questions.empty());
}

TEST_F(DesignerTest, TypedTextAppliesBeforeAnotherPropertySelectionOrCtrlEnter) {
  PropertyPanel* panel = window->properties();
  window->selectObject("cp_Memo338");
  panel->textEdit()->setPlainText("Первый");
  // Changing another property first applies the pending text, which gives two steps: the text,
  // then the position.
  panel->leftEdit()->setValue(5);
  EXPECT_EQ(text("cp_Memo338").text(), "Первый");
  EXPECT_EQ(text("cp_Memo338").left, 5);
  EXPECT_EQ(window->document().undoStack().count(), 2);  // the text, then the position

  panel->textEdit()->setPlainText("Второй");
  // Selecting another object applies the pending text to the object that was left.
  window->selectObject("cp_Memo39");
  EXPECT_EQ(text("cp_Memo338").text(), "Второй");

  panel->textEdit()->setPlainText("Третий");
  // Ctrl+Enter applies the text to cp_Memo39, which is now selected.
  QTest::keyClick(panel->textEdit(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(text("cp_Memo39").text(), "Третий");  // applied, no line break added
  EXPECT_EQ(window->document().undoStack().count(), 4);
}

TEST_F(DesignerTest, ClosingWithChangesAsksWhetherToApplyThem) {
  const std::string opened = engine::saveReport(report);
  // Cancel keeps the designer open and the typed change stays. No closes and drops the change, so
  // the report saves as opened. Yes closes and keeps the change.
  const struct {
    Answer answer;
    bool staysOpen;
    bool keepsChange;
  } cases[] = {
      {Answer::Cancel, true, true},
      {Answer::No, false, false},
      {Answer::Yes, false, true},
  };
  const TemplateContents start = TemplateContents::of(report);
  for (const auto& c : cases) {
    openWithProgramNames();  // a fresh designer on the report as it was
    window->show();
    window->selectObject("cp_Memo338");
    window->properties()->textEdit()->setPlainText("Изменено");  // typed, not applied
    questions.clear();
    answer = c.answer;
    window->close();
    EXPECT_EQ(questions.size(), 1u) << static_cast<int>(c.answer);
    EXPECT_EQ(window->isVisible(), c.staysOpen) << static_cast<int>(c.answer);
    EXPECT_EQ(text("cp_Memo338").text() == "Изменено", c.keepsChange) << static_cast<int>(c.answer);
    if (!c.keepsChange) {
      EXPECT_EQ(engine::saveReport(report), opened);
    }
    // The template goes back to its state at the start, so every case begins unchanged.
    window->document().restore(start, QString());
  }
  openWithProgramNames();
  // Unchanged: closes without a question.
  questions.clear();
  window->show();
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(questions.empty());
}

TEST_F(DesignerTest, OpeningAFileOverUnsavedChangesAsksFirst) {
  QTemporaryDir folder;
  const std::string file = folder.filePath("waybill.xml").toStdString();
  ASSERT_TRUE(window->saveTo(file));
  window->selectObject("cp_Memo338");
  // The width change leaves the designer with unsaved work.
  window->properties()->widthEdit()->setValue(100);
  answer = Answer::Cancel;
  // Cancel refuses to open the file, and the width of 100 stays.
  EXPECT_FALSE(window->openFrom(file));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(text("cp_Memo338").width, 100);

  answer = Answer::No;
  EXPECT_TRUE(window->openFrom(file));
  // No discards the change and loads the saved file, where the width is 190.
  EXPECT_EQ(text("cp_Memo338").width, 190);
  EXPECT_TRUE(window->openFrom(file));  // nothing unsaved: no question
  // The third open asked nothing, so the count is still two.
  EXPECT_EQ(questions.size(), 2u);
}

TEST_F(DesignerTest, WheelOverThePanelChangesNoFieldWithoutFocus) {
  window->resize(1200, 500);
  window->show();
  window->selectObject("cp_Memo338");
  window->pageView(0)->setFocus();
  PropertyPanel* panel = window->properties();
  for (QWidget* field :
       std::initializer_list<QWidget*>{panel->fontSizeEdit(), panel->fontFamilyBox(), panel->widthEdit()}) {
    const QPoint centre = field->rect().center();
    // One notch of the wheel (120) is sent straight to each field while the page view holds the
    // focus.
    QWheelEvent wheel(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &wheel);
  }
  // No step is recorded, and the font size field still shows the object's size.
  EXPECT_EQ(window->document().undoStack().count(), 0);
  EXPECT_EQ(panel->fontSizeEdit()->value(), text("cp_Memo338").font.sizePt);
}

TEST_F(DesignerTest, FontIsChosenFromTheSystemFontsAsOneStep) {
  window->selectObject("cp_Memo338");
  QComboBox* family = window->properties()->fontFamilyBox();
  // The box is not editable, so only the listed families can be chosen.
  EXPECT_FALSE(family->isEditable());
  const QStringList system = QFontDatabase::families();
  ASSERT_FALSE(system.isEmpty());
  for (const QString& name : system)
    EXPECT_GE(family->findText(name, Qt::MatchFixedString), 0) << name.toStdString();
  const QString chosen = system.back();
  const int index = family->findText(chosen, Qt::MatchFixedString);
  family->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
  emit family->activated(index);
  EXPECT_EQ(text("cp_Memo338").font.family, chosen.toStdString());
  EXPECT_EQ(window->document().undoStack().count(), 1);
}

}  // namespace
}  // namespace korvel::designer::testing
