// Placement of one band's objects once their texts are final: auto width,
// neighbour alignment, word wrap, growth, shifting by shift mode and the
// band's own growth. Positions come out band-relative, in millimetres.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/model.h"
#include "engine/prepared.h"
#include "engine/text_measure.h"

namespace korvel::engine {

struct LaidOutBand {
  double height = 0;
  // One per object, in the band's order; their names and fonts are the
  // caller's to set.
  std::vector<PreparedItem> items;
  // One per item: the line height of a growing text, which a band taller
  // than a sheet splits between its lines; 0 for every other item.
  std::vector<double> lineHeights;
};

// What a layout is for: the placed items, or only the band's height (a
// pass that counts sheets), which leaves out every measurement that cannot
// change the height; the items are then incomplete.
enum class LayoutFor { Printing, HeightOnly };

// finalTexts holds, for every object of the band in order, its printed
// text (CR LF between lines; ignored for lines).
LaidOutBand layoutBand(const Band& band, std::vector<std::string> finalTexts, double bandWidth,
                       TextMeasure& metrics, LayoutFor purpose = LayoutFor::Printing);

// Cuts a growing band that is taller than the room left on a sheet: keeps
// in band what lies above a cut no lower than roomMm, and returns the rest,
// moved up by the cut, to continue on the next sheet. The cut falls between
// the lines of growing texts; another text it would cross goes whole to the
// rest, a vertical line is cut in two. Nothing when no cut leaves anything
// above it.
std::optional<LaidOutBand> splitBand(LaidOutBand& band, double roomMm);

// Height a text of the given laid-out line count needs in its box.
double textBlockHeight(std::size_t lineCount, double lineHeightMm, double lineSpacingPx);

}  // namespace korvel::engine
