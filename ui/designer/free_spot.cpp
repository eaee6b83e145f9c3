// Free place search over a band's objects, in whole-millimetre steps.
#include "ui/designer/free_spot.h"

#include <QRectF>
#include <algorithm>
#include <vector>

namespace korvel::designer {

namespace {

// Rows and columns both advance by this step, so any place that is found has whole-millimetre
// coordinates.
constexpr double kStepMm = 1;
constexpr double kThinMm = 0.5;  // a line still takes a little room

QRectF areaOf(const engine::BandObject& object) {
  return std::visit(
      [](const auto& o) {
        // A zero width or height, as a line has, is widened to kThinMm, because an empty rectangle
        // would never intersect the new box.
        return QRectF(o.left, o.top, std::max(o.width, kThinMm), std::max(o.height, kThinMm));
      },
      object);
}

}  // namespace

QPointF freeSpot(const engine::Band& band, double bandWidthMm, QSizeF sizeMm) {
  sizeMm = sizeMm.expandedTo(QSizeF(kThinMm, kThinMm));
  std::vector<QRectF> taken;
  double lowest = 0;
  for (const auto& object : band.objects) {
    taken.push_back(areaOf(object));
    lowest = std::max(lowest, taken.back().bottom());
  }
  const auto isFree = [&](const QRectF& box) {
    return std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); });
  };
  // Rows run from the top and each row from the left. The 1e-9 lets a box that ends exactly on the
  // band's edge still fit: a 5 mm box in a 10 mm band tries tops 0 to 5.
  for (double top = 0; top + sizeMm.height() <= band.height + 1e-9; top += kStepMm)
    for (double left = 0; left + sizeMm.width() <= bandWidthMm + 1e-9; left += kStepMm)
      if (isFree(QRectF(QPointF(left, top), sizeMm))) return {left, top};
  // With no objects, lowest stays 0, so a box taller than an empty band goes to the band's top
  // left.
  return {0, lowest};
}

}  // namespace korvel::designer
