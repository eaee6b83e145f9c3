// Designer changes as undo commands over the in-memory report.
#include "ui/designer/designer_document.h"

#include <QUndoCommand>
#include <utility>

#include "base/ascii.h"
#include "base/exception.h"
#include "engine/properties.h"
#include "engine/template_script.h"

namespace korvel::designer {

namespace {

// A change as two actions: doing it and taking it back.
class ActionCommand : public QUndoCommand {
 public:
  // QUndoStack::push calls redo at once, so pushing a command both records the change and applies
  // it.
  ActionCommand(const QString& label, std::function<void()> redo, std::function<void()> undo)
      : QUndoCommand(label), redo_(std::move(redo)), undo_(std::move(undo)) {}
  void redo() override { redo_(); }
  void undo() override { undo_(); }

 private:
  std::function<void()> redo_, undo_;
};

}  // namespace

// Only a reference is kept: the report must outlive the document.
DesignerDocument::DesignerDocument(engine::Report& report) : report_(report) {}

// Searches pages, then bands, then objects in order and returns the first case-insensitive match,
// so with duplicate names the earliest one wins; page and band names are not searched here.
std::optional<ObjectPlace> DesignerDocument::find(std::string_view name) const {
  for (std::size_t p = 0; p < report_.pages.size(); ++p) {
    const auto& bands = report_.pages[p].bands;
    for (std::size_t b = 0; b < bands.size(); ++b)
      for (std::size_t i = 0; i < bands[b].objects.size(); ++i)
        if (equalsIgnoringCase(engine::objectName(bands[b].objects[i]), name)) return ObjectPlace{p, b, i};
  }
  return std::nullopt;
}

// at() throws std::out_of_range when the place no longer exists in the report.
engine::BandObject& DesignerDocument::object(const ObjectPlace& place) {
  return report_.pages.at(place.page).bands.at(place.band).objects.at(place.index);
}

bool DesignerDocument::nameInUse(std::string_view name, std::string_view except) const {
  // Renaming an object to its own name in another case counts as free; an empty except turns this
  // check off.
  if (!except.empty() && equalsIgnoringCase(name, except)) return false;
  for (const auto& page : report_.pages) {
    if (equalsIgnoringCase(page.name, name)) return true;
    for (const auto& band : page.bands) {
      if (equalsIgnoringCase(band.name, name)) return true;
      for (const auto& object : band.objects)
        if (equalsIgnoringCase(engine::objectName(object), name)) return true;
    }
  }
  return false;
}

// Counts up from 1 with no upper limit: with Memo1 and Memo2 taken, freeName("Memo") returns
// "Memo3".
std::string DesignerDocument::freeName(std::string_view stem) const {
  for (int number = 1;; ++number) {
    std::string name = std::string(stem) + std::to_string(number);
    if (!nameInUse(name)) return name;
  }
}

void DesignerDocument::push(const QString& label, std::function<void()> redo, std::function<void()> undo) {
  undoStack_.push(new ActionCommand(label, std::move(redo), std::move(undo)));
}

void DesignerDocument::notify(const Change& change) const {
  if (listener_) listener_(change);
}

// Looks the object up by the name it has now; the change carries the new name and the old one, so
// views can follow a rename. Throws when the name is not found.
void DesignerDocument::setObject(std::string_view name, const engine::BandObject& object) {
  const auto place = find(name);
  if (!place) throw EReportError(std::string(name) + ": объект не найден");
  Change change{Change::Object, place->page, engine::objectName(object), std::string(name)};
  this->object(*place) = object;
  notify(change);
}

// Redo finds the object by its old name and undo by its new one. Example: renaming Memo1 to Total,
// redo looks up Memo1 and undo looks up Total, which holds only while the stack replays commands
// in order.
void DesignerDocument::changeObject(const engine::BandObject& before, const engine::BandObject& after,
                                    const QString& label) {
  if (engine::sameObject(before, after)) return;
  const std::string oldName = engine::objectName(before), newName = engine::objectName(after);
  push(
      label, [=, this] { setObject(oldName, after); }, [=, this] { setObject(newName, before); });
}

void DesignerDocument::changeObjects(
    const std::vector<std::pair<engine::BandObject, engine::BandObject>>& changes, const QString& label) {
  // Pointers into changes, used only during this call; filtering first keeps an empty macro off
  // the stack when nothing changed.
  std::vector<const std::pair<engine::BandObject, engine::BandObject>*> real;
  for (const auto& change : changes)
    if (!sameObject(change.first, change.second)) real.push_back(&change);
  if (real.empty()) return;
  beginStep(label);
  for (const auto* change : real) changeObject(change->first, change->second, label);
  endStep();
}

// Undo removes the band's last object, which is this one as long as later commands were undone
// first.
void DesignerDocument::addObject(std::size_t page, std::size_t band, engine::BandObject object) {
  const std::string name = engine::objectName(object);
  push(
      QStringLiteral("Добавление объекта %1").arg(QString::fromStdString(name)),
      [=, this] {
        auto& objects = report_.pages.at(page).bands.at(band).objects;
        objects.push_back(object);
        notify({Change::Page, page, name, name});
      },
      [=, this] {
        auto& objects = report_.pages.at(page).bands.at(band).objects;
        objects.pop_back();
        notify({Change::Page, page, name, name});
      });
}

void DesignerDocument::deleteObject(std::string_view name) {
  const auto place = find(name);
  // For an unknown name nothing is pushed. Otherwise the object and its place are copied now, so
  // undo puts it back at the same index and restores the print order.
  if (!place) return;
  const engine::BandObject object = this->object(*place);
  const ObjectPlace at = *place;
  const std::string objectName = engine::objectName(object);
  push(
      QStringLiteral("Удаление объекта %1").arg(QString::fromStdString(objectName)),
      [=, this] {
        auto& objects = report_.pages.at(at.page).bands.at(at.band).objects;
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at.index));
        notify({Change::Page, at.page, objectName, objectName});
      },
      [=, this] {
        auto& objects = report_.pages.at(at.page).bands.at(at.band).objects;
        objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at.index), object);
        notify({Change::Page, at.page, objectName, objectName});
      });
}

void DesignerDocument::changeBand(std::size_t page, std::size_t band, double height, bool grows) {
  engine::Band& target = report_.pages.at(page).bands.at(band);
  const double oldHeight = target.height;
  const bool oldGrows = target.grows;
  if (oldHeight == height && oldGrows == grows) return;
  // The band is looked up again on each call, because a reference taken now could dangle once
  // setContents replaces the pages.
  const auto set = [=, this](double h, bool g) {
    engine::Band& b = report_.pages.at(page).bands.at(band);
    b.height = h;
    b.grows = g;
    notify({Change::Page, page, b.name, b.name});
  };
  push(
      QStringLiteral("Изменение бэнда %1").arg(QString::fromStdString(target.name)),
      [=] { set(height, grows); }, [=] { set(oldHeight, oldGrows); });
}

void DesignerDocument::changeVariable(std::size_t index, std::optional<Value> value) {
  const engine::VariableEntry& entry = report_.variables.at(index);
  const std::optional<Value> old = entry.value;
  // Compares optionals, so setting no value over no value is dropped as well.
  if (old == value) return;
  const auto set = [=, this](const std::optional<Value>& v) {
    engine::VariableEntry& e = report_.variables.at(index);
    e.value = v;
    notify({Change::Variables, 0, e.name, e.name});
  };
  push(
      QStringLiteral("Изменение переменной %1").arg(QString::fromStdString(entry.name)), [=] { set(value); },
      [=] { set(old); });
}

void DesignerDocument::changeScript(std::string script) {
  const std::string old = report_.options.script;
  if (old == script) return;
  push(
      QStringLiteral("Изменение скрипта"), [=, this] { setScript(script); }, [=, this] { setScript(old); });
}

// The report is rebuilt only when the text differs, but views hear about the script either way.
void DesignerDocument::setScript(std::string script) {
  if (script != report_.options.script) {
    report_.options.script = std::move(script);
    report_.setScript(engine::templateScript(report_.options.name, report_.options.script));
  }
  notify({Change::Script, 0, {}, {}});
}

TemplateContents TemplateContents::of(const engine::Report& report) {
  return {report.options, report.datasets, report.variables, report.pages};
}

// Case-insensitive linear search; the pointer stays valid until setProgramNames replaces the list.
const ProgramName* DesignerDocument::programName(std::string_view name) const {
  for (const ProgramName& entry : programNames_)
    if (equalsIgnoringCase(entry.name, name)) return &entry;
  return nullptr;
}

void DesignerDocument::setContents(TemplateContents contents) {
  for (auto& entry : contents.datasets)
    if (const engine::DatasetEntry* old = report_.findDataset(entry.name)) entry.bound = old->bound;
  const int copies = report_.options.copies;
  std::string script = std::move(contents.options.script);
  // The current script goes into the new options, so setScript still compares the incoming text
  // with what runs and rebuilds only when they differ.
  contents.options.script = report_.options.script;
  report_.options = std::move(contents.options);
  // The copies the caller set survive the template's options.
  report_.options.copies = copies;
  // A template with another script brings its rules along.
  setScript(std::move(script));
  report_.datasets = std::move(contents.datasets);
  report_.variables = std::move(contents.variables);
  report_.pages = std::move(contents.pages);
  notify({Change::Report, 0, {}, {}});
}

void DesignerDocument::replaceReport(engine::Report other) {
  // Applied directly rather than pushed; clearing the stack drops commands whose captured places
  // and names belong to the previous contents.
  setContents(TemplateContents::of(other));
  undoStack_.clear();
}

void DesignerDocument::restore(const TemplateContents& contents, const QString& label) {
  // The snapshot is taken now; push runs redo at once, so the new contents apply immediately.
  const TemplateContents before = TemplateContents::of(report_);
  push(
      label, [=, this] { setContents(contents); }, [=, this] { setContents(before); });
}

}  // namespace korvel::designer
