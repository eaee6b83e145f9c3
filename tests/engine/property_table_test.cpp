// The declared object properties: the format document lists exactly them,
// the stored document and the designer's ranges agree, and the font's
// italic and underline reach the stored document and the painted font.
#include <gtest/gtest.h>

#include <QFont>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/fonts.h"
#include "engine/properties.h"
#include "engine/report.h"
#include "engine/storage.h"

namespace korvel::engine {
namespace {

// With no precision given, to_chars writes the shortest text that reads back as the same double,
// e.g. 200 → "200" and 0.01 → "0.01".
std::string numberText(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Reads the default from a value-initialized object. An empty text or family, a choice with no
// word, and any Sides property all print "absent".
template <typename Object>
std::string defaultText(const Property<Object>& p) {
  const Object fresh{};
  switch (p.kind) {
    case PropertyKind::Length:
    case PropertyKind::Number:
      return numberText(p.number.get(fresh));
    case PropertyKind::Flag:
      return p.flag.get(fresh) ? "true" : "false";
    case PropertyKind::Choice: {
      const std::string_view word = wordOf(p.words, p.choice.get(fresh));
      return word.empty() ? "absent" : std::string(word);
    }
    case PropertyKind::Text:
    case PropertyKind::Family:
      return p.text.get(fresh).empty() ? "absent" : "\"" + p.text.get(fresh) + "\"";
    case PropertyKind::Sides:
      return "absent";
  }
  return {};
}

// Numbers print as "min to max unit". Choices list their non-empty words in backticks. A Text
// property with a problem check is described as a printf pattern.
template <typename Object>
std::string valuesText(const Property<Object>& p) {
  switch (p.kind) {
    case PropertyKind::Length:
    case PropertyKind::Number:
      return numberText(p.minimum) + " to " + numberText(p.maximum) + " " + std::string(p.unit);
    case PropertyKind::Flag:
      return "true, false";
    case PropertyKind::Choice: {
      std::string words;
      for (const PropertyWord& w : p.words)
        if (!w.word.empty()) words += (words.empty() ? "`" : ", `") + std::string(w.word) + "`";
      return words;
    }
    case PropertyKind::Text:
      return p.problem ? "a printf pattern such as `%2.2f`" : "any text";
    case PropertyKind::Family:
      return "a font family, not empty";
    case PropertyKind::Sides:
      return "`box` or letters `L`, `R`, `T`, `B`";
  }
  return {};
}

// One Markdown row per property. Properties marked always show "always written" in place of a
// default.
template <typename Object>
void addRows(std::string& table, std::string_view element, std::span<const Property<Object>> properties) {
  for (const Property<Object>& p : properties)
    table += "| `" + std::string(element) + "` | `" + std::string(p.xml) + "` | " + std::string(p.caption) +
             " | " + (p.always ? "always written" : defaultText(p)) + " | " + valuesText(p) + " |\n";
}

// The section of engine/FORMAT.md between its markers, as the declaration
// makes it.
std::string declaredTable() {
  // Text rows come before line rows, and the document's section must follow that order.
  std::string table =
      "| element | attribute | designer caption | default | values |\n"
      "|---|---|---|---|---|\n";
  addRows(table, "text", textProperties());
  addRows(table, "line", lineProperties());
  return table;
}

// Returns the text from just after the begin marker's line up to the end marker. If either marker
// is missing or they are out of order, it returns a note that cannot match the table.
std::string documentedTable() {
  std::ifstream file(KORVEL_FORMAT_DOCUMENT);
  std::stringstream all;
  all << file.rdbuf();
  const std::string text = all.str();
  const std::string begin = "<!-- properties: begin -->\n", end = "<!-- properties: end -->";
  const std::size_t from = text.find(begin), to = text.find(end);
  if (from == std::string::npos || to == std::string::npos || to < from) return "(no marked section)";
  return text.substr(from + begin.size(), to - from - begin.size());
}

TEST(PropertyTable, FormatDocumentListsTheDeclaredProperties) {
  // On mismatch the message carries the whole declared table, ready to paste between the markers.
  EXPECT_EQ(documentedTable(), declaredTable())
      << "engine/FORMAT.md: replace the section between the property markers with:\n"
      << declaredTable();
}

TEST(PropertyTable, RangesHoldWhatStoredTemplatesHold) {
  // Hand-worked from the stored format's limits: sizes up to 200 pt,
  // positions within 10 m either way, widths of lines and spacing up to
  // 100 px, the thinnest frame a hundredth of a pixel.
  const struct {
    std::string_view xml;
    double minimum, maximum;
  } cases[] = {{"size", 1, 200},    {"left", -10000, 10000},   {"top", -10000, 10000},
               {"width", 0, 10000}, {"frameWidth", 0.01, 100}, {"lineSpacing", 0, 100}};
  // Each property is looked up by its attribute name. If a name appeared twice, the last one would
  // be checked.
  for (const auto& c : cases) {
    const Property<TextObject>* found = nullptr;
    for (const auto& p : textProperties())
      if (p.xml == c.xml) found = &p;
    ASSERT_NE(found, nullptr) << c.xml;
    EXPECT_EQ(found->minimum, c.minimum) << c.xml;
    EXPECT_EQ(found->maximum, c.maximum) << c.xml;
  }
}

// One text sets size 150 with bold, italic and underline. The other sets only its name and size,
// so everything else is left at its default.
constexpr const char* kItalicDocument =
    "<report><page name=\"p\"><band name=\"b\" kind=\"pageHeader\" height=\"10\">"
    "<text name=\"t\" width=\"10\" height=\"5\" size=\"150\" bold=\"true\" italic=\"true\" "
    "underline=\"true\"/>"
    "<text name=\"plain\" width=\"10\" height=\"5\"/>"
    "</band></page></report>";

TEST(PropertyTable, ItalicAndUnderlineAreStoredAndPainted) {
  const Report report = loadReport(kItalicDocument);
  const auto& objects = report.pages[0].bands[0].objects;
  const auto& styled = std::get<TextObject>(objects[0]);
  const auto& plain = std::get<TextObject>(objects[1]);
  EXPECT_TRUE(styled.font.italic);
  EXPECT_TRUE(styled.font.underline);
  EXPECT_EQ(styled.font.sizePt, 150);
  EXPECT_FALSE(plain.font.italic);
  EXPECT_FALSE(plain.font.underline);

  const std::string saved = saveReport(report);
  // Saving writes the style flags in this order after size.
  EXPECT_NE(saved.find("size=\"150\" bold=\"true\" italic=\"true\" underline=\"true\""), std::string::npos)
      << saved;
  // The plain text saves only its name, position and size, so no default style attribute is
  // written.
  EXPECT_NE(saved.find("<text name=\"plain\" left=\"0\" top=\"0\" width=\"10\" height=\"5\"/>"),
            std::string::npos)
      << saved;

  // qtFont must carry italic and underline over to the QFont.
  const QFont painted = qtFont(styled.font);
  EXPECT_TRUE(painted.italic());
  EXPECT_TRUE(painted.underline());
  EXPECT_FALSE(qtFont(plain.font).italic());
  EXPECT_FALSE(qtFont(plain.font).underline());
}

TEST(PropertyTable, ComparisonSeesEveryDeclaredProperty) {
  const Report report = loadReport(kItalicDocument);
  const BandObject plain = report.pages[0].bands[0].objects[1];
  // Each declared text property is changed alone on a copy of the plain text. A Choice takes its
  // last word's value, and Sides turns on the left frame side. sameObject must then report a
  // difference.
  for (const auto& p : textProperties()) {
    BandObject changed = plain;
    auto& t = std::get<TextObject>(changed);
    switch (p.kind) {
      case PropertyKind::Length:
      case PropertyKind::Number:
        p.number.set(t, p.number.get(t) + 1);
        break;
      case PropertyKind::Flag:
        p.flag.set(t, !p.flag.get(t));
        break;
      case PropertyKind::Choice:
        p.choice.set(t, p.words.back().value);
        break;
      case PropertyKind::Text:
      case PropertyKind::Family:
        p.text.set(t, p.text.get(t) + "x");
        break;
      case PropertyKind::Sides:
        t.frame.left = true;
        break;
    }
    EXPECT_FALSE(sameObject(plain, changed)) << p.xml;
  }
  // An unchanged copy compares equal.
  EXPECT_TRUE(sameObject(plain, BandObject(plain)));
}

}  // namespace
}  // namespace korvel::engine
