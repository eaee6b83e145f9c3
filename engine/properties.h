// The properties of template objects, each declared once: its attribute in
// the stored document, the Russian caption the designer shows, the member
// it sets, the range a stored template may hold and the words of an
// enumeration. The default is the member's initial value in engine/model.h.
// The storage reader and writer, the designer's property panel, object
// comparison and the format document (engine/FORMAT.md, checked by a test)
// are all made from these tables. Standard library only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/model.h"

namespace korvel::engine {

// Positions and sizes reach far beyond any paper. The designer offers the
// same ranges as the stored document, so that whatever a stored template
// holds can be shown and edited.
inline constexpr double kMaxLengthMm = 10000;

enum class PropertyKind {
  Length,  // millimetres
  Number,  // points or pixels
  Flag,
  Choice,  // one of the words
  Text,
  Family,  // a font family: any name, never empty
  Sides,   // the frame's sides: "box" or letters L, R, T, B
};

// Where the designer shows a property.
enum class PropertyGroup { Place, Text, Look, Values, Handlers, Line };

// A word of an enumeration; `value` is the member's value as a number.
struct PropertyWord {
  std::string_view word;  // as stored; empty: the attribute is left out
  std::string_view caption;
  int value;
};

template <typename Object, typename T>
struct Access {
  T (*get)(const Object&) = nullptr;
  void (*set)(Object&, T) = nullptr;
};

template <typename Object>
struct Property {
  std::string_view xml;
  std::string_view caption;
  PropertyKind kind;
  PropertyGroup group;
  // Length and Number: the range a stored template may hold, the decimals
  // and the unit the designer shows.
  double minimum = 0, maximum = 0;
  int decimals = 0;
  std::string_view unit = {};
  // Written even when it holds the default.
  bool always = false;
  Access<Object, double> number = {};
  Access<Object, bool> flag = {};
  Access<Object, int> choice = {};
  std::span<const PropertyWord> words = {};
  Access<Object, std::string> text = {};
  // Text: what is wrong with a value, or empty when it may be stored.
  std::string_view (*problem)(std::string_view value) = nullptr;
  Access<Object, Frame> sides = {};
};

std::span<const Property<TextObject>> textProperties();
std::span<const Property<LineObject>> lineProperties();

// The word of an enumeration's value; empty when none has it.
std::string_view wordOf(std::span<const PropertyWord> words, int value);
// The value of a stored word, or none.
std::optional<int> valueOf(std::span<const PropertyWord> words, std::string_view word);

// The frame's sides as stored: "box", letters of the sides, or empty.
std::string sidesWord(const Frame& frame);
// Sets the sides from their word; false when the word is not one.
bool readSides(std::string_view word, Frame& frame);

// Whether the property holds the same value in both objects.
template <typename Object>
bool sameValue(const Property<Object>& p, const Object& a, const Object& b) {
  switch (p.kind) {
    case PropertyKind::Length:
    case PropertyKind::Number:
      return p.number.get(a) == p.number.get(b);
    case PropertyKind::Flag:
      return p.flag.get(a) == p.flag.get(b);
    case PropertyKind::Choice:
      return p.choice.get(a) == p.choice.get(b);
    case PropertyKind::Text:
    case PropertyKind::Family:
      return p.text.get(a) == p.text.get(b);
    case PropertyKind::Sides:
      return sidesWord(p.sides.get(a)) == sidesWord(p.sides.get(b));
  }
  return false;
}

// Whether the property holds its default (the value of a new object).
template <typename Object>
bool holdsDefault(const Property<Object>& p, const Object& object) {
  return sameValue(p, object, Object{});
}

// Every declared property, the name and the text equal.
bool sameObject(const BandObject& a, const BandObject& b);

}  // namespace korvel::engine
