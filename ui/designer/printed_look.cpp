// One object through the engine's band layout.
#include "ui/designer/printed_look.h"

#include "engine/band_layout.h"
#include "engine/text_metrics.h"

namespace korvel::designer {

engine::PreparedItem printedLook(const engine::BandObject& object, double bandWidthMm) {
  // The object is laid out alone, in a band of its own, with its own text as the single value, so
  // neighbours and band settings play no part.
  engine::Band band;
  band.objects = {object};
  const auto* text = std::get_if<engine::TextObject>(&object);
  engine::TextMetrics metrics;
  engine::LaidOutBand laid =
      engine::layoutBand(band, {text ? text->text() : std::string()}, bandWidthMm, metrics);
  // The band holds exactly one object, so the first laid-out item is that object's.
  engine::PreparedItem item = std::move(laid.items.front());
  item.name = engine::objectName(object);
  if (text) item.font = text->font;
  // Whatever position and size layout produced, such as growth, is replaced by the designed box at
  // (0, 0).
  std::visit(
      [&](const auto& o) {
        item.leftMm = 0;
        item.topMm = 0;
        item.widthMm = o.width;
        item.heightMm = o.height;
      },
      object);
  return item;
}

}  // namespace korvel::designer
