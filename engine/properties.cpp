// The tables of text and line properties, in the order the stored
// document writes them.
#include "engine/properties.h"

#include <optional>

namespace korvel::engine {

namespace {

// Lengths use the same limit as the designer and the stored document: left and top may run from
// minus this value up to it, width and height from zero up to it.
constexpr double kMaxLength = kMaxLengthMm;
// Frame and line widths and line spacing.
constexpr double kMaxPixels = 100;

using K = PropertyKind;
using G = PropertyGroup;

// Each word table pairs a stored word and a designer caption with the enum's value as an int;
// wordOf and valueOf search these tables in order, and the first match wins.
constexpr PropertyWord kShiftWords[] = {
    {"always", "всегда", static_cast<int>(ShiftMode::Always)},
    {"overlapped", "при перекрытии", static_cast<int>(ShiftMode::Overlapped)},
    {"fixed", "не смещать", static_cast<int>(ShiftMode::Fixed)},
};
constexpr PropertyWord kHAlignWords[] = {
    {"left", "по левому краю", static_cast<int>(HAlign::Left)},
    {"center", "по центру", static_cast<int>(HAlign::Center)},
    {"right", "по правому краю", static_cast<int>(HAlign::Right)},
};
constexpr PropertyWord kVAlignWords[] = {
    {"top", "по верху", static_cast<int>(VAlign::Top)},
    {"center", "по центру", static_cast<int>(VAlign::Center)},
    {"bottom", "по низу", static_cast<int>(VAlign::Bottom)},
};
// The None entry has an empty word, so by PropertyWord's rule its attribute is left out, and
// valueOf gives none for an empty word rather than this entry's value.
constexpr PropertyWord kNeighbourWords[] = {
    {"", "нет", static_cast<int>(Neighbour::None)},
    {"followsLeft", "за левым соседом", static_cast<int>(Neighbour::FollowsLeft)},
    {"endsAtRight", "до правого соседа", static_cast<int>(Neighbour::EndsAtRight)},
};
// The value is the separator's character; 0: the system's.
constexpr PropertyWord kSeparatorWords[] = {
    {"", "системный", 0},
    {",", "запятая (,)", ','},
    {".", "точка (.)", '.'},
};
// Unlike the neighbour and separator tables, both entries here have non-empty words, so each
// direction has a word of its own.
constexpr PropertyWord kDirectionWords[] = {
    {"horizontal", "горизонтальная", static_cast<int>(LineDirection::Horizontal)},
    {"vertical", "вертикальная", static_cast<int>(LineDirection::Vertical)},
};

// %[width][.precision]f, at most two digits each.
std::string_view formatProblem(std::string_view f) {
  // This one message serves every mismatch; an empty result means the format may be stored.
  constexpr std::string_view problem = "— не формат вида %2.2f";
  // An empty format has no problem.
  if (f.empty()) return {};
  // At least "%f" is needed: "%" alone or "2.2f" fail here.
  if (f.size() < 2 || f.front() != '%' || f.back() != 'f') return problem;
  // The body lies between the percent sign and the f, e.g. "10.2" for "%10.2f".
  const std::string_view body = f.substr(1, f.size() - 2);
  const std::size_t dot = body.find('.');
  // Checks one part: an empty part passes only when it is not required, and any other part needs
  // one or two decimal digits.
  const auto digits = [](std::string_view s, bool required) {
    if (s.empty()) return !required;
    return s.size() <= 2 && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Without a dot, the width alone is optional ("%f", "%5f"); with a dot, the width stays optional
  // but the precision must be there: "%.2f" passes, "%5.f" fails, "%123f" fails on three digits,
  // and "%1.2.3f" fails because the precision holds a dot.
  const bool valid = dot == std::string_view::npos
                         ? digits(body, false)
                         : digits(body.substr(0, dot), false) && digits(body.substr(dot + 1), true);
  return valid ? std::string_view() : problem;
}

// Builds a Length property in the Place group: two decimals, millimetres, at most kMaxLength, with
// always set so it is written even when it holds the default.
template <typename Object>
constexpr Property<Object> length(std::string_view xml, std::string_view caption, double minimum,
                                  Access<Object, double> access) {
  return {.xml = xml,
          .caption = caption,
          .kind = K::Length,
          .group = G::Place,
          .minimum = minimum,
          .maximum = kMaxLength,
          .decimals = 2,
          .unit = "мм",
          .always = true,
          .number = access};
}

// Text and line objects share this shift property, and only the accessor differs.
template <typename Object>
constexpr Property<Object> shift(Access<Object, int> access) {
  return {.xml = "shift",
          .caption = "Смещение",
          .kind = K::Choice,
          .group = G::Place,
          .choice = access,
          .words = kShiftWords};
}

// The text and flag helpers are used only for TextObject, since the line table has no text or flag
// properties.
constexpr Property<TextObject> text(std::string_view xml, std::string_view caption, G group,
                                    Access<TextObject, std::string> access) {
  return {.xml = xml, .caption = caption, .kind = K::Text, .group = group, .text = access};
}

constexpr Property<TextObject> flag(std::string_view xml, std::string_view caption, G group,
                                    Access<TextObject, bool> access) {
  return {.xml = xml, .caption = caption, .kind = K::Flag, .group = group, .flag = access};
}

// Accessors of one member path of an object, as plain function pointers.
#define KORVEL_ACCESS(Object, T, member)                                                \
  Access<Object, T> {                                                                   \
    [](const Object& o) -> T { return o.member; }, [](Object& o, T v) { o.member = v; } \
  }
// Choice properties handle enums as int: get casts the member to int, and set casts the int back
// to the enum.
#define KORVEL_ENUM_ACCESS(Object, Enum, member)                  \
  Access<Object, int> {                                           \
    [](const Object& o) { return static_cast<int>(o.member); },   \
        [](Object& o, int v) { o.member = static_cast<Enum>(v); } \
  }

// sameObject walks this whole table, so every property listed here also takes part in object
// comparison.
const Property<TextObject> kTextProperties[] = {
    length<TextObject>("left", "Слева", -kMaxLength, KORVEL_ACCESS(TextObject, double, left)),
    length<TextObject>("top", "Сверху", -kMaxLength, KORVEL_ACCESS(TextObject, double, top)),
    length<TextObject>("width", "Ширина", 0, KORVEL_ACCESS(TextObject, double, width)),
    length<TextObject>("height", "Высота", 0, KORVEL_ACCESS(TextObject, double, height)),
    {.xml = "font",
     .caption = "Шрифт",
     .kind = K::Family,
     .group = G::Look,
     .text = KORVEL_ACCESS(TextObject, std::string, font.family)},
    {.xml = "size",
     .caption = "Размер",
     .kind = K::Number,
     .group = G::Look,
     .minimum = 1,
     .maximum = 200,
     .decimals = 1,
     .unit = "пт",
     .number = KORVEL_ACCESS(TextObject, double, font.sizePt)},
    flag("bold", "Жирный", G::Look, KORVEL_ACCESS(TextObject, bool, font.bold)),
    flag("italic", "Курсив", G::Look, KORVEL_ACCESS(TextObject, bool, font.italic)),
    flag("underline", "Подчёркнутый", G::Look, KORVEL_ACCESS(TextObject, bool, font.underline)),
    {.xml = "frame",
     .caption = "Рамка",
     .kind = K::Sides,
     .group = G::Look,
     .sides = KORVEL_ACCESS(TextObject, Frame, frame)},
    {.xml = "frameWidth",
     .caption = "Толщина рамки",
     .kind = K::Number,
     .group = G::Look,
     .minimum = 0.01,
     .maximum = kMaxPixels,
     .decimals = 2,
     .unit = "пикс.",
     .number = KORVEL_ACCESS(TextObject, double, frame.widthPx)},
    {.xml = "halign",
     .caption = "По горизонтали",
     .kind = K::Choice,
     .group = G::Look,
     .choice = KORVEL_ENUM_ACCESS(TextObject, HAlign, halign),
     .words = kHAlignWords},
    {.xml = "valign",
     .caption = "По вертикали",
     .kind = K::Choice,
     .group = G::Look,
     .choice = KORVEL_ENUM_ACCESS(TextObject, VAlign, valign),
     .words = kVAlignWords},
    flag("wrap", "Перенос по словам", G::Look, KORVEL_ACCESS(TextObject, bool, wrap)),
    flag("grow", "Растягивать по тексту", G::Values, KORVEL_ACCESS(TextObject, bool, grow)),
    flag("autoWidth", "Автоширина", G::Values, KORVEL_ACCESS(TextObject, bool, autoWidth)),
    shift<TextObject>(KORVEL_ENUM_ACCESS(TextObject, ShiftMode, shift)),
    {.xml = "neighbour",
     .caption = "По соседям",
     .kind = K::Choice,
     .group = G::Values,
     .choice = KORVEL_ENUM_ACCESS(TextObject, Neighbour, neighbour),
     .words = kNeighbourWords},
    {.xml = "format",
     .caption = "Формат",
     .kind = K::Text,
     .group = G::Values,
     .text = KORVEL_ACCESS(TextObject, std::string, format),
     .problem = formatProblem},
    {.xml = "decimalSeparator",
     .caption = "Разделитель",
     .kind = K::Choice,
     .group = G::Values,
     .choice = {[](const TextObject& t) { return static_cast<int>(t.decimalSeparator.value_or('\0')); },
                [](TextObject& t, int v) {
                  // Zero, the value of the system word, maps to an empty optional, and the getter
                  // maps an empty optional back to 0, so an unset separator and the system choice
                  // are one value; choosing the comma word stores ','.
                  t.decimalSeparator = v ? std::optional<char>(static_cast<char>(v)) : std::nullopt;
                }},
     .words = kSeparatorWords},
    flag("hideZeros", "Не печатать нули", G::Values, KORVEL_ACCESS(TextObject, bool, hideZeros)),
    {.xml = "lineSpacing",
     .caption = "Межстрочный интервал",
     .kind = K::Number,
     .group = G::Look,
     .minimum = 0,
     .maximum = kMaxPixels,
     .decimals = 1,
     .unit = "пикс.",
     .number = KORVEL_ACCESS(TextObject, double, lineSpacingPx)},
    text("onBeforePrint", "Перед печатью", G::Handlers,
         KORVEL_ACCESS(TextObject, std::string, onBeforePrint)),
    text("onAfterPrint", "После печати", G::Handlers, KORVEL_ACCESS(TextObject, std::string, onAfterPrint)),
    flag("literal", "Печатать как есть (без выражений)", G::Text, KORVEL_ACCESS(TextObject, bool, literal)),
};

// Line objects share the four lengths and the shift with text objects, and they have a direction
// and a line width instead of font and text settings.
const Property<LineObject> kLineProperties[] = {
    length<LineObject>("left", "Слева", -kMaxLength, KORVEL_ACCESS(LineObject, double, left)),
    length<LineObject>("top", "Сверху", -kMaxLength, KORVEL_ACCESS(LineObject, double, top)),
    length<LineObject>("width", "Ширина", 0, KORVEL_ACCESS(LineObject, double, width)),
    length<LineObject>("height", "Высота", 0, KORVEL_ACCESS(LineObject, double, height)),
    {.xml = "direction",
     .caption = "Направление",
     .kind = K::Choice,
     .group = G::Line,
     .choice = KORVEL_ENUM_ACCESS(LineObject, LineDirection, direction),
     .words = kDirectionWords},
    {.xml = "lineWidth",
     .caption = "Толщина",
     .kind = K::Number,
     .group = G::Line,
     .minimum = 0.01,
     .maximum = kMaxPixels,
     .decimals = 2,
     .unit = "пикс.",
     .number = KORVEL_ACCESS(LineObject, double, lineWidthPx)},
    shift<LineObject>(KORVEL_ENUM_ACCESS(LineObject, ShiftMode, shift)),
};

#undef KORVEL_ACCESS
#undef KORVEL_ENUM_ACCESS

// True only when every property in the table matches; an empty table compares equal.
template <typename Object>
bool sameProperties(std::span<const Property<Object>> properties, const Object& a, const Object& b) {
  for (const Property<Object>& p : properties)
    if (!sameValue(p, a, b)) return false;
  return true;
}

}  // namespace

// Spans over the namespace-scope tables, which live for the whole program.
std::span<const Property<TextObject>> textProperties() { return kTextProperties; }
std::span<const Property<LineObject>> lineProperties() { return kLineProperties; }

// Linear search where the first entry with the value wins; an unmatched value gives an empty word,
// the same result as an entry whose word is empty.
std::string_view wordOf(std::span<const PropertyWord> words, int value) {
  for (const PropertyWord& w : words)
    if (w.value == value) return w.word;
  return {};
}

// An empty word never matches, not even the separator's empty system word, so it gives none; any
// other word must match a stored word exactly.
std::optional<int> valueOf(std::span<const PropertyWord> words, std::string_view word) {
  if (word.empty()) return std::nullopt;
  for (const PropertyWord& w : words)
    if (w.word == word) return w.value;
  return std::nullopt;
}

// All four sides give "box"; otherwise the letters come in the order L, R, T, B, so left with top
// gives "LT" and no sides give an empty string.
std::string sidesWord(const Frame& f) {
  if (f.left && f.right && f.top && f.bottom) return "box";
  return std::string(f.left ? "L" : "") + (f.right ? "R" : "") + (f.top ? "T" : "") + (f.bottom ? "B" : "");
}

// All sides are cleared first; on a false return the sides read before the bad letter stay set.
bool readSides(std::string_view word, Frame& frame) {
  frame.left = frame.right = frame.top = frame.bottom = false;
  if (word == "box") {
    frame.left = frame.right = frame.top = frame.bottom = true;
    return true;
  }
  // Letters may come in any order: "TL" sets top and left, and "LRTB" is accepted as well as
  // "box". An empty word gives no sides and returns true.
  for (char c : word) {
    bool* side = c == 'L'   ? &frame.left
                 : c == 'R' ? &frame.right
                 : c == 'T' ? &frame.top
                 : c == 'B' ? &frame.bottom
                            : nullptr;
    // An unknown letter or a repeated one fails, e.g. "X" or "LL".
    if (!side || *side) return false;
    *side = true;
  }
  return true;
}

// Objects of different kinds or names are different without their properties being looked at.
bool sameObject(const BandObject& a, const BandObject& b) {
  if (a.index() != b.index() || objectName(a) != objectName(b)) return false;
  // Text objects also compare their lines, which no table declares; get on the other object is
  // sound because the variant indices already match.
  if (const auto* text = std::get_if<TextObject>(&a)) {
    const auto& other = std::get<TextObject>(b);
    return text->lines == other.lines && sameProperties(textProperties(), *text, other);
  }
  // The index check leaves only line objects here, so both are compared over the line table.
  return sameProperties(lineProperties(), std::get<LineObject>(a), std::get<LineObject>(b));
}

}  // namespace korvel::engine
