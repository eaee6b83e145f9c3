// Template XML reader and writer. The reader checks everything: the loader
// sees stored templates and designer output alike and must never accept a
// document it cannot lay out, nor crash on one.
#include "engine/storage.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <set>
#include <span>

#include "base/ascii.h"
#include "base/exception.h"
#include "base/utf8.h"
#include "engine/properties.h"

namespace korvel::engine {
namespace {

// Every load error goes through here, so each message starts with the same prefix followed by the
// place in the template where the problem was found.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw EReportError("Шаблон отчёта: " + where + ": " + what);
}

// std::to_chars writes the shortest text that reads back as the same double, so 210.0 gives "210"
// and 0.5 gives "0.5". On a conversion error the result is an empty string.
std::string numberText(double d) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// Appended piece by piece: GCC 12 wrongly warns of overlapping copies
// (-Wrestrict) on "\"" + std::string in optimised builds.
std::string quoted(std::string_view s) {
  std::string text;
  text.reserve(s.size() + 2);
  text += '"';
  text += s;
  text += '"';
  return text;
}

// Reads the attributes of one element; every attribute must be consumed.
class Attributes {
 public:
  Attributes(pugi::xml_node node, std::string where) : node_(node), where_(std::move(where)) {}

  const std::string& where() const { return where_; }

  // The attribute counts as consumed as soon as it exists, even if its value then fails the UTF-8
  // check. A missing attribute is not marked and gives nullopt.
  std::optional<std::string> take(const char* name) {
    pugi::xml_attribute a = node_.attribute(name);
    if (!a) return std::nullopt;
    taken_.insert(name);
    std::string value = a.value();
    if (!isValidUtf8(value)) fail(where_, std::string("attribute ") + name + " — не текст UTF-8");
    return value;
  }

  // A missing attribute gives the fallback; a present but empty one gives an empty string.
  std::string text(const char* name, std::string fallback = {}) { return take(name).value_or(fallback); }

  // An empty value is rejected just like a missing one.
  std::string required(const char* name) {
    auto v = take(name);
    if (!v || v->empty()) fail(where_, std::string("нет атрибута ") + name);
    return *v;
  }

  // The whole value must parse. An empty value, trailing characters ("12mm"), infinity, NaN or a
  // value outside [min, max] all fail. For example, "1e3" parses as 1000, which passes a range up
  // to 10000 but fails previewZoom's range of 0.01 to 100.
  double number(const char* name, double fallback, double min, double max) {
    auto v = take(name);
    if (!v) return fallback;
    double d = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), d);
    if (v->empty() || ec != std::errc() || end != v->data() + v->size() || !std::isfinite(d) || d < min ||
        d > max)
      fail(where_, std::string("атрибут ") + name + "=" + quoted(*v) + " — не число от " + numberText(min) +
                       " до " + numberText(max));
    return d;
  }

  // As with number: "12.5" stops at the dot and fails, and a value too large for int makes
  // from_chars report an error. Both are rejected.
  int integer(const char* name, int fallback, int min, int max) {
    auto v = take(name);
    if (!v) return fallback;
    int i = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), i);
    if (v->empty() || ec != std::errc() || end != v->data() + v->size() || i < min || i > max)
      fail(where_, std::string("атрибут ") + name + "=" + quoted(*v) + " — не целое число от " +
                       std::to_string(min) + " до " + std::to_string(max));
    return i;
  }

  // Only the exact lower-case words are accepted; "True" or "1" fails.
  bool boolean(const char* name, bool fallback) {
    auto v = take(name);
    if (!v) return fallback;
    if (*v == "true") return true;
    if (*v == "false") return false;
    fail(where_, std::string("атрибут ") + name + "=" + quoted(*v) + " — не true и не false");
  }

  template <typename E>
  E choice(const char* name, E fallback, std::initializer_list<std::pair<const char*, E>> table) {
    // The allowed list is built while searching, so by the time no word has matched it names every
    // word in the table.
    auto v = take(name);
    if (!v) return fallback;
    std::string allowed;
    for (const auto& [word, value] : table) {
      if (*v == word) return value;
      allowed += allowed.empty() ? word : std::string(", ") + word;
    }
    fail(where_, std::string("атрибут ") + name + "=" + quoted(*v) + " — не одно из: " + allowed);
  }

  // Must run after every expected attribute has been taken; any attribute left untaken is reported
  // as unknown.
  void finish() const {
    for (pugi::xml_attribute a : node_.attributes())
      if (!taken_.count(a.name())) fail(where_, std::string("неизвестный атрибут ") + a.name());
  }

  // Lists every attribute the element had, including name. The writer uses this list to decide
  // which default values to write out again.
  ExplicitAttributes present() const {
    ExplicitAttributes names;
    for (pugi::xml_attribute a : node_.attributes()) names.insert(a.name());
    return names;
  }

 private:
  pugi::xml_node node_;
  std::string where_;
  std::set<std::string> taken_;
};

// Text made only of spaces, tabs, CR and LF is allowed between children. Nodes that are neither
// text nor elements are skipped. An empty allowed list forbids every child element.
void checkChildren(pugi::xml_node node, const std::string& where,
                   std::initializer_list<const char*> allowed) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      std::string_view v = child.value();
      if (v.find_first_not_of(" \t\r\n") != std::string_view::npos) fail(where, "лишний текст");
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    bool known = false;
    for (const char* name : allowed) known = known || std::string_view(child.name()) == name;
    if (!known) fail(where, std::string("лишний элемент <") + child.name() + ">");
  }
}

// The declared properties of an object (engine/properties.h), each from
// its attribute or its default.
template <typename Object>
void readProperties(Attributes& a, std::span<const Property<Object>> properties, Object& object) {
  // A default-constructed object supplies each property's default. Numbers and flags are always
  // set, from the attribute or from that default. Choices, texts and sides change the object only
  // when their attribute is present.
  const Object fresh{};
  for (const Property<Object>& p : properties) {
    const std::string name(p.xml);
    switch (p.kind) {
      case PropertyKind::Length:
      case PropertyKind::Number:
        p.number.set(object, a.number(name.c_str(), p.number.get(fresh), p.minimum, p.maximum));
        break;
      case PropertyKind::Flag:
        p.flag.set(object, a.boolean(name.c_str(), p.flag.get(fresh)));
        break;
      case PropertyKind::Choice:
        // Words with an empty text stand for values that have no attribute form, so they are left
        // out of the list given in the error.
        if (auto word = a.take(name.c_str())) {
          const std::optional<int> value = valueOf(p.words, *word);
          if (!value) {
            std::string allowed;
            for (const PropertyWord& w : p.words)
              if (!w.word.empty()) (allowed += allowed.empty() ? "" : ", ") += w.word;
            fail(a.where(), "атрибут " + name + "=" + quoted(*word) + " — не одно из: " + allowed);
          }
          p.choice.set(object, *value);
        }
        break;
      case PropertyKind::Text:
      case PropertyKind::Family:
        if (auto text = a.take(name.c_str())) {
          if (p.kind == PropertyKind::Family && text->empty())
            fail(a.where(), "атрибут " + name + " пуст");
          // A non-empty message from the property's problem check rejects the text and is appended
          // to the error.
          if (p.problem && !p.problem(*text).empty())
            fail(a.where(), "атрибут " + name + "=" + quoted(*text) + " " + std::string(p.problem(*text)));
          p.text.set(object, *text);
        }
        break;
      case PropertyKind::Sides:
        if (auto word = a.take(name.c_str())) {
          // The parsed sides are applied to the object's current frame, and the result is stored
          // back.
          Frame frame = p.sides.get(object);
          if (!readSides(*word, frame))
            fail(a.where(), "атрибут " + name + "=" + quoted(*word) + " — не box и не буквы L, R, T, B");
          p.sides.set(object, frame);
        }
        break;
    }
  }
}

// The first Attributes locates errors by band, because the name is not known yet. It is then
// rebuilt so later errors name the text object. name is taken again because the new instance has
// consumed nothing, and finish() would otherwise reject it.
TextObject readText(pugi::xml_node node, const std::string& bandWhere) {
  TextObject t;
  Attributes a(node, bandWhere + ", <text>");
  t.name = a.required("name");
  a = Attributes(node, "текст " + quoted(t.name));
  a.take("name");
  readProperties(a, textProperties(), t);
  a.finish();
  t.explicitAttributes = a.present();

  checkChildren(node, a.where(), {"l"});
  // Each <l> line is built by joining its text and CDATA parts. Any element inside a line, any
  // attribute on it, invalid UTF-8 or a CR or LF character is rejected, so each stored line holds
  // exactly one line.
  for (pugi::xml_node l : node.children("l")) {
    std::string line;
    for (pugi::xml_node part : l.children()) {
      if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
        line += part.value();
      else if (part.type() == pugi::node_element)
        fail(a.where(), "строка <l> содержит элемент");
    }
    if (l.first_attribute()) fail(a.where(), "у строки <l> есть атрибуты");
    if (!isValidUtf8(line)) fail(a.where(), "строка — не текст UTF-8");
    if (line.find_first_of("\r\n") != std::string::npos)
      fail(a.where(), "строка <l> содержит перевод строки");
    t.lines.push_back(std::move(line));
  }
  return t;
}

LineObject readLine(pugi::xml_node node, const std::string& bandWhere) {
  LineObject line;
  Attributes a(node, bandWhere + ", <line>");
  line.name = a.required("name");
  a = Attributes(node, "линия " + quoted(line.name));
  a.take("name");
  readProperties(a, lineProperties(), line);
  a.finish();
  line.explicitAttributes = a.present();
  checkChildren(node, a.where(), {});
  return line;
}

class Loader {
 public:
  // With parse_ws_pcdata_single, text made only of whitespace is kept when it is an element's only
  // child, so an <l> holding only spaces keeps them. A parse failure reports pugixml's description
  // and the byte offset.
  Report load(std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
      throw EReportError(std::string("Шаблон отчёта: не является документом XML: ") + parsed.description() +
                         ", смещение " + std::to_string(parsed.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "report") fail("document", "корневой элемент — не <report>");
    for (pugi::xml_node n : doc.children())
      if (n.type() == pugi::node_element && n != root) fail("document", "больше одного корневого элемента");

    Report report;
    readOptions(root, report.options);
    checkChildren(root, "<report>", {"script", "datasets", "variables", "page"});
    // <script>, <datasets> and <variables> may each appear at most once; <page> may repeat.
    if (std::distance(root.children("script").begin(), root.children("script").end()) > 1 ||
        std::distance(root.children("datasets").begin(), root.children("datasets").end()) > 1 ||
        std::distance(root.children("variables").begin(), root.children("variables").end()) > 1)
      fail("<report>", "больше одного элемента <script>, <datasets> или <variables>");
    report.options.script = readScript(root.child("script"));
    // Datasets are read before the pages, because readBand checks each band's dataset against
    // report.datasets.
    readDatasets(root.child("datasets"), report);
    readVariables(root.child("variables"), report);
    for (pugi::xml_node page : root.children("page")) report.pages.push_back(readPage(page, report));
    return report;
  }

 private:
  // When previewButtons is present, both buttons start off and each space-separated word turns one
  // on. Empty words from repeated spaces are skipped. For example, "print  edit" yields "print",
  // "" and "edit", and an empty value leaves both buttons off.
  void readOptions(pugi::xml_node root, ReportOptions& o) {
    Attributes a(root, "<report>");
    o.name = a.text("name");
    o.scriptLanguage = a.text("scriptLanguage");
    o.doublePass = a.boolean("doublePass", false);
    if (auto buttons = a.take("previewButtons")) {
      o.previewPrint = o.previewEdit = false;
      std::size_t start = 0;
      std::string_view all = *buttons;
      while (start <= all.size()) {
        std::size_t end = std::min(all.find(' ', start), all.size());
        std::string_view word = all.substr(start, end - start);
        if (word == "print")
          o.previewPrint = true;
        else if (word == "edit")
          o.previewEdit = true;
        else if (!word.empty())
          fail(a.where(), "в previewButtons " + quoted(word) + ", а не print или edit");
        start = end + 1;
      }
    }
    o.previewZoom = a.number("previewZoom", 1, 0.01, 100);
    o.printer = a.text("printer", "Default");
    o.collate = a.boolean("collate", false);
    o.copies = a.integer("copies", 1, 1, 9999);
    o.dotMatrix = a.boolean("dotMatrix", false);
    a.finish();
    o.explicitAttributes = a.present();
  }

  // The script's text: the element's text and CDATA parts, joined.
  static std::string readScript(pugi::xml_node node) {
    std::string text;
    if (!node) return text;
    if (node.first_attribute())
      fail("<script>", "неизвестный атрибут " + std::string(node.first_attribute().name()));
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
        fail("<script>", "внутри <script> может быть только текст");
      text += child.value();
    }
    return text;
  }

  // One set of names, compared in ASCII lower case, is shared by all pages, bands and objects, so
  // "Head" and "head" anywhere in the report clash. Datasets and variables are checked separately,
  // against the report's own lists.
  void claim(const std::string& name, const std::string& where) {
    std::string key;
    appendLowerAscii(key, name);
    if (!names_.insert(key).second) fail(where, "имя " + quoted(name) + " использовано дважды");
  }

  // Datasets and variables are checked for duplicates with the report's find functions, over the
  // entries read so far.
  void readDatasets(pugi::xml_node list, Report& report) {
    if (!list) return;
    checkChildren(list, "<datasets>", {"dataset"});
    if (list.first_attribute())
      fail("<datasets>", "неизвестный атрибут " + std::string(list.first_attribute().name()));
    for (pugi::xml_node node : list.children("dataset")) {
      Attributes a(node, "<dataset>");
      DatasetEntry d;
      d.name = a.required("name");
      d.link = a.text("link");
      a.finish();
      checkChildren(node, "набор данных " + quoted(d.name), {});
      if (report.findDataset(d.name)) fail("набор данных " + quoted(d.name), "указан дважды");
      report.datasets.push_back(std::move(d));
    }
  }

  // Categories and variables are read in document order into one list. The element's kind must
  // agree with what the name makes VariableEntry::isCategory() report. Only variables take a
  // value, stored as text, and only variables are checked for duplicates.
  void readVariables(pugi::xml_node list, Report& report) {
    if (!list) return;
    checkChildren(list, "<variables>", {"category", "variable"});
    if (list.first_attribute())
      fail("<variables>", "неизвестный атрибут " + std::string(list.first_attribute().name()));
    std::set<std::string> seen;
    for (pugi::xml_node node : list.children()) {
      if (node.type() != pugi::node_element) continue;
      bool category = std::string_view(node.name()) == "category";
      Attributes a(node, category ? "<category>" : "<variable>");
      VariableEntry v;
      v.name = a.required("name");
      std::string where = (category ? "категория " : "переменная ") + quoted(v.name);
      if (category != v.isCategory())
        fail(where, category ? "имя категории начинается с пробела"
                             : "имя переменной не может начинаться с пробела");
      if (!category) {
        if (auto value = a.take("value")) v.value = Value::text(*value);
        if (report.findVariable(v.name)) fail(where, "объявлена дважды");
      }
      a.finish();
      checkChildren(node, where, {});
      report.variables.push_back(std::move(v));
    }
  }

  // The page rules are checked after the attributes are read. For example, width 210 with margins
  // of 100 and 110 leaves 210 >= 210, which fails because no printable width remains.
  Page readPage(pugi::xml_node node, const Report& report) {
    Page p;
    Attributes a(node, "<page>");
    p.name = a.required("name");
    std::string where = "страница " + quoted(p.name);
    a = Attributes(node, where);
    a.take("name");
    claim(p.name, where);
    p.paper = a.integer("paper", 9, 0, 10000);
    p.width = a.number("width", 210, 1, kMaxLengthMm);
    p.height = a.number("height", 297, 1, kMaxLengthMm);
    p.orientation = a.choice("orientation", Orientation::Portrait,
                             {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}});
    p.marginLeft = a.number("marginLeft", 10, 0, kMaxLengthMm);
    p.marginTop = a.number("marginTop", 10, 0, kMaxLengthMm);
    p.marginRight = a.number("marginRight", 10, 0, kMaxLengthMm);
    p.marginBottom = a.number("marginBottom", 10, 0, kMaxLengthMm);
    a.finish();
    p.explicitAttributes = a.present();
    if (p.marginLeft + p.marginRight >= p.width || p.marginTop + p.marginBottom >= p.height)
      fail(where, "поля не оставляют места для печати");
    checkChildren(node, where, {"band"});
    for (pugi::xml_node band : node.children("band")) p.bands.push_back(readBand(band, report, where));
    return p;
  }

  // choice() runs first, so a wrong word is reported together with the list of allowed words.
  // Because choice() falls back to masterData when kind is missing, the explicit check after it is
  // what makes kind required.
  Band readBand(pugi::xml_node node, const Report& report, const std::string& pageWhere) {
    Band b;
    Attributes a(node, pageWhere + ", <band>");
    b.name = a.required("name");
    std::string where = "бэнд " + quoted(b.name);
    a = Attributes(node, where);
    a.take("name");
    claim(b.name, where);
    b.kind = a.choice("kind", BandKind::MasterData,
                      {{"reportTitle", BandKind::ReportTitle},
                       {"pageHeader", BandKind::PageHeader},
                       {"masterData", BandKind::MasterData},
                       {"pageFooter", BandKind::PageFooter},
                       {"reportSummary", BandKind::ReportSummary}});
    if (!node.attribute("kind")) fail(where, "нет атрибута kind");
    b.height = a.number("height", 0, 0, kMaxLengthMm);
    b.grows = a.boolean("grows", false);
    b.dataset = a.text("dataset");
    a.finish();
    b.explicitAttributes = a.present();
    // Only a masterData band may name a dataset, and that dataset must already be in the report's
    // list.
    if (!b.dataset.empty()) {
      if (b.kind != BandKind::MasterData) fail(where, "набор данных бывает только у бэнда masterData");
      if (!report.findDataset(b.dataset))
        fail(where, "набора данных " + quoted(b.dataset) + " нет в списке наборов");
    }
    checkChildren(node, where, {"text", "line"});
    // Text and line objects are kept in document order. Each object's name is claimed only after
    // the object has been read.
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) == "text") {
        b.objects.emplace_back(readText(child, where));
      } else {
        b.objects.emplace_back(readLine(child, where));
      }
      const std::string& name = objectName(b.objects.back());
      claim(name, where + ", объект " + quoted(name));
    }
    return b;
  }

  std::set<std::string> names_;
};

// ---- writing ----

void escapeInto(std::string& out, std::string_view text, bool attribute) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && attribute)
      out += "&quot;";
    else if (u < 0x20 && (attribute || (c != '\t')))
      out += "&#" + std::to_string(u) + ";";
    else
      out += c;
  }
}

// One element's attributes in writing order; a default value is written
// only when the loaded document had written it.
class Element {
 public:
  // Without a list of stored attributes, every attribute marked as default is left out.
  Element(const char* name, const ExplicitAttributes* stored = nullptr) : name_(name), stored_(stored) {}

  // A default value is written only if the loaded element had spelled it out, so a saved document
  // keeps the attributes its source wrote.
  Element& add(std::string_view attribute, std::string_view value, bool isDefault = false) {
    if (isDefault && !(stored_ && stored_->count(attribute))) return *this;
    attributes_ += ' ';
    attributes_ += attribute;
    attributes_ += "=\"";
    escapeInto(attributes_, value, true);
    attributes_ += '"';
    return *this;
  }
  // Without a fallback the value is always written; with one, it counts as default only on exact
  // equality.
  Element& number(const char* attribute, double value, std::optional<double> fallback = std::nullopt) {
    return add(attribute, numberText(value), fallback && value == *fallback);
  }
  Element& flag(const char* attribute, bool value, bool fallback) {
    return add(attribute, value ? "true" : "false", value == fallback);
  }

  // Indents two spaces per depth level; an empty element closes itself.
  std::string start(int depth, bool empty) const {
    return std::string(2 * depth, ' ') + "<" + name_ + attributes_ + (empty ? "/>\n" : ">\n");
  }
  std::string end(int depth) const { return std::string(2 * depth, ' ') + "</" + name_ + ">\n"; }

 private:
  std::string name_;
  const ExplicitAttributes* stored_;
  std::string attributes_;
};

const char* kindWord(BandKind k) {
  switch (k) {
    case BandKind::ReportTitle:
      return "reportTitle";
    case BandKind::PageHeader:
      return "pageHeader";
    case BandKind::MasterData:
      return "masterData";
    case BandKind::PageFooter:
      return "pageFooter";
    case BandKind::ReportSummary:
      return "reportSummary";
  }
  // Reached only by a value outside the listed enumerators.
  return "masterData";
}

// The declared properties of an object, in their order; a default is
// written only when the loaded document had written it.
template <typename Object>
void writeProperties(Element& e, std::span<const Property<Object>> properties, const Object& object) {
  for (const Property<Object>& p : properties) {
    // Properties marked always are written even when they hold their default.
    const bool isDefault = !p.always && holdsDefault(p, object);
    switch (p.kind) {
      case PropertyKind::Length:
      case PropertyKind::Number:
        e.add(p.xml, numberText(p.number.get(object)), isDefault);
        break;
      case PropertyKind::Flag:
        e.add(p.xml, p.flag.get(object) ? "true" : "false", isDefault);
        break;
      case PropertyKind::Choice:
        // A value without a word (no neighbour, the system's separator) is
        // the attribute left out, however the loaded document had it.
        if (const std::string_view word = wordOf(p.words, p.choice.get(object)); !word.empty())
          e.add(p.xml, word, isDefault);
        break;
      case PropertyKind::Text:
      case PropertyKind::Family:
        e.add(p.xml, p.text.get(object), isDefault);
        break;
      case PropertyKind::Sides:
        e.add(p.xml, sidesWord(p.sides.get(object)), isDefault);
        break;
    }
  }
}

// Objects are written at depth 3, with their lines one level deeper. An empty line becomes <l/>,
// which the loader reads back as an empty line. A text with no lines closes itself and gets no end
// tag.
void writeText(std::string& out, const TextObject& t) {
  Element e("text", &t.explicitAttributes);
  e.add("name", t.name);
  writeProperties(e, textProperties(), t);
  out += e.start(3, t.lines.empty());
  if (t.lines.empty()) return;
  for (const std::string& line : t.lines) {
    if (line.empty()) {
      out += "        <l/>\n";
      continue;
    }
    out += "        <l>";
    escapeInto(out, line, false);
    out += "</l>\n";
  }
  out += e.end(3);
}

void writeLine(std::string& out, const LineObject& line) {
  Element e("line", &line.explicitAttributes);
  e.add("name", line.name);
  writeProperties(e, lineProperties(), line);
  out += e.start(3, true);
}

// Null and DateTime values give an empty string. Because the loader reads every value back as
// text, an Integer 5 returns as the text "5".
std::string variableValueText(const Value& value) {
  switch (value.type()) {
    case ValueType::Text:
      return value.asText();
    case ValueType::Integer:
      return std::to_string(value.asInteger());
    case ValueType::Float:
      return numberText(value.asFloat());
    case ValueType::Boolean:
      return value.asBoolean() ? "True" : "False";
    case ValueType::Null:
    case ValueType::DateTime:
      break;
  }
  return {};
}

// The script as one CDATA section, kept exactly; a "]]>" inside it is split
// over two sections.
std::string scriptCdata(std::string_view script) {
  std::string out = "<![CDATA[";
  for (std::size_t at; (at = script.find("]]>")) != std::string_view::npos; script.remove_prefix(at + 2))
    out.append(script.substr(0, at + 2)).append("]]><![CDATA[");
  out.append(script).append("]]>");
  return out;
}

}  // namespace

// A new Loader for each call starts with an empty set of claimed names.
Report loadReport(std::string_view xml) { return Loader().load(xml); }

std::string saveReport(const Report& report) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const ReportOptions& o = report.options;
  Element root("report", &o.explicitAttributes);
  // Attributes are added in the same order the loader reads them. Each is marked default by the
  // same fallback the loader would use, so a default is written only if the source had it.
  root.add("name", o.name, o.name.empty()).add("scriptLanguage", o.scriptLanguage, o.scriptLanguage.empty());
  root.flag("doublePass", o.doublePass, false);
  std::string buttons = std::string(o.previewPrint ? "print" : "") +
                        (o.previewPrint && o.previewEdit ? " " : "") + (o.previewEdit ? "edit" : "");
  // previewButtons counts as default only when both buttons are on. When both are off it is
  // written as an empty value, which the loader reads back as both off.
  root.add("previewButtons", buttons, o.previewPrint && o.previewEdit)
      .number("previewZoom", o.previewZoom, 1);
  root.add("printer", o.printer, o.printer == "Default").flag("collate", o.collate, false);
  root.add("copies", std::to_string(o.copies), o.copies == 1).flag("dotMatrix", o.dotMatrix, false);
  // A report with no script, datasets, variables or pages is written as a single self-closing root
  // element.
  bool empty =
      o.script.empty() && report.datasets.empty() && report.variables.empty() && report.pages.empty();
  out += root.start(0, empty);
  if (empty) return out;

  if (!o.script.empty()) out += "  <script>" + scriptCdata(o.script) + "</script>\n";

  if (!report.datasets.empty()) {
    out += "  <datasets>\n";
    for (const DatasetEntry& d : report.datasets)
      out += Element("dataset").add("name", d.name).add("link", d.link, d.link.empty()).start(2, true);
    out += "  </datasets>\n";
  }
  if (!report.variables.empty()) {
    out += "  <variables>\n";
    for (const VariableEntry& v : report.variables) {
      Element e(v.isCategory() ? "category" : "variable");
      e.add("name", v.name);
      if (!v.isCategory() && v.value) e.add("value", variableValueText(*v.value));
      out += e.start(2, true);
    }
    out += "  </variables>\n";
  }
  for (const Page& p : report.pages) {
    Element e("page", &p.explicitAttributes);
    e.add("name", p.name).add("paper", std::to_string(p.paper), p.paper == 9);
    e.number("width", p.width, 210).number("height", p.height, 297);
    e.add("orientation", p.orientation == Orientation::Portrait ? "portrait" : "landscape",
          p.orientation == Orientation::Portrait);
    e.number("marginLeft", p.marginLeft, 10).number("marginTop", p.marginTop, 10);
    e.number("marginRight", p.marginRight, 10).number("marginBottom", p.marginBottom, 10);
    out += e.start(1, p.bands.empty());
    if (p.bands.empty()) continue;
    for (const Band& b : p.bands) {
      Element be("band", &b.explicitAttributes);
      // kind and height are always written. The loader requires kind, and height has no fallback
      // here.
      be.add("name", b.name)
          .add("kind", kindWord(b.kind))
          .number("height", b.height)
          .flag("grows", b.grows, false);
      be.add("dataset", b.dataset, b.dataset.empty());
      out += be.start(2, b.objects.empty());
      if (b.objects.empty()) continue;
      for (const BandObject& object : b.objects) {
        if (auto* t = std::get_if<TextObject>(&object))
          writeText(out, *t);
        else
          writeLine(out, std::get<LineObject>(object));
      }
      out += be.end(2);
    }
    out += e.end(1);
  }
  out += root.end(0);
  return out;
}

}  // namespace korvel::engine
