// Defaults and naming of the designer's new objects.
#include "ui/designer/new_objects.h"

#include <algorithm>

#include "ui/designer/designer_document.h"
#include "ui/designer/scene_units.h"

namespace korvel::designer {

namespace {

// Smaller than this, a drawn box counts as a click.
constexpr double kClickMm = 1;

// The cp_ prefix check is case-sensitive.
bool firstPageBand(const engine::Band& band) { return band.name.starts_with("cp_"); }

}  // namespace

engine::TextObject newText(const DesignerDocument& document, const engine::Band& band) {
  engine::TextObject text;
  text.name = document.freeName(firstPageBand(band) ? "cp_Memo" : "Memo");
  text.width = 30;
  // The default height is 5 mm, capped at the band's height but never below 1 mm: a 3 mm band
  // gives 3, and a 0.5 mm band gives 1.
  text.height = std::min(5.0, std::max(band.height, 1.0));
  text.font.sizePt = 8;
  text.setText("Текст");
  return text;
}

engine::LineObject newLine(const DesignerDocument& document, const engine::Band& band) {
  engine::LineObject line;
  line.name = document.freeName(firstPageBand(band) ? "cp_Line" : "Line");
  line.width = 50;
  return line;
}

engine::BandObject drawnText(engine::TextObject text, const QRectF& box) {
  text.left = roundMm(box.left());
  text.top = roundMm(box.top());
  // Only a box at least kClickMm in both directions sets the size. A smaller one keeps the size
  // newText gave, and only its corner is used.
  if (box.width() >= kClickMm && box.height() >= kClickMm) {
    text.width = roundMm(box.width());
    text.height = roundMm(box.height());
  }
  return text;
}

engine::BandObject drawnLine(engine::LineObject line, const QRectF& box) {
  line.left = roundMm(box.left());
  line.top = roundMm(box.top());
  // A click keeps the direction and the 50 mm width that newLine set.
  if (std::max(box.width(), box.height()) < kClickMm) return line;
  // A square box counts as horizontal: 10 by 10 gives a 10 mm horizontal line. The zero across the
  // direction keeps a line with no thickness.
  if (box.height() > box.width()) {
    line.direction = engine::LineDirection::Vertical;
    line.width = 0;
    line.height = roundMm(box.height());
  } else {
    line.direction = engine::LineDirection::Horizontal;
    line.width = roundMm(box.width());
    line.height = 0;
  }
  return line;
}

std::string nameStem(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  // A name that is empty or made only of digits falls back to Memo, so "123" gives Memo.
  return std::string(end == 0 ? std::string_view("Memo") : name.substr(0, end));
}

}  // namespace korvel::designer
