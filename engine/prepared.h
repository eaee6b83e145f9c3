// A prepared report: the positioned items of every sheet, as plain data.
// Positions are millimetres from the sheet's top-left corner (margins
// included). Outputs (screen, PDF, PNG, printer, JSON) draw only this.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "engine/interned.h"
#include "engine/style.h"

namespace korvel::engine {

struct PreparedVariable {
  std::string name;
  std::string category;  // without its leading blank; empty = none
  std::optional<Value> value;
};

enum class ItemKind : std::uint8_t { Text, Line };

// A report of 10,000 lines holds over 250,000 items: the small members
// share one word, names and fonts are shared, and the laid-out lines are
// kept apart from the text only where word wrap broke it further.
struct PreparedItem {
  ItemKind kind = ItemKind::Text;
  HAlign halign = HAlign::Left;  // text boxes
  VAlign valign = VAlign::Top;   // text boxes
  bool vertical = false;         // lines
  Frame frame;                   // text boxes
  SharedName name, page, band;
  double leftMm = 0, topMm = 0, widthMm = 0, heightMm = 0;

  // Text boxes.
  std::string text;  // final text, lines joined by "\n"
  SharedFont font;
  double lineSpacingPx = 2;

  // Lines: drawn along the top side, or the left side when vertical.
  double lineWidthPx = 1;

  // The lines as laid out (after word wrap); they point into the item.
  std::vector<std::string_view> lines() const;
  // Sets the laid-out lines of the current text.
  void setLines(std::vector<std::string> lines);

 private:
  // Null while the lines are the text's own lines.
  std::shared_ptr<const std::vector<std::string>> wrapped_;
};

struct PreparedPage {
  int number = 1;
  double widthMm = 210, heightMm = 297;
  std::vector<PreparedItem> items;
};

class TextMeasure;

struct PreparedReport {
  int copies = 1;
  std::vector<PreparedVariable> variables;
  std::vector<PreparedPage> pages;
  // What layout measured, so that drawing places lines without measuring
  // the same texts again; null for a report put together by hand.
  std::shared_ptr<TextMeasure> measurements;
};

}  // namespace korvel::engine
