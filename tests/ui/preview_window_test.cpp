// The preview window on the offscreen platform: buttons, paging by keys
// and wheel, zoom by keys and Ctrl+wheel, the status line, going to a
// sheet, the title, Enter, and Print with its outcome.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "tests/ui/sample_report.h"
#include "ui/current_application.h"
#include "ui/preview_window.h"
#include "ui/report_preview.h"
#include "ui/sheet_view.h"

namespace korvel::ui {
namespace {

using testing::RecordingApplication;
using testing::whenOpen;

// The event sits at the viewport's centre and carries only an angle delta. 120 is one notch, and a
// negative angle scrolls down or zooms out. sendEvent delivers it at once, so its effect can be
// checked on the next line without processing events.
void wheel(QWidget* viewport, int angle, Qt::KeyboardModifiers modifiers) {
  const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
  QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
}

// Members are built in declaration order, so the application, the report and the print callback
// all exist before the window.
class PreviewWindowTest : public ::testing::Test {
 protected:
  // The window is a member, so the application must exist before it is built.
  bool qtReady = (testing::ensureQtApplication(), true);
  // Four sheets: the count behind "из 4" and the last page, 3, in the paging tests.
  engine::PreparedReport report = testing::sampleReport(4);
  int printed = 0;
  // This is the outcome of a successful print: no error text, printer "PDF", 2 copies. These are
  // the parts of "Отправлено на принтер PDF: 2 экз.".
  PrintOutcome outcome{"", "PDF", 2};
  // The print action reads outcome through this each time it runs. Assigning outcome in a test
  // changes what the next print reports, and printed counts the runs.
  PreviewWindow window{report,
                       [this] {
                         ++printed;
                         return outcome;
                       },
                       nullptr};
  // The view is the window's own and is bound after the window is built. The reference lives only
  // as long as the fixture.
  SheetView& view = *window.sheetView();

  // The fixed 900×700 size keeps the fit measures repeatable. processEvents lets the show and
  // resize take effect before anything is measured.
  void showWindow() {
    window.resize(900, 700);
    window.show();
    QApplication::processEvents();
  }
  // There are 25.4 mm to an inch. At 96 dpi this gives 3.78 px/mm, so A4's 210 mm is qRound(793.7)
  // = 794 px at 100 %.
  double pixelsPerMm() const { return view.logicalDpiX() / 25.4; }
};

TEST_F(PreviewWindowTest, IsModalWithPrintEnabledAndEditDisabled) {
  EXPECT_TRUE(window.isModal());
  EXPECT_TRUE(window.printButton()->isEnabled());
  EXPECT_FALSE(window.editButton()->isEnabled());
}

TEST_F(PreviewWindowTest, ShowsPagesAtOneHundredPercent) {
  showWindow();
  ASSERT_EQ(view.pageCount(), 4);
  EXPECT_EQ(view.pageRect(0).width(), qRound(210 * pixelsPerMm()));
  EXPECT_EQ(view.pageRect(0).height(), qRound(297 * pixelsPerMm()));
}

// PageDown on the last sheet stays at 3, and PageUp on the first stays at 0. The second pass, sent
// to the view, starts again from sheet 0 because the first pass ends there.
TEST_F(PreviewWindowTest, KeysPageThroughTheReport) {
  showWindow();
  EXPECT_EQ(view.currentPage(), 0);
  const struct {
    Qt::Key key;
    int page;
  } steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_End, 3},   {Qt::Key_PageDown, 3},
               {Qt::Key_PageUp, 2},   {Qt::Key_Home, 0},     {Qt::Key_PageUp, 0}};
  for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&view)}) {
    for (const auto& step : steps) {
      QTest::keyClick(target, step.key);
      EXPECT_EQ(view.currentPage(), step.page) << "after key " << step.key;
    }
  }
}

// The view is scrolled 100 px down into sheet 2. PageUp first returns to that sheet's top, not to
// sheet 1.
TEST_F(PreviewWindowTest, PageUpInsideAPageGoesToItsTopFirst) {
  showWindow();
  view.showPage(2);
  QScrollBar* bar = view.verticalScrollBar();
  const int top = bar->value();
  bar->setValue(top + 100);
  QTest::keyClick(&window, Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), top);
}

// A wheel turn without Ctrl scrolls and leaves the zoom at 1.
TEST_F(PreviewWindowTest, WheelScrollsThePages) {
  showWindow();
  wheel(view.viewport(), -120, Qt::NoModifier);
  EXPECT_GT(view.verticalScrollBar()->value(), 0);
  EXPECT_EQ(view.zoom(), 1);
}

// The steps walk the zoom ladder. Ctrl+= on the view acts like Ctrl+Plus (1.1 → 1.25). One
// Ctrl+wheel notch down goes from 1.1 to 1. Two notches go from 1 to 0.75 through 0.9, and one
// notch up returns to 0.9. Ctrl+0 still resets to 1 when it is sent to the print button.
TEST_F(PreviewWindowTest, ZoomKeysAndCtrlWheelChangeTheScale) {
  showWindow();
  const std::function<void()> press[] = {
      [&] { QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier); },
      [&] { QTest::keyClick(&view, Qt::Key_Equal, Qt::ControlModifier); },
      [&] { QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier); },
      [&] { wheel(view.viewport(), -120, Qt::ControlModifier); },
      [&] { wheel(view.viewport(), -240, Qt::ControlModifier); },
      [&] { wheel(view.viewport(), 120, Qt::ControlModifier); },
      [&] { QTest::keyClick(window.printButton(), Qt::Key_0, Qt::ControlModifier); },
  };
  const double zooms[] = {1.1, 1.25, 1.1, 1, 0.75, 0.9, 1};
  for (std::size_t i = 0; i < std::size(zooms); ++i) {
    press[i]();
    EXPECT_DOUBLE_EQ(view.zoom(), zooms[i]) << "step " << i;
    EXPECT_EQ(view.pageRect(0).width(), qRound(210 * pixelsPerMm() * zooms[i])) << "step " << i;
  }
  // 40 presses are more than the ladder has steps either way, so the zoom must stop at each bound.
  for (int i = 0; i < 40; ++i) QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(view.zoom(), SheetView::minimumZoom);
  for (int i = 0; i < 40; ++i) QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(view.zoom(), SheetView::maximumZoom);
}

// Fit to width (Ctrl+1) makes the page plus a gap on each side match the viewport within 2 px of
// rounding, with no horizontal scrolling. The fit is kept on resize. Fit to sheet (Ctrl+2) keeps
// sheet 2 at the top. Ctrl+0 drops the fit and returns to 100 %.
TEST_F(PreviewWindowTest, FitsTheWidthAndTheSheetAndKeepsFittingWhenResized) {
  showWindow();
  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(view.fit(), SheetView::Fit::Width);
  EXPECT_NEAR(view.pageRect(0).width() + 2 * SheetView::pageGap, view.viewport()->width(), 2);
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);

  window.resize(1200, 700);
  QApplication::processEvents();
  EXPECT_NEAR(view.pageRect(0).width() + 2 * SheetView::pageGap, view.viewport()->width(), 2);

  view.showPage(2);
  QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(view.fit(), SheetView::Fit::Page);
  EXPECT_LE(view.pageRect(2).height() + 2 * SheetView::pageGap, view.viewport()->height());
  EXPECT_LE(view.pageRect(2).width() + 2 * SheetView::pageGap, view.viewport()->width());
  EXPECT_EQ(view.currentPage(), 2) << "the sheet read stays in view";
  EXPECT_EQ(view.verticalScrollBar()->value(), view.pageRect(2).top() - SheetView::pageGap);

  QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(view.fit(), SheetView::Fit::None);
  EXPECT_DOUBLE_EQ(view.zoom(), 1);
}

// The status line ends with a no-break space before %. Moving the scroll bar directly moves the
// sheet number. A gap above sheet index 3 shows "Лист 4", and 50 px into index 2 shows "Лист 3".
// Under fit to width only the suffix is checked, because the percentage depends on the viewport's
// width.
TEST_F(PreviewWindowTest, StatusLineShowsTheSheetAndTheZoomAndFollowsScrolling) {
  showWindow();
  EXPECT_EQ(window.position(), "Лист 1 из 4   Масштаб 100\u00A0%");
  QTest::keyClick(&window, Qt::Key_PageDown);
  EXPECT_EQ(window.position(), "Лист 2 из 4   Масштаб 100\u00A0%");
  QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(window.position(), "Лист 2 из 4   Масштаб 110\u00A0%");
  // Scrolling by any means moves the current sheet with it.
  view.verticalScrollBar()->setValue(view.pageRect(3).top() - SheetView::pageGap);
  EXPECT_EQ(window.position(), "Лист 4 из 4   Масштаб 110\u00A0%");
  view.verticalScrollBar()->setValue(view.pageRect(2).top() + 50);
  EXPECT_EQ(window.position(), "Лист 3 из 4   Масштаб 110\u00A0%");
  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  EXPECT_TRUE(window.position().endsWith("\u00A0% (по ширине)")) << window.position().toStdString();
}

// whenOpen's handler gets the dialog that Ctrl+G opens. It records the prompt and the buttons,
// marking any disabled one, then enters 3. Sheet 3 is shown as 1-based and is index 2 in the view.
TEST_F(PreviewWindowTest, CtrlGGoesToTheSheetAsked) {
  showWindow();
  QString label;
  QStringList buttons;
  whenOpen<QInputDialog>([&](QInputDialog* dialog) {
    label = dialog->labelText();
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
      buttons << button->text() + (button->isEnabled() ? "" : " (недоступна)");
    dialog->setIntValue(3);
    dialog->accept();
  });
  QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(label, "Номер листа (от 1 до 4):");
  buttons.sort();
  EXPECT_EQ(buttons.join(", ").toStdString(), "Отмена, Перейти");
  EXPECT_EQ(view.currentPage(), 2);
  EXPECT_EQ(window.position(), "Лист 3 из 4   Масштаб 100\u00A0%");

  whenOpen<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
  QTest::keyClick(&view, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(view.currentPage(), 2) << "cancelled: the view stays";
}

// With no document name the title is generic. With a name, the name comes first, followed by an em
// dash and the lowercase title.
TEST_F(PreviewWindowTest, TitleNamesTheDocument) {
  EXPECT_EQ(window.windowTitle(), "Предварительный просмотр");
  window.setDocumentName("ТТН серия АА № 0012345");
  EXPECT_EQ(window.windowTitle(), "ТТН серия АА № 0012345 — предварительный просмотр");
}

// Return and Enter sent to the window or the view print nothing. Only the focused print button
// answers Return. Enter on the focused edit button then runs the edit action and does not print.
TEST_F(PreviewWindowTest, EnterPrintsOnlyWhenPrintHasTheFocus) {
  showWindow();
  EXPECT_EQ(window.focusWidget(), &view) << "the window opens with the sheets in focus";
  for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&view)}) {
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Enter);
  }
  EXPECT_EQ(printed, 0);
  window.printButton()->setFocus();
  QTest::keyClick(window.printButton(), Qt::Key_Return);
  EXPECT_EQ(printed, 1);
  // Printing leaves the focus where it was and makes no other button the
  // one Enter presses.
  EXPECT_EQ(window.focusWidget(), window.printButton());
  EXPECT_FALSE(window.printButton()->isDefault());
  EXPECT_FALSE(window.editButton()->isDefault());

  int edited = 0;
  window.setEditAction([&] { ++edited; });
  window.editButton()->setFocus();
  QTest::keyClick(window.editButton(), Qt::Key_Enter);
  EXPECT_EQ(edited, 1);
  EXPECT_EQ(printed, 1);
}

// The recorder becomes the current application so that reported errors can be read. It is a local,
// so it is unset before the test returns.
TEST_F(PreviewWindowTest, PrintSaysWhereItWentOrReportsTheFailureWithoutClosing) {
  RecordingApplication recorder;
  setCurrentApplication(&recorder);
  showWindow();
  QTest::mouseClick(window.printButton(), Qt::LeftButton);
  EXPECT_EQ(printed, 1);
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(window.statusLine()->currentMessage(), "Отправлено на принтер PDF: 2 экз.");

  outcome = {"В системе не установлен ни один принтер", "", 2};
  QTest::mouseClick(window.printButton(), Qt::LeftButton);
  EXPECT_EQ(printed, 2);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0], "EPrinterError: В системе не установлен ни один принтер");
  EXPECT_EQ(window.statusLine()->currentMessage(), "Не напечатано: В системе не установлен ни один принтер");
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.printButton()->isEnabled());
  setCurrentApplication(nullptr);
}

// The document's own window: its name in the title, the template's zoom.
TEST(ReportPreviewWindow, OpensNamedAtTheOpeningZoom) {
  // The handler reads the title and the zoom, then rejects the window, so showModal returns and
  // the test goes on.
  testing::ensureQtApplication();
  const auto report = testing::sampleReport(2);
  ReportPreview preview(report, "Default");
  preview.setDocumentName("ТТН серия АА № 17");
  preview.setOpeningZoom(1.5);
  EXPECT_EQ(preview.documentName(), "ТТН серия АА № 17");
  QString title;
  double zoom = 0;
  whenOpen<PreviewWindow>([&](PreviewWindow* window) {
    title = window->windowTitle();
    zoom = window->sheetView()->zoom();
    window->reject();
  });
  preview.showModal(nullptr);
  EXPECT_EQ(title, "ТТН серия АА № 17 — предварительный просмотр");
  EXPECT_DOUBLE_EQ(zoom, 1.5);
}

// Fewer than one copy prints nothing and says why, before any printer is
// looked for.
TEST(ReportPreviewPrint, FewerThanOneCopyIsRefusedWithAClearMessage) {
  // The second argument of sampleReport is the copy count. print returns the refusal text for 0
  // and for -3.
  testing::ensureQtApplication();
  for (int copies : {0, -3}) {
    const auto report = testing::sampleReport(2, copies);
    ReportPreview preview(report, "Default");
    EXPECT_EQ(preview.print(), "Число экземпляров для печати — " + std::to_string(copies) +
                                   ", а должно быть не меньше одного");
  }
}

}  // namespace
}  // namespace korvel::ui
