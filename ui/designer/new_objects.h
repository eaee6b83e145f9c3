// New objects of the designer: default properties, free names, and the
// box the user drew for them.
#pragma once

#include <QRectF>
#include <string>
#include <string_view>

#include "engine/model.h"

namespace korvel::designer {

class DesignerDocument;

// How far a duplicate, or a copy pasted into its own band, lies from the original.
inline constexpr double kPasteAsideMm = 2;

// With a free name: cp_Memo… / cp_Line… on the first page's bands (named
// cp_…), Memo… / Line… elsewhere.
engine::TextObject newText(const DesignerDocument& document, const engine::Band& band);
engine::LineObject newLine(const DesignerDocument& document, const engine::Band& band);
// Placed in the box drawn with the mouse (millimetres in the band); a mere
// click gives the default size at that point. A line runs along the
// longer side of the box.
engine::BandObject drawnText(engine::TextObject text, const QRectF& box);
engine::BandObject drawnLine(engine::LineObject line, const QRectF& box);
// The name without its trailing number: Memo12 → Memo.
std::string nameStem(std::string_view name);

}  // namespace korvel::designer
