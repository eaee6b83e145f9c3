// Alignment and spreading: plain geometry over the objects' boxes.
#include "ui/designer/arrange.h"

#include <QRectF>
#include <algorithm>
#include <numeric>

#include "ui/designer/scene_units.h"

namespace korvel::designer {

namespace {

// Takes left, top, width and height from whichever object kind the variant holds, whatever its
// type.
QRectF boxOf(const engine::BandObject& object) {
  return std::visit([](const auto& o) { return QRectF(o.left, o.top, o.width, o.height); }, object);
}

// Writes a box back into the object; each of the four values passes through roundMm first, so
// stored positions can differ slightly from the computed box.
void setBox(engine::BandObject& object, const QRectF& box) {
  std::visit(
      [&](auto& o) {
        o.left = roundMm(box.left());
        o.top = roundMm(box.top());
        o.width = roundMm(box.width());
        o.height = roundMm(box.height());
      },
      object);
}

// True only for a line object that runs in the given direction; any other object kind, or a line
// in the other direction, gives false.
bool isLine(const engine::BandObject& object, engine::LineDirection direction) {
  const auto* line = std::get_if<engine::LineObject>(&object);
  return line && line->direction == direction;
}

// Equal gaps between neighbours, the first and last staying where they are.
void spread(std::vector<QRectF>& boxes, bool across) {
  // Positions are read from the left edge and width when across, otherwise from the top edge and
  // height.
  const auto start = [&](const QRectF& r) { return across ? r.left() : r.top(); };
  const auto extent = [&](const QRectF& r) { return across ? r.width() : r.height(); };
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps boxes with equal starts in selection order; first and last are chosen by
  // start, not by end.
  std::ranges::stable_sort(order,
                           [&](std::size_t a, std::size_t b) { return start(boxes[a]) < start(boxes[b]); });
  const QRectF& first = boxes[order.front()];
  const QRectF& last = boxes[order.back()];
  double occupied = 0;
  for (const QRectF& box : boxes) occupied += extent(box);
  // The free space between the first start and the last end is shared among n-1 gaps. Example,
  // across: boxes at 0 (width 10), 50 (width 10) and 20 (width 20) span 0 to 60, occupy 40, so the
  // gap is 20/2 = 10 and the starts become 0, 20 and 50. The gap is negative when the boxes
  // overlap.
  const double gap =
      (start(last) + extent(last) - start(first) - occupied) / static_cast<double>(boxes.size() - 1);
  double at = start(first);
  for (std::size_t i : order) {
    if (across)
      boxes[i].moveLeft(at);
    else
      boxes[i].moveTop(at);
    // Each next box starts after this one's extent plus the gap, so the last one lands back on its
    // own start.
    at += extent(boxes[i]) + gap;
  }
}

}  // namespace

void arrangeObjects(std::vector<engine::BandObject>& objects, Arrangement how) {
  // With fewer than two objects there is nothing to line up, and spread would divide by zero.
  if (objects.size() < 2) return;
  std::vector<QRectF> boxes;
  for (const auto& object : objects) boxes.push_back(boxOf(object));
  // A copy taken before any change: the first object is the reference, and the loop below starts
  // at 1, so its box is never moved or resized.
  const QRectF first = boxes.front();
  if (how == Arrangement::SpreadAcross || how == Arrangement::SpreadDown) {
    spread(boxes, how == Arrangement::SpreadAcross);
  } else {
    for (std::size_t i = 1; i < boxes.size(); ++i) {
      QRectF& box = boxes[i];
      switch (how) {
        case Arrangement::Lefts:
          box.moveLeft(first.left());
          break;
        case Arrangement::Rights:
          box.moveRight(first.right());
          break;
        case Arrangement::Tops:
          box.moveTop(first.top());
          break;
        case Arrangement::Bottoms:
          box.moveBottom(first.bottom());
          break;
        case Arrangement::CentresAcross:
          box.moveLeft(first.center().x() - box.width() / 2);
          break;
        case Arrangement::CentresDown:
          box.moveTop(first.center().y() - box.height() / 2);
          break;
        case Arrangement::SameWidth:
          // A vertical line keeps its width, and below a horizontal line keeps its height, so
          // lines stay without thickness.
          if (!isLine(objects[i], engine::LineDirection::Vertical)) box.setWidth(first.width());
          break;
        case Arrangement::SameHeight:
          if (!isLine(objects[i], engine::LineDirection::Horizontal)) box.setHeight(first.height());
          break;
        // Already handled by spread above; listed so that every enumerator has a case.
        case Arrangement::SpreadAcross:
        case Arrangement::SpreadDown:
          break;
      }
    }
  }
  // Every box, the first one included, is written back and so rounded.
  for (std::size_t i = 0; i < objects.size(); ++i) setBox(objects[i], boxes[i]);
}

QString arrangementCaption(Arrangement how) {
  switch (how) {
    case Arrangement::Lefts:
      return QStringLiteral("Выровнять по левому краю");
    case Arrangement::Rights:
      return QStringLiteral("Выровнять по правому краю");
    case Arrangement::Tops:
      return QStringLiteral("Выровнять по верхнему краю");
    case Arrangement::Bottoms:
      return QStringLiteral("Выровнять по нижнему краю");
    case Arrangement::CentresAcross:
      return QStringLiteral("Выровнять центры по вертикали");
    case Arrangement::CentresDown:
      return QStringLiteral("Выровнять центры по горизонтали");
    case Arrangement::SameWidth:
      return QStringLiteral("Одинаковая ширина");
    case Arrangement::SameHeight:
      return QStringLiteral("Одинаковая высота");
    case Arrangement::SpreadAcross:
      return QStringLiteral("Распределить по горизонтали");
    case Arrangement::SpreadDown:
      return QStringLiteral("Распределить по вертикали");
  }
  // Reached only for a value outside the enumerators; gives an empty caption.
  return {};
}

}  // namespace korvel::designer
