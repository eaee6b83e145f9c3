// The operations on a report's contents: variables, copies, datasets and
// object look-up. Standard C++ only, so that templates load and change
// wherever the model builds.
#include <algorithm>

#include "base/ascii.h"
#include "base/exception.h"
#include "engine/report.h"

namespace korvel::engine {

// Kept as given, also below one: the preview still shows the report, and
// printing it is what refuses.
void Report::setCopies(int copies) { options.copies = copies; }

const VariableEntry* Report::findVariable(std::string_view name) const {
  for (const VariableEntry& entry : variables)
    if (!entry.isCategory() && equalsIgnoringCase(entry.name, name)) return &entry;
  return nullptr;
}

void Report::setVariable(std::string_view name, Value value) {
  if (name.empty() || name.front() == ' ')
    throw EReportError("«" + std::string(name) + "» — не имя переменной");
  for (VariableEntry& entry : variables) {
    if (!entry.isCategory() && equalsIgnoringCase(entry.name, name)) {
      entry.value = std::move(value);
      return;
    }
  }
  // Outside any category: before the first category entry.
  auto firstCategory =
      std::find_if(variables.begin(), variables.end(), [](const VariableEntry& e) { return e.isCategory(); });
  variables.insert(firstCategory, VariableEntry{std::string(name), std::move(value)});
}

const DatasetEntry* Report::findDataset(std::string_view name) const {
  for (const DatasetEntry& entry : datasets)
    if (equalsIgnoringCase(entry.name, name)) return &entry;
  return nullptr;
}

void Report::bindDataset(std::string_view name, Dataset* dataset) {
  for (DatasetEntry& entry : datasets) {
    if (equalsIgnoringCase(entry.name, name)) {
      entry.bound = dataset;
      return;
    }
  }
  throw EReportError("В отчёте нет набора данных «" + std::string(name) + "»");
}

TextObject& Report::findText(std::string_view name) {
  for (Page& page : pages) {
    bool other = equalsIgnoringCase(page.name, name);
    for (Band& band : page.bands) {
      other = other || equalsIgnoringCase(band.name, name);
      for (BandObject& object : band.objects) {
        if (!equalsIgnoringCase(objectName(object), name)) continue;
        if (auto* text = std::get_if<TextObject>(&object)) return *text;
        other = true;
      }
    }
    if (other) throw EReportError(std::string(name) + ": не текстовый объект");
  }
  throw EReportError(std::string(name) + ": объект не найден");
}

}  // namespace korvel::engine
