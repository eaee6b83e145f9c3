// The designer's Скрипт tab: the report script's text with line numbers
// and colours, and a check that lists its errors and jumps to them. Typed
// text reaches the report when the editor is left or checked, as one
// undoable change, like the property panel's fields.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/model.h"

class QListWidget;

namespace korvel::designer {

// The editor with its line numbers in the left margin.
class NumberedTextEdit : public QPlainTextEdit {
 public:
  explicit NumberedTextEdit(QWidget* parent = nullptr);
  int marginWidth() const;
  void paintMargin(QPaintEvent* event);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* margin_;
};

// A fault the check found, where it lies (1-based; 0: nowhere in the text).
struct ScriptProblem {
  int line = 0, column = 0;
  std::string text;
};

class ScriptEditor : public QWidget {
 public:
  // The further checks the designer makes of a script that parses: given
  // the script's routines, what is wrong in the report (a handler an
  // object names that the script lacks).
  using ReportCheck = std::function<std::vector<ScriptProblem>(const std::vector<std::string>& routines)>;

  explicit ScriptEditor(QWidget* parent = nullptr);

  // Shows the report's script; not a change to apply.
  void setScript(const std::string& script);
  std::string script() const;
  // Called with the edited text when it is applied.
  void setApplier(std::function<void(const std::string&)> applier) { applier_ = std::move(applier); }
  void setReportCheck(ReportCheck check) { reportCheck_ = std::move(check); }

  // Hands typed text to the applier; nothing when nothing was typed.
  void apply();
  // Applies, then lists the problems (or that there are none) and puts the
  // cursor on the first. True when there are none.
  bool check();
  void goTo(int line, int column);

  // Adds an empty procedure of that name at the end, unless the script has one.
  void addProcedure(const std::string& name);
  // The line (from 1) where the routine of that name is declared; 0: nowhere.
  int lineOf(const std::string& routine) const;

  NumberedTextEdit* editor() const { return editor_; }
  QListWidget* problems() const { return problems_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NumberedTextEdit* editor_;
  QListWidget* problems_;
  std::function<void(const std::string&)> applier_;
  ReportCheck reportCheck_;
  bool typed_ = false;
};

// The handlers the report's objects name that the script lacks.
std::vector<ScriptProblem> missingHandlers(const std::vector<engine::Page>& pages,
                                           const std::vector<std::string>& routines);

// The problems of a script text: its parse error, or what the report check finds.
std::vector<ScriptProblem> scriptProblems(const std::string& script,
                                          const ScriptEditor::ReportCheck& reportCheck);

}  // namespace korvel::designer
