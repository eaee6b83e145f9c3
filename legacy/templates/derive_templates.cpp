// The transformation of the current template into the earlier two.
#include "legacy/templates/derive_templates.h"

#include <algorithm>
#include <set>

#include "base/ascii.h"
#include "base/exception.h"
#include "engine/storage.h"

namespace korvel::legacy {

namespace {

using engine::Band;
using engine::BandObject;
using engine::Page;
using engine::Report;
using engine::TextObject;

// Names lose only a leading prefix. Inside text lines, only the bracketed forms "[cp_" and "<cp_"
// are rewritten.
constexpr std::string_view kPrefix = "cp_";

// The search resumes after the inserted text, so a replacement is never scanned again. For
// example, "[cp_cp_X" becomes "[cp_X".
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// This replaces the whole dataset list. Each entry pairs a name with itself.
void useEarlierDatasets(Report& report) {
  report.datasets = {{"frxDatasetPrCap", "frxDatasetPrCap"},
                     {"frxDatasetPrStr", "frxDatasetPrStr"},
                     {"frxDBDataset1", "frxDBDataset1"}};
}

// The first page whose name matches, ignoring case, is moved out. Every page is then cleared, so
// the report has no pages until the caller pushes the kept one back.
Page takePage(Report& report, std::string_view name) {
  auto page = std::find_if(report.pages.begin(), report.pages.end(),
                           [&](const Page& p) { return equalsIgnoringCase(p.name, name); });
  if (page == report.pages.end()) throw EReportError("The current template has no page " + std::string(name));
  Page kept = std::move(*page);
  report.pages.clear();
  return kept;
}

// The variables of one category, the category entry itself renamed.
void keepCategory(Report& report, std::string_view category, std::string_view newName) {
  // Entries before the first category count as outside and are dropped. A later category with the
  // same name is kept and renamed as well.
  std::vector<engine::VariableEntry> kept;
  bool inside = false;
  for (engine::VariableEntry& entry : report.variables) {
    if (entry.isCategory()) {
      inside = entry.name == category;
      if (inside) kept.push_back({std::string(newName), std::nullopt});
    } else if (inside) {
      kept.push_back(std::move(entry));
    }
  }
  report.variables = std::move(kept);
}

// Entries before the first category are kept. The named category's entry and everything up to the
// next category are dropped.
void dropCategory(Report& report, std::string_view category) {
  std::vector<engine::VariableEntry> kept;
  bool inside = false;
  for (engine::VariableEntry& entry : report.variables) {
    if (entry.isCategory()) inside = entry.name == category;
    if (!inside) kept.push_back(std::move(entry));
  }
  report.variables = std::move(kept);
}

// Every alternative of BandObject needs a name member, or this visit does not compile.
std::string& nameOf(BandObject& object) {
  return std::visit([](auto& o) -> std::string& { return o.name; }, object);
}

// Only text objects are searched, band by band, ignoring case. The first match wins.
TextObject& textNamed(Page& page, std::string_view name) {
  for (Band& band : page.bands)
    for (BandObject& object : band.objects)
      if (auto* text = std::get_if<TextObject>(&object); text && equalsIgnoringCase(text->name, name))
        return *text;
  throw EReportError("The current template has no text object " + std::string(name));
}

Band& bandNamed(Page& page, std::string_view name) {
  for (Band& band : page.bands)
    if (equalsIgnoringCase(band.name, name)) return band;
  throw EReportError("The current template has no band " + std::string(name));
}

// Every band and object name is collected before any renaming. This way "cp_X" keeps its prefix
// when "X" already exists anywhere on the page. Each stripped name is then added, so two prefixed
// names cannot both become the same name.
void stripPrefixes(Page& page) {
  std::set<std::string> taken;
  for (Band& band : page.bands) {
    taken.insert(band.name);
    for (BandObject& object : band.objects) taken.insert(nameOf(object));
  }
  auto strip = [&](std::string& name) {
    if (!name.starts_with(kPrefix)) return;
    std::string stripped = name.substr(kPrefix.size());
    if (taken.contains(stripped)) return;
    taken.insert(stripped);
    name = std::move(stripped);
  };
  for (Band& band : page.bands) {
    strip(band.name);
    for (BandObject& object : band.objects) {
      strip(nameOf(object));
      if (auto* text = std::get_if<TextObject>(&object))
        for (std::string& line : text->lines) {
          replaceAll(line, "[cp_", "[");
          replaceAll(line, "<cp_", "<");
        }
    }
  }
}

// The caption uses Arial at size 7, has one line and no frame.
TextObject caption(std::string name, double left, double top, double width, double height, std::string text) {
  TextObject object;
  object.name = std::move(name);
  object.left = left;
  object.top = top;
  object.width = width;
  object.height = height;
  object.font = {"Arial", 7, false};
  object.lines = {std::move(text)};
  return object;
}

// The bottom edge is always drawn as the fill-in line. allSides adds the other three edges, which
// makes a closed box.
TextObject box(std::string name, double left, double top, double width, double height,
               std::vector<std::string> lines, bool allSides) {
  TextObject object = caption(std::move(name), left, top, width, height, "");
  object.lines = std::move(lines);
  object.frame.bottom = true;
  if (allSides) object.frame.left = object.frame.right = object.frame.top = true;
  return object;
}

// Four objects go to the title and two to the summary. Memo403 is an empty closed box, and Memo28
// is an underlined field printing OwnAvto.
void addEarlierBoxes(Page& page) {
  Band& title = bandNamed(page, "ReportTitle1");
  title.objects.push_back(caption("Memo401", 60, 31, 27, 3.5, "Владелец автомобиля"));
  title.objects.push_back(box("Memo28", 87, 31, 58, 3.5, {"[frxDatasetPrCap.\"OwnAvto\"]"}, false));
  title.objects.push_back(caption("Memo402", 60, 36.5, 36, 3.5, "Количество ездок (заездов)"));
  title.objects.push_back(box("Memo403", 96, 36, 14, 4.5, {}, true));
  Band& summary = bandNamed(page, "ReportSummary1");
  summary.objects.push_back(caption("Memo404", 1, 34.5, 48, 3.5, "Штамп (печать) грузоотправителя"));
  summary.objects.push_back(caption("Memo405", 150, 35.5, 40, 3.5, "Штамп (печать) грузополучателя"));
}

}  // namespace

// The page is stripped before the variables. keepCategory runs before the Agreement entry is
// erased and before the variables are stripped, because the erase matches the still-prefixed name.
std::string deriveFirstPageTemplate(std::string_view currentTemplateXml) {
  Report report = engine::loadReport(currentTemplateXml);
  report.options.name = "frxReport1";
  report.options.script.clear();
  useEarlierDatasets(report);
  Page page = takePage(report, "CapPage");
  stripPrefixes(page);
  keepCategory(report, " cpVariables", " Variables");
  std::erase_if(report.variables, [](const engine::VariableEntry& v) { return v.name == "cp_Agreement"; });
  for (engine::VariableEntry& variable : report.variables)
    if (variable.name.starts_with(kPrefix)) variable.name.erase(0, kPrefix.size());
  // After stripping, Memo39 is found by its plain name.
  textNamed(page, "Memo39").lines = {"[frxDatasetPrCap.\"Dogovor\"]"};
  addEarlierBoxes(page);
  report.pages.push_back(std::move(page));
  return engine::saveReport(report);
}

// No prefix is stripped here, so the names stay as in the current template. Every category except
// " cpVariables" is kept.
std::string deriveSpecificationTemplate(std::string_view currentTemplateXml) {
  Report report = engine::loadReport(currentTemplateXml);
  report.options.name = "frxReport2";
  report.options.script = std::string(olderScriptSource());
  useEarlierDatasets(report);
  Page page = takePage(report, "SpecPage");
  dropCategory(report, " cpVariables");
  textNamed(page, "Memo388").lines = {"[Page]"};
  textNamed(page, "Memo391").lines = {"[<Page#>]"};
  textNamed(page, "Memo16").lines = {"Кол-во груз-х мест"};
  bandNamed(page, "MasterData1").height = 22;
  // The producer box's height is fixed at one line.
  textNamed(page, "NamePredpr").height = 3.5;
  textNamed(page, "Memo92").lines.clear();
  engine::TextObject& vat = textNamed(page, "Memo93");
  vat.lines.clear();
  // With its own separator reset, the cell falls back to the system's decimal separator.
  vat.decimalSeparator.reset();
  report.pages.push_back(std::move(page));
  return engine::saveReport(report);
}

}  // namespace korvel::legacy
