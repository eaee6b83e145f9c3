// The modal preview of a prepared report: a Print button and an Edit button
// (enabled once an edit action is given), the sheets in a sheet view (keys
// and zoom there), and a status line with the sheet being read, the zoom
// and where the last print went.
// Ctrl+G asks for a sheet to go to. Enter prints only when Print has the
// focus; the view has it when the window opens.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "engine/prepared.h"

class QLabel;
class QPushButton;
class QStatusBar;

namespace korvel::ui {

class SheetView;

// What a press of Print did: where the pages went, or why they did not.
struct PrintOutcome {
  std::string error;  // empty on success
  std::string printer;
  int copies = 0;
};

class PreviewWindow : public QDialog {
 public:
  PreviewWindow(const engine::PreparedReport& report, std::function<PrintOutcome()> print, QWidget* parent);

  // The title names the document; empty leaves the plain title.
  void setDocumentName(const std::string& name);
  // Enables Edit, which then runs the action.
  void setEditAction(std::function<void()> edit);
  // Shows another prepared report in place of the current one.
  void showReport(const engine::PreparedReport& report);

  QPushButton* printButton() const { return printButton_; }
  QPushButton* editButton() const { return editButton_; }
  SheetView* sheetView() const { return sheetView_; }
  QStatusBar* statusLine() const { return statusLine_; }
  // "Лист 2 из 4   Масштаб 100 %"
  QString position() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void printPressed();
  void goToPage();
  void showPosition();

  std::function<PrintOutcome()> print_;
  std::function<void()> edit_;
  QPushButton* printButton_;
  QPushButton* editButton_;
  SheetView* sheetView_;
  QStatusBar* statusLine_;
  QLabel* position_;
};

}  // namespace korvel::ui
