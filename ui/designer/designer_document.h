// The report the designer works on, with its undo stack. Every change of
// the designer goes through here as one undoable command; listeners hear
// what changed so that the views can follow.
#pragma once

#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/report.h"

namespace korvel::designer {

// Where an object lies: page, band and index in the band's print order.
struct ObjectPlace {
  std::size_t page = 0, band = 0, index = 0;
};

struct Change {
  enum Kind {
    Object,     // one object's properties (name is its new name, oldName the one before)
    Page,       // objects added or removed, band properties: redraw the page
    Variables,  // the variable list
    Script,     // the report script's text
    Report,     // a whole new report
  };
  Kind kind = Object;
  std::size_t page = 0;
  std::string name, oldName;
};

// An object the program fills or reads by name, and what it does with it:
// deleting or renaming it stops that from working.
struct ProgramName {
  std::string name;
  std::string use;
};

// What the designer edits of a report: a copy taken before editing can be
// put back whole.
struct TemplateContents {
  engine::ReportOptions options;
  std::vector<engine::DatasetEntry> datasets;
  std::vector<engine::VariableEntry> variables;
  std::vector<engine::Page> pages;

  static TemplateContents of(const engine::Report& report);
};

class DesignerDocument {
 public:
  explicit DesignerDocument(engine::Report& report);

  engine::Report& report() { return report_; }
  const engine::Report& report() const { return report_; }
  QUndoStack& undoStack() { return undoStack_; }
  void setListener(std::function<void(const Change&)> listener) { listener_ = std::move(listener); }

  // Objects are found by name without regard to case.
  std::optional<ObjectPlace> find(std::string_view name) const;
  engine::BandObject& object(const ObjectPlace& place);
  // Pages, bands and objects share one name space; `except` is the name
  // being replaced, which does not count.
  bool nameInUse(std::string_view name, std::string_view except = {}) const;
  // The first free name stem1, stem2, ...
  std::string freeName(std::string_view stem) const;

  // The names the program uses; found without regard to case.
  void setProgramNames(std::vector<ProgramName> names) { programNames_ = std::move(names); }
  const ProgramName* programName(std::string_view name) const;

  // The changes. Each one is one undoable command; a change that changes
  // nothing is dropped.
  void changeObject(const engine::BandObject& before, const engine::BandObject& after, const QString& label);
  // Several objects at once, as one undoable step: a gesture over the
  // selection. Unchanged pairs are dropped.
  void changeObjects(const std::vector<std::pair<engine::BandObject, engine::BandObject>>& changes,
                     const QString& label);
  void addObject(std::size_t page, std::size_t band, engine::BandObject object);
  void deleteObject(std::string_view name);
  // The changes made between the two calls undo and redo as one step.
  void beginStep(const QString& label) { undoStack_.beginMacro(label); }
  void endStep() { undoStack_.endMacro(); }
  void changeBand(std::size_t page, std::size_t band, double height, bool grows);
  void changeVariable(std::size_t index, std::optional<Value> value);
  // The report script's text; the report runs the new text from then on.
  void changeScript(std::string script);
  // Takes the pages, variables, datasets and options of another report
  // (opened from a file). Dataset bindings of the same name, the script and
  // the number of copies the caller set stay; undo history starts afresh.
  void replaceReport(engine::Report other);
  // Puts back contents taken earlier, as one undoable change; the number
  // of copies and the dataset bindings stay.
  void restore(const TemplateContents& contents, const QString& label);

 private:
  void push(const QString& label, std::function<void()> redo, std::function<void()> undo);
  void notify(const Change& change) const;
  void setObject(std::string_view name, const engine::BandObject& object);
  void setContents(TemplateContents contents);
  // Sets the script's text and, when it differs from what runs, makes the
  // report run it.
  void setScript(std::string script);

  engine::Report& report_;
  QUndoStack undoStack_;
  std::function<void(const Change&)> listener_;
  std::vector<ProgramName> programNames_;
};

}  // namespace korvel::designer
