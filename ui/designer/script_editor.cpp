/*
 * Builds the script tab: a plain-text editor whose line-number margin is a child widget repainted
 * from the editor's own update requests, and a ScriptEditor that wraps it with a check button and
 * a problem list. Typed text is held behind the typed_ flag and reaches the applier only through
 * apply(), which runs on focus loss, Ctrl+Enter, check() and addProcedure(). Checking parses the
 * script; a parse error gives one problem, otherwise the report check is given the script's
 * routine names. Each problem entry carries its line and column as item data, so clicking or
 * activating it moves the cursor there.
 */
#include "ui/designer/script_editor.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ascii.h"
#include "expr/script.h"
#include "ui/designer/pascal_highlighter.h"

namespace korvel::designer {

namespace {

// The margin paints nothing itself: its paint events go back to the editor, which knows the
// geometry of the text blocks.
class Margin : public QWidget {
 public:
  explicit Margin(NumberedTextEdit* editor) : QWidget(editor), editor_(editor) {}
  QSize sizeHint() const override { return {editor_->marginWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->paintMargin(event); }

 private:
  NumberedTextEdit* editor_;
};

// Item data roles under which each problem entry keeps its 1-based line and column for goTo.
constexpr int problemLine = Qt::UserRole, problemColumn = Qt::UserRole + 1;

}  // namespace

NumberedTextEdit::NumberedTextEdit(QWidget* parent) : QPlainTextEdit(parent), margin_(new Margin(this)) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab stops are two space widths apart in the fixed font.
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
  // Adding lines can need another digit (999 to 1000 lines), so the viewport's left margin is
  // reset to leave room for the wider margin.
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(marginWidth(), 0, 0, 0); });
  // When the text scrolls, dy is nonzero and the margin scrolls by the same pixels; otherwise only
  // the strip matching the changed area is repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy != 0)
      margin_->scroll(0, dy);
    else
      margin_->update(0, rect.y(), margin_->width(), rect.height());
  });
  setViewportMargins(marginWidth(), 0, 0, 0);
}

// Room for at least three digits plus 8 pixels: 42 lines give 2 digits but still 3 digit widths,
// 12345 lines give 5.
int NumberedTextEdit::marginWidth() const {
  int digits = 1;
  for (int count = std::max(1, blockCount()); count >= 10; count /= 10) ++digits;
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

// The margin is in no layout, so it is laid over the left edge of the contents rect on every
// resize.
void NumberedTextEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  margin_->setGeometry(QRect(area.left(), area.top(), marginWidth(), area.height()));
}

void NumberedTextEdit::paintMargin(QPaintEvent* event) {
  QPainter painter(margin_);
  painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  // Starts at the first visible block and walks down, adding each block's height, until past the
  // bottom of the area being repainted.
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    // Blocks wholly above the repainted area are skipped; numbers are 1-based and right-aligned 4
    // pixels short of the margin's edge.
    if (block.isVisible() && top + height >= event->rect().top())
      painter.drawText(0, top, margin_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    block = block.next();
    top += height;
  }
}

ScriptEditor::ScriptEditor(QWidget* parent)
    : QWidget(parent), editor_(new NumberedTextEdit), problems_(new QListWidget) {
  // The highlighter is parented to the document, which owns it.
  new PascalHighlighter(editor_->document());
  auto* checkButton = new QPushButton(QStringLiteral("Проверить"));
  checkButton->setToolTip(QStringLiteral("Проверить скрипт и показать ошибки (F9)"));
  checkButton->setShortcut(QKeySequence(Qt::Key_F9));
  problems_->setMaximumHeight(110);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(checkButton);
  row->addStretch(1);
  layout->addLayout(row);
  layout->addWidget(problems_);

  connect(checkButton, &QPushButton::clicked, this, [this] { check(); });
  // Any text change while signals are enabled marks the text as typed, including the one
  // addProcedure makes.
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { typed_ = true; });
  connect(problems_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    goTo(item->data(problemLine).toInt(), item->data(problemColumn).toInt());
  });
  connect(problems_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    goTo(item->data(problemLine).toInt(), item->data(problemColumn).toInt());
  });
  // The filter sees the editor's focus loss and key presses before the editor does.
  editor_->installEventFilter(this);
}

void ScriptEditor::setScript(const std::string& script) {
  // Equal text only clears the flag: a pending edit that matches the report counts as applied, and
  // the cursor and undo history stay.
  if (script == this->script()) {
    typed_ = false;
    return;
  }
  // Signals are blocked so that replacing the text does not set typed_ through textChanged.
  const QSignalBlocker blocker(editor_);
  editor_->setPlainText(QString::fromStdString(script));
  typed_ = false;
}

std::string ScriptEditor::script() const { return editor_->toPlainText().toStdString(); }

void ScriptEditor::apply() {
  // typed_ is cleared before the applier runs, so an applier that calls back into setScript or
  // apply does not get the same text twice.
  if (!typed_) return;
  typed_ = false;
  if (applier_) applier_(script());
}

bool ScriptEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    // Leaving the editor applies, and the event still passes on.
    if (event->type() == QEvent::FocusOut) apply();
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Ctrl+Enter applies and is consumed, so no line break is inserted; plain Enter reaches the
      // editor.
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          key->modifiers().testFlag(Qt::ControlModifier)) {
        apply();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

std::vector<ScriptProblem> scriptProblems(const std::string& script,
                                          const ScriptEditor::ReportCheck& reportCheck) {
  // A parse error gives a single problem at the error's place and the report check is not run;
  // without a report check a script that parses has no problems.
  try {
    const auto program = expr::parseScript(script);
    return reportCheck ? reportCheck(expr::routineNames(*program)) : std::vector<ScriptProblem>{};
  } catch (const expr::ScriptError& error) {
    return {{error.line(), error.column(), error.detail()}};
  }
}

bool ScriptEditor::check() {
  // Applies first so the check and the report see the same text.
  apply();
  const auto found = scriptProblems(script(), reportCheck_);
  problems_->clear();
  for (const auto& problem : found) {
    const QString place =
        problem.line > 0 ? QStringLiteral("Строка %1, столбец %2: ").arg(problem.line).arg(problem.column)
                         : QString();
    auto* item = new QListWidgetItem(place + QString::fromStdString(problem.text), problems_);
    item->setData(problemLine, problem.line);
    item->setData(problemColumn, problem.column);
    item->setForeground(QColor(170, 0, 0));
  }
  // The no-errors entry carries no data, so clicking it calls goTo(0, 0), which does nothing.
  if (found.empty()) {
    new QListWidgetItem(QStringLiteral("Ошибок нет."), problems_);
    return true;
  }
  goTo(found.front().line, found.front().column);
  return false;
}

void ScriptEditor::goTo(int line, int column) {
  if (line <= 0) return;
  const QTextBlock block = editor_->document()->findBlockByNumber(line - 1);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // Column 1 is the line's start; block.length() counts the block's separator, so the cursor stops
  // at the line's end at most: column 50 on a 10-character line lands at offset 10.
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                      std::clamp(column - 1, 0, int(block.length()) - 1));
  editor_->setTextCursor(cursor);
  editor_->centerCursor();
  editor_->setFocus();
}

int ScriptEditor::lineOf(const std::string& routine) const {
  // The name is escaped and must follow procedure or function after leading blanks, matched
  // ignoring case, with a word boundary so Foo does not match FooBar; the first matching line
  // wins.
  const QRegularExpression declaration(QStringLiteral("^\\s*(procedure|function)\\s+%1\\b")
                                           .arg(QRegularExpression::escape(QString::fromStdString(routine))),
                                       QRegularExpression::CaseInsensitiveOption);
  for (QTextBlock block = editor_->document()->begin(); block.isValid(); block = block.next())
    if (declaration.match(block.text()).hasMatch()) return block.blockNumber() + 1;
  return 0;
}

std::vector<ScriptProblem> missingHandlers(const std::vector<engine::Page>& pages,
                                           const std::vector<std::string>& routines) {
  // Routine names match handler names ignoring case.
  const auto known = [&](const std::string& name) {
    return std::any_of(routines.begin(), routines.end(),
                       [&](const std::string& routine) { return equalsIgnoringCase(routine, name); });
  };
  std::vector<ScriptProblem> problems;
  for (const engine::Page& page : pages)
    for (const engine::Band& band : page.bands)
      for (const engine::BandObject& object : band.objects) {
        const auto* text = std::get_if<engine::TextObject>(&object);
        if (!text) continue;
        for (const std::string* handler : {&text->onBeforePrint, &text->onAfterPrint})
          if (!handler->empty() && !known(*handler))
            problems.push_back(
                {0, 0,
                 "Объект " + text->name + " вызывает процедуру " + *handler + ", которой нет в скрипте."});
      }
  return problems;
}

void ScriptEditor::addProcedure(const std::string& name) {
  try {
    // If the script parses and already has a routine of that name, ignoring case, nothing changes.
    const auto program = expr::parseScript(script());
    for (const auto& routine : expr::routineNames(*program))
      if (equalsIgnoringCase(routine, name)) return;
  } catch (const expr::ScriptError&) {
    // A script that does not parse still gets the procedure; the check shows its error.
  }
  std::string text = script();
  // The text is made to end in a line break, then one blank line separates the new procedure; an
  // empty script gets the procedure alone.
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (!text.empty()) text += '\n';
  text += "procedure " + name + ";\nbegin\n\nend;\n";
  editor_->setPlainText(QString::fromStdString(text));
  // Marked as typed and applied at once, so the new procedure reaches the report as one change.
  typed_ = true;
  apply();
  // The text ends "begin\n\nend;\n", so the last block is empty, the one before is "end;", and
  // blockCount() - 2 as a 1-based line is the blank line inside the body.
  goTo(editor_->document()->blockCount() - 2, 1);
}

}  // namespace korvel::designer
