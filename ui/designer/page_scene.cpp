// Page scene layout: bands follow one another down the paper, each below
// its caption strip, so that every band and object can be reached.
#include "ui/designer/page_scene.h"

#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/ascii.h"
#include "ui/designer/designer_document.h"
#include "ui/designer/scene_units.h"

namespace korvel::designer {

namespace {

// Vertical space in millimetres between the bottom of one band and the caption strip of the next.
constexpr double kBandGapMm = 3;
// Offset of the paper's shadow, in scene units, not millimetres.
constexpr double kShadow = 4;
// How near another object's edge a dragged edge is caught by it.
constexpr double kGuideCatchMm = 1;

}  // namespace

PageScene::PageScene(DesignerDocument& document, std::size_t page, ItemEvents events, QObject* parent)
    : QGraphicsScene(parent), document_(document), page_(page), events_(std::move(events)) {
  setBackgroundBrush(QColor(128, 134, 144));
  rebuild();
}

void PageScene::rebuild() {
  // clear() deletes every item of the scene, so the pointers kept in bands_ and objects_ must be
  // dropped with them.
  clear();
  bands_.clear();
  objects_.clear();
  const engine::Page& page = document_.report().pages.at(page_);
  const double bandWidth = page.width - page.marginLeft - page.marginRight;

  double y = page.marginTop;
  std::vector<std::pair<BandItem*, double>> placed;
  for (std::size_t b = 0; b < page.bands.size(); ++b) {
    const engine::Band& band = page.bands[b];
    // Each band sits kCaptionMm below the running y, leaving room for its caption. The next band
    // starts kBandGapMm below its bottom. With marginTop 10 and a 20 mm first band, that band is
    // at 10 + kCaptionMm and the second at 33 + 2·kCaptionMm.
    y += BandItem::kCaptionMm;
    auto* item = new BandItem(band, page_, b, bandWidth, events_);
    placed.emplace_back(item, y);
    for (const auto& object : band.objects)
      objects_.push_back(new ObjectItem(document_, object, events_, item));
    y += band.height + kBandGapMm;
    bands_.push_back(item);
  }
  // The paper grows past the page's own height when the bands and their gaps need more room.
  const double paperHeight = std::max(page.height, y + page.marginBottom);
  const QRectF paper(0, 0, sceneFromMm(page.width), sceneFromMm(paperHeight));
  addRect(paper.translated(kShadow, kShadow), Qt::NoPen, QColor(70, 74, 82))->setZValue(-2);
  addRect(paper, QPen(QColor(90, 90, 90)), Qt::white)->setZValue(-1);
  // Bands enter the scene only here, after the paper, whose height needed the final y.
  for (auto [item, top] : placed) {
    addItem(item);
    item->setPos(sceneFromMm(page.marginLeft), sceneFromMm(top));
  }
  // 20 scene units of grey are left around the paper, plus the shadow, so the edges can be
  // scrolled into view.
  setSceneRect(paper.adjusted(-20, -20, 20 + kShadow, 20 + kShadow));
}

ObjectItem* PageScene::item(const std::string& name) const {
  auto it =
      std::ranges::find_if(objects_, [&](ObjectItem* i) { return equalsIgnoringCase(i->name(), name); });
  return it == objects_.end() ? nullptr : *it;
}

BandItem* PageScene::bandItem(std::size_t band) const {
  return band < bands_.size() ? bands_[band] : nullptr;
}

void PageScene::showSelection(const std::vector<std::string>& objects, std::size_t band) {
  for (ObjectItem* i : objects_) {
    const bool selected = std::ranges::any_of(
        objects, [&](const std::string& name) { return equalsIgnoringCase(i->name(), name); });
    i->setSelected(selected);
    // Above its neighbours, so that its handles can be grabbed where objects touch.
    i->setZValue(selected ? 1 : 0);
  }
  // A band is marked current only while no object is selected. An index no band has, such as npos,
  // marks none.
  for (BandItem* b : bands_) b->setCurrent(objects.empty() && b->index() == band);
}

void PageScene::syncObject(const std::string& oldName, const engine::BandObject& object) {
  // The item is found by its old name, because the object given may already carry a new one.
  if (ObjectItem* i = item(oldName)) i->sync(object);
}

// Each selected object is recorded with its state at grab time. dragTo recomputes every box from
// these starts and the total mouse offset, so rounding does not pile up over many moves, and
// endDrag pairs the starts with the final states.
void PageScene::beginDrag(ObjectItem* grabbed, int edges, QPointF scenePoint) {
  dragged_.clear();
  for (ObjectItem* i : objects_)
    if (i->isSelected()) dragged_.push_back({i, i->object()});
  grabbed_ = grabbed;
  dragEdges_ = edges;
  dragFrom_ = scenePoint;
}

QPointF PageScene::snapToEdges(const QRectF& start, QPointF delta) {
  guides_.clear();
  // With edges 0 (a body move) every side counts as moving. In a resize, only the grabbed sides
  // do.
  const auto moved = [&](int edge) { return dragEdges_ == 0 || (dragEdges_ & edge); };
  std::vector<double> xs, ys;  // the grabbed box's edges that move, after the delta
  if (moved(ObjectItem::Left)) xs.push_back(start.left() + delta.x());
  if (moved(ObjectItem::Right)) xs.push_back(start.right() + delta.x());
  // A body move also snaps the centre lines, so centres can be lined up.
  if (dragEdges_ == 0) xs.push_back(start.center().x() + delta.x());
  if (moved(ObjectItem::Top)) ys.push_back(start.top() + delta.y());
  if (moved(ObjectItem::Bottom)) ys.push_back(start.bottom() + delta.y());
  if (dragEdges_ == 0) ys.push_back(start.center().y() + delta.y());

  // best starts at kGuideCatchMm, so only edges nearer than that catch. Each nearer one replaces
  // the last, so the closest edge over all other objects wins, separately on x and on y.
  double bestX = kGuideCatchMm, bestY = kGuideCatchMm;
  std::optional<double> guideX, guideY;  // the other object's edge that caught
  QPointF snapped = delta;
  for (ObjectItem* other : objects_) {
    // Other selected objects move along with this one, and objects of other bands have a different
    // parent item, so neither can catch.
    if (other->isSelected() || other->parentItem() != grabbed_->parentItem()) continue;
    const QRectF r = rectOf(other->object());
    for (double edge : {r.left(), r.right(), r.center().x()})
      for (double x : xs)
        if (std::abs(edge - x) < bestX) {
          bestX = std::abs(edge - x);
          // The delta is shifted by the gap. With delta.x 10 and a moved edge at 30.4 meeting an
          // edge at 30, the x delta becomes 9.6, which lands the edge on 30.
          snapped.rx() = roundMm(delta.x() + edge - x);
          guideX = edge;
        }
    for (double edge : {r.top(), r.bottom(), r.center().y()})
      for (double y : ys)
        if (std::abs(edge - y) < bestY) {
          bestY = std::abs(edge - y);
          snapped.ry() = roundMm(delta.y() + edge - y);
          guideY = edge;
        }
  }
  // The guides run across the whole paper, through the edges that met.
  const QGraphicsItem* band = grabbed_->parentItem();
  const QRectF paper = sceneRect();
  if (guideX) {
    // The caught edge is in band millimetres; the band item maps it into scene coordinates.
    const double x = band->mapToScene(QPointF(sceneFromMm(*guideX), 0)).x();
    guides_.emplace_back(x, paper.top(), x, paper.bottom());
  }
  if (guideY) {
    const double y = band->mapToScene(QPointF(0, sceneFromMm(*guideY))).y();
    guides_.emplace_back(paper.left(), y, paper.right(), y);
  }
  delta = snapped;
  // Repaints the foreground, so the guides drawn by drawForeground follow the drag.
  update();
  return delta;
}

void PageScene::dragTo(QPointF scenePoint) {
  if (!grabbed_) return;
  // With the grid on, the offset goes by whole steps; without it, it is only rounded by roundMm.
  const auto step = [this](double mm) { return snapToGrid_ ? snapToStep(mm) : roundMm(mm); };
  // The offset is measured from the point where the drag began, not from the previous mouse event.
  QPointF delta(step(mmFromScene(scenePoint.x() - dragFrom_.x())),
                step(mmFromScene(scenePoint.y() - dragFrom_.y())));
  for (const Dragged& d : dragged_)
    if (d.item == grabbed_) delta = snapToEdges(rectOf(d.start), delta);
  for (const Dragged& d : dragged_) {
    const QRectF start = rectOf(d.start);
    double left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    if (dragEdges_ == 0) {
      left += delta.x(), right += delta.x(), top += delta.y(), bottom += delta.y();
    } else {
      const auto* line = std::get_if<engine::LineObject>(&d.start);
      // A line keeps its zero extent across its direction.
      const bool across = line && line->direction == engine::LineDirection::Horizontal;
      const bool along = line && line->direction == engine::LineDirection::Vertical;
      // min and max stop an edge at the opposite one. Dragging the left edge of a 10 to 30 box by
      // 25 gives left 30, a zero width, not a flipped box.
      if (!along && (dragEdges_ & ObjectItem::Left)) left = std::min(left + delta.x(), right);
      if (!along && (dragEdges_ & ObjectItem::Right)) right = std::max(right + delta.x(), left);
      if (!across && (dragEdges_ & ObjectItem::Top)) top = std::min(top + delta.y(), bottom);
      if (!across && (dragEdges_ & ObjectItem::Bottom)) bottom = std::max(bottom + delta.y(), top);
    }
    d.item->placeAt(QRectF(QPointF(left, top), QPointF(right, bottom)));
  }
}

void PageScene::endDrag() {
  if (!grabbed_) return;
  std::vector<std::pair<engine::BandObject, engine::BandObject>> changes;
  // Every dragged object becomes one start and end pair, and changeObjects receives them all at
  // once as one undoable step.
  for (const Dragged& d : dragged_) changes.emplace_back(d.start, d.item->object());
  const QString what = dragged_.size() == 1 ? QString::fromStdString(grabbed_->name())
                                            : QStringLiteral("объектов (%1)").arg(dragged_.size());
  const QString label = dragEdges_ == 0 ? QStringLiteral("Перемещение %1").arg(what)
                                        : QStringLiteral("Изменение размера %1").arg(what);
  // The drag state and guides are cleared before the document is told of the change.
  grabbed_ = nullptr;
  dragged_.clear();
  guides_.clear();
  update();
  document_.changeObjects(changes, label);
}

void PageScene::drawForeground(QPainter* painter, const QRectF&) {
  if (guides_.empty()) return;
  QPen pen(QColor(220, 0, 160), 1, Qt::DashLine);
  // A cosmetic pen stays one pixel wide at every zoom.
  pen.setCosmetic(true);
  painter->setPen(pen);
  for (const QLineF& line : guides_) painter->drawLine(line);
}

PageView::PageView(PageScene* scene, Keys keys, QWidget* parent)
    : QGraphicsView(scene, parent), keys_(std::move(keys)) {
  setRenderHint(QPainter::Antialiasing);
  setRenderHint(QPainter::TextAntialiasing);
  // NoDrag leaves mouse dragging to the scene's items and to beginDrag, dragTo and endDrag.
  setDragMode(QGraphicsView::NoDrag);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setFocusPolicy(Qt::StrongFocus);
}

void PageView::keyPressEvent(QKeyEvent* event) {
  // With Shift held, an arrow key resizes instead of moving, by one kStepMm per press.
  const bool resize = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Left:
      return keys_.step(-kStepMm, 0, resize);
    case Qt::Key_Right:
      return keys_.step(kStepMm, 0, resize);
    case Qt::Key_Up:
      return keys_.step(0, -kStepMm, resize);
    case Qt::Key_Down:
      return keys_.step(0, kStepMm, resize);
    case Qt::Key_Delete:
      return keys_.remove();
    default:
      // All other keys get the view's usual handling.
      QGraphicsView::keyPressEvent(event);
  }
}

void PageView::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  // Only the first show resets the scroll bars; later shows keep where the user had scrolled.
  if (shown_) return;
  shown_ = true;
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // Only the wheel's direction counts, so each event is one zoom step whatever its size.
    keys_.zoom(event->angleDelta().y() > 0 ? 1 : -1);
    event->accept();
  } else {
    QGraphicsView::wheelEvent(event);
  }
}

}  // namespace korvel::designer
