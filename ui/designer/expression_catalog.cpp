// The expression editor's catalogue, read from the report being designed.
#include "ui/designer/expression_catalog.h"

#include <algorithm>

#include "base/ascii.h"

namespace korvel::designer {
namespace {

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Every `dataset."field"` in the text, with or without angle brackets.
void collectFields(std::string_view text, std::string_view dataset, std::vector<std::string>& fields) {
  // The match offsets found in lowerText are also used to index text, so the lowering must keep
  // every byte at its position; the key is `dataset."` and is matched whatever its case.
  const std::string key = std::string(dataset) + ".\"";
  std::string lowerText, lowerKey;
  appendLowerAscii(lowerText, text);
  appendLowerAscii(lowerKey, key);
  // Each search resumes one byte past the previous hit, so overlapping occurrences are all seen.
  for (std::size_t at = lowerText.find(lowerKey); at != std::string::npos;
       at = lowerText.find(lowerKey, at + 1)) {
    // For dataset "Data", `MyData."Sum"` is skipped because the byte before the key is a name
    // character; bytes of 0x80 and above count as name characters, so a non-ASCII letter before
    // the key also marks a longer name.
    if (at > 0 && isNameChar(text[at - 1])) continue;  // the end of a longer name
    const std::size_t start = at + key.size();
    const std::size_t close = text.find('"', start);
    // A field needs a closing quote and at least one character: for `Data."Sum"` the field is
    // "Sum", while `Data.""` or an unclosed `Data."Sum` adds nothing.
    if (close == std::string::npos || close == start) continue;
    const std::string_view field = text.substr(start, close - start);
    // Duplicates are detected ignoring case, so the first spelling met is the one kept.
    const bool known = std::any_of(fields.begin(), fields.end(),
                                   [&](const std::string& f) { return equalsIgnoringCase(f, field); });
    if (!known) fields.emplace_back(field);
  }
}

// Only non-literal text objects are scanned, line by line across every band of every page; a
// dataset no text reads from gets no fields.
std::vector<std::string> fieldsOf(const engine::Report& report, std::string_view dataset) {
  std::vector<std::string> fields;
  for (const engine::Page& page : report.pages)
    for (const engine::Band& band : page.bands)
      for (const engine::BandObject& object : band.objects)
        if (const auto* text = std::get_if<engine::TextObject>(&object); text && !text->literal)
          for (const std::string& line : text->lines) collectFields(line, dataset, fields);
  // The sort compares ASCII-lowered characters, so "amount" comes before "Total"; its result does
  // not depend on the order in which the fields were first met.
  std::sort(fields.begin(), fields.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return asciiLower(x) < asciiLower(y); });
  });
  return fields;
}

// Every dataset gets its own subgroup, even an empty one; each field inserts in angle brackets,
// e.g. `<Data."Sum">`.
CatalogGroup datasets(const engine::Report& report) {
  CatalogGroup group{"Данные", {}, {}};
  for (const engine::DatasetEntry& dataset : report.datasets) {
    CatalogGroup fields{dataset.name, {}, {}};
    for (const std::string& field : fieldsOf(report, dataset.name))
      fields.items.push_back({field, "<" + dataset.name + ".\"" + field + "\">",
                              "Поле «" + field + "» текущей записи набора данных " + dataset.name + ".",
                              std::string::npos});
    group.groups.push_back(std::move(fields));
  }
  return group;
}

CatalogItem variable(const std::string& name) {
  return {name, "<" + name + ">", "Значение переменной отчёта " + name + ".", std::string::npos};
}

CatalogGroup variables(const engine::Report& report) {
  CatalogGroup group{"Переменные", {}, {}};
  // A category entry opens a new subgroup named without its first character; variables before the
  // first category go straight into the group, and later ones go into the most recent category.
  for (const engine::VariableEntry& entry : report.variables) {
    if (entry.isCategory())
      group.groups.push_back({entry.name.substr(1), {}, {}});
    else if (group.groups.empty())
      group.items.push_back(variable(entry.name));
    else
      group.groups.back().items.push_back(variable(entry.name));
  }
  return group;
}

CatalogItem function(std::string name, std::string arguments, std::string description) {
  // The cursor lands just after the opening parenthesis: for "IIF" it is 4 in "IIF(, , )", before
  // the first argument slot. The arguments string is only the commas between the slots.
  const std::size_t cursor = name.size() + 1;
  return {name + "(" + arguments + ")", name + "(" + arguments + ")", std::move(description), cursor};
}

CatalogGroup functions() {
  return {"Функции",
          {function("IIF", ", , ", "IIF(условие, а, б): а, если условие верно, иначе б."),
           function("SUM", ", ",
                    "SUM(выражение, бэнд): сумма выражения по записям бэнда данных, "
                    "напечатанным на текущем листе."),
           function("FloatToStr", "", "FloatToStr(x): число в виде текста, в кратчайшей записи.")},
          {}};
}

// System values are inserted bare, without angle brackets, with the cursor at their end.
CatalogItem system(std::string name, std::string description) {
  return {name, name, std::move(description), std::string::npos};
}

CatalogGroup systemValues() {
  return {"Системные",
          {system("Page", "Номер текущего листа отчёта, с 1."),
           system("Page#", "Номер текущего листа отчёта, с 1 (то же, что Page)."),
           system("TotalPages", "Число листов подготовленного отчёта."),
           system("Line", "Номер текущей записи в бэнде данных, с 1."),
           system("Time", "Время начала подготовки отчёта.")},
          {}};
}

}  // namespace

std::vector<CatalogGroup> expressionCatalog(const engine::Report& report) {
  return {datasets(report), variables(report), functions(), systemValues()};
}

}  // namespace korvel::designer
