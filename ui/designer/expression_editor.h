// The expression editor: builds one bracketed expression from the report's
// fields, variables, functions and system values, and checks it with the
// engine's parser before it goes into a text.
#pragma once

#include <QDialog>
#include <QString>

#include "engine/report.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace korvel::designer {

class ExpressionEditor : public QDialog {
 public:
  ExpressionEditor(const engine::Report& report, QWidget* parent);

  // The expression in square brackets, ready for a text.
  QString bracketed() const;
  // Checks the expression and says the result under the edit field; true
  // when it is right.
  bool check();
  // OK only with an expression that parses.
  void accept() override;

  // The parts, for the designer's tests.
  QTreeWidget* catalog() const { return catalog_; }
  QLineEdit* edit() const { return edit_; }
  QLabel* verdict() const { return verdict_; }

 private:
  void insertItem(QTreeWidgetItem* item);
  void showDescription(QTreeWidgetItem* item);

  QTreeWidget* catalog_;
  QLabel* description_;
  QLineEdit* edit_;
  QLabel* verdict_;
};

}  // namespace korvel::designer
