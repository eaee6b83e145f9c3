// The expression editor dialog: the catalogue on the left as a tree, the
// expression below it; a double click puts an item in at the cursor.
#include "ui/designer/expression_editor.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/designer/expression_catalog.h"
#include "ui/designer/expression_check.h"

namespace korvel::designer {
namespace {

// The roles exist only on leaves; a group node carries none, which is how insertItem tells the two
// apart.
enum Role { Insertion = Qt::UserRole, Cursor, Description };

// Each level lists its subgroups before its own items, and the recursion builds nested categories
// to any depth.
void addGroup(QTreeWidgetItem* parent, const CatalogGroup& group) {
  auto* node = new QTreeWidgetItem(parent, {QString::fromStdString(group.caption)});
  for (const CatalogGroup& inner : group.groups) addGroup(node, inner);
  for (const CatalogItem& item : group.items) {
    auto* leaf = new QTreeWidgetItem(node, {QString::fromStdString(item.caption)});
    const QString insertion = QString::fromStdString(item.insertion);
    leaf->setData(0, Insertion, insertion);
    // The catalogue's cursor is a byte offset into UTF-8, but QLineEdit counts UTF-16 units, so
    // the prefix up to the cursor is converted and measured; npos means the insertion's full
    // length.
    leaf->setData(0, Cursor,
                  item.cursor == std::string::npos
                      ? insertion.size()
                      : QString::fromStdString(item.insertion.substr(0, item.cursor)).size());
    leaf->setData(0, Description, QString::fromStdString(item.description));
    leaf->setToolTip(0, leaf->data(0, Description).toString());
  }
}

}  // namespace

ExpressionEditor::ExpressionEditor(const engine::Report& report, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Выражение"));
  catalog_ = new QTreeWidget;
  catalog_->setHeaderHidden(true);
  catalog_->setMinimumSize(420, 360);
  for (const CatalogGroup& group : expressionCatalog(report)) addGroup(catalog_->invisibleRootItem(), group);
  // Only the top-level groups start expanded; dataset and category subgroups stay folded.
  for (int i = 0; i < catalog_->topLevelItemCount(); ++i) catalog_->topLevelItem(i)->setExpanded(true);
  connect(catalog_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { insertItem(item); });
  connect(catalog_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { showDescription(item); });

  description_ =
      new QLabel(QStringLiteral("Двойной щелчок вставляет поле, переменную или функцию в выражение."));
  description_->setWordWrap(true);

  edit_ = new QLineEdit;
  edit_->setFont(QFont(QStringLiteral("Liberation Mono"), 10));
  edit_->setPlaceholderText(QStringLiteral("Выражение без квадратных скобок"));
  // Any typing clears the verdict, so a stale result is never shown beside changed text.
  connect(edit_, &QLineEdit::textEdited, this, [this] { verdict_->clear(); });
  verdict_ = new QLabel;
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QPushButton* checkButton = buttons->addButton(QStringLiteral("Проверить"), QDialogButtonBox::ActionRole);
  checkButton->setToolTip(QStringLiteral("Разобрать выражение так, как его разберёт отчёт"));
  connect(checkButton, &QPushButton::clicked, this, [this] { check(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &ExpressionEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ExpressionEditor::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(catalog_, 1);
  layout->addWidget(description_);
  layout->addWidget(new QLabel(QStringLiteral("Выражение:")));
  layout->addWidget(edit_);
  layout->addWidget(verdict_);
  layout->addWidget(buttons);
  edit_->setFocus();
}

// Surrounding whitespace is dropped before the brackets are added.
QString ExpressionEditor::bracketed() const {
  return QLatin1Char('[') + edit_->text().trimmed() + QLatin1Char(']');
}

bool ExpressionEditor::check() {
  // The untrimmed text is parsed, so the character numbers in an error match what the user sees in
  // the field.
  const QString error = expressionError(edit_->text());
  verdict_->setText(error.isEmpty() ? QStringLiteral("Выражение верно.") : error);
  verdict_->setStyleSheet(error.isEmpty() ? QStringLiteral("color: darkgreen")
                                          : QStringLiteral("color: darkred"));
  return error.isEmpty();
}

void ExpressionEditor::accept() {
  // When the expression fails to parse, the dialog stays open with the error shown in red.
  if (check()) QDialog::accept();
}

void ExpressionEditor::insertItem(QTreeWidgetItem* item) {
  const QVariant insertion = item->data(0, Insertion);
  if (!insertion.isValid()) return;  // a group: the double click folds it
  // With a selection, insert replaces it, so the insertion starts at the selection's start.
  // Example: with the cursor at 3, inserting "IIF(, , )" puts the cursor at 3 + 4 = 7, just inside
  // the parenthesis.
  const int at = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
  edit_->insert(insertion.toString());
  edit_->setCursorPosition(at + item->data(0, Cursor).toInt());
  edit_->setFocus();
  // The inserted text has not been checked, so any earlier verdict no longer applies.
  verdict_->clear();
}

void ExpressionEditor::showDescription(QTreeWidgetItem* item) {
  // The item is null when the current item is cleared; groups have no description, so the label
  // keeps its previous text.
  const QVariant description = item ? item->data(0, Description) : QVariant();
  if (description.isValid()) description_->setText(description.toString());
}

}  // namespace korvel::designer
