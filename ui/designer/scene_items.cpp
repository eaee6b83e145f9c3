// Drawing of bands and objects on the page scene, and dragging objects
// with the mouse to move them or, by an edge or corner, to resize them.
#include "ui/designer/scene_items.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <vector>

#include "engine/output.h"
#include "ui/designer/designer_document.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/printed_look.h"
#include "ui/designer/scene_units.h"

namespace korvel::designer {

namespace {

// Colours for the band caption strip (plain and for the current band), the dashed band outline and
// unframed text boxes, the dot grid, and the selection handles and rubber band.
const QColor kCaptionColour(222, 229, 238);
const QColor kCurrentCaptionColour(250, 214, 140);
const QColor kGuideColour(170, 178, 190);
const QColor kGridColour(205, 210, 218);
const QColor kHandleColour(30, 80, 170);
// Spacing of the grid dots in millimetres, converted to scene units when painted.
constexpr double kGridMm = 5;

// Caption is name, colon and the kind's words, then the dataset in parentheses when set and a
// growth remark when the band grows; a band "D1" with dataset "rows" reads "D1: <kind> (rows)".
QString bandCaption(const engine::Band& band) {
  QString caption = QString::fromStdString(band.name) + QStringLiteral(": ") +
                    QString::fromUtf8(bandKindCaption(band.kind));
  if (!band.dataset.empty()) caption += QStringLiteral(" (%1)").arg(QString::fromStdString(band.dataset));
  if (band.grows) caption += QStringLiteral(", растягивается");
  return caption;
}

}  // namespace

// The box in the object's own millimetres, unscaled; every alternative of the variant has left,
// top, width and height.
QRectF rectOf(const engine::BandObject& object) {
  return std::visit([](const auto& o) { return QRectF(o.left, o.top, o.width, o.height); }, object);
}

// Rich-text tooltip: the name, then the text's lines with newlines turned into breaks, then a bold
// line with the use when the document lists the name as needed by the program; each piece is
// HTML-escaped so markup characters show as typed.
QString objectToolTip(const DesignerDocument& document, const engine::BandObject& object) {
  const std::string& name = engine::objectName(object);
  QString tip = QString::fromStdString(name).toHtmlEscaped();
  if (const auto* text = std::get_if<engine::TextObject>(&object); text && !text->lines.empty())
    tip +=
        QStringLiteral("<br>") + QString::fromStdString(text->text()).toHtmlEscaped().replace('\n', "<br>");
  if (const ProgramName* used = document.programName(name))
    tip += QStringLiteral("<br><b>Нужен программе:</b> %1")
               .arg(QString::fromStdString(used->use).toHtmlEscaped());
  return QStringLiteral("<qt>%1</qt>").arg(tip);
}

// The captions are UTF-8 literals, read with fromUtf8 by bandCaption; a kind outside the switch
// gives an empty caption.
const char* bandKindCaption(engine::BandKind kind) {
  switch (kind) {
    case engine::BandKind::ReportTitle:
      return "Заголовок отчёта";
    case engine::BandKind::PageHeader:
      return "Заголовок страницы";
    case engine::BandKind::MasterData:
      return "Данные";
    case engine::BandKind::PageFooter:
      return "Подвал страницы";
    case engine::BandKind::ReportSummary:
      return "Подвал отчёта";
  }
  return "";
}

// Copies the band's name, kind, height, growth and dataset, leaving its last two members empty;
// width and height are held in scene units, converted once here.
BandItem::BandItem(const engine::Band& band, std::size_t page, std::size_t index, double widthMm,
                   const ItemEvents& events)
    : band_{band.name, band.kind, band.height, band.grows, band.dataset, {}, {}},
      page_(page),
      index_(index),
      width_(sceneFromMm(widthMm)),
      height_(sceneFromMm(band.height)),
      events_(events) {
  setAcceptHoverEvents(true);
}

double BandItem::widthMm() const { return mmFromScene(width_); }

// Grab zone below the lower edge: 6 screen pixels divided by the first view's horizontal scale, so
// it looks the same at any zoom; at zoom 2 it is 3 scene units, and clamping the zoom at 0.05 caps
// it at 120.
double BandItem::edgeGrip() const {
  double zoom = 1;
  if (scene() && !scene()->views().isEmpty()) zoom = scene()->views().front()->transform().m11();
  return 6 / std::max(zoom, 0.05);
}

// Spans the caption above y = 0, the band body and the grip zone under it, plus one unit of
// margin, so presses on the lower edge reach this item and repaints cover all of it.
QRectF BandItem::boundingRect() const {
  const double caption = sceneFromMm(kCaptionMm);
  return QRectF(0, -caption, width_, caption + height_ + edgeGrip()).adjusted(-1, -1, 1, 1);
}

// Accepts from one unit above the lower edge to the grip width below it; with height 100 and grip
// 6 that is y from 99 to 106.
bool BandItem::onLowerEdge(QPointF point) const {
  return point.y() >= height_ - 1 && point.y() <= height_ + edgeGrip();
}

void BandItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  setCursor(onLowerEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void BandItem::setCurrent(bool current) {
  current_ = current;
  update();
}

void BandItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const double caption = sceneFromMm(kCaptionMm);
  const QRectF strip(0, -caption, width_, caption);
  painter->fillRect(strip, current_ ? kCurrentCaptionColour : kCaptionColour);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  painter->setFont(font);
  painter->setPen(QColor(40, 50, 70));
  painter->drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(band_));

  // Dots are gathered first and drawn in one call; they start one step in from the top and left
  // and stop before the far edges.
  std::vector<QPointF> grid;
  const double step = sceneFromMm(kGridMm);
  for (double y = step; y < height_; y += step)
    for (double x = step; x < width_; x += step) grid.emplace_back(x, y);
  QPen dots(kGridColour, 1);
  // Cosmetic pens stay one pixel wide at any zoom.
  dots.setCosmetic(true);
  painter->setPen(dots);
  painter->drawPoints(grid.data(), static_cast<int>(grid.size()));

  QPen guide(kGuideColour, 1, Qt::DashLine);
  guide.setCosmetic(true);
  painter->setPen(guide);
  painter->drawRect(QRectF(0, 0, width_, height_));

  if (rubber_ && !rubberRect_.isEmpty()) {
    QPen rubber(kHandleColour, 1, Qt::DashLine);
    rubber.setCosmetic(true);
    painter->setPen(rubber);
    painter->setBrush(QColor(30, 80, 170, 30));
    painter->drawRect(rubberRect_);
  }
}

// A press on the lower edge starts a resize, anywhere else a rubber band; Ctrl or Shift means
// adding to the selection, but a resize press never reports adding.
void BandItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  resizing_ = onLowerEdge(event->pos());
  pressY_ = event->scenePos().y();
  pressHeight_ = height_;
  adding_ = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  rubber_ = !resizing_;
  rubberFrom_ = event->pos();
  rubberRect_ = QRectF();
  if (events_.bandPressed) events_.bandPressed(page_, index_, adding_ && !resizing_);
  event->accept();
}

// The rubber rectangle is clipped to the band body; a resize sets the height from the vertical
// offset since the press, never below zero, and prepareGeometryChange is needed first because
// boundingRect depends on height_.
void BandItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (rubber_) {
    const QRectF area(0, 0, width_, height_);
    rubberRect_ = QRectF(rubberFrom_, event->pos()).normalized().intersected(area);
    update();
    return;
  }
  if (!resizing_) return;
  prepareGeometryChange();
  height_ = std::max(0.0, pressHeight_ + event->scenePos().y() - pressY_);
  update();
}

// A drag reports its rectangle in millimetres; a click without a drag reports a zero-size
// rectangle at the press point instead.
void BandItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (rubber_) {
    rubber_ = false;
    const QRectF mm(mmFromScene(rubberRect_.left()), mmFromScene(rubberRect_.top()),
                    mmFromScene(rubberRect_.width()), mmFromScene(rubberRect_.height()));
    const QRectF click(mmFromScene(rubberFrom_.x()), mmFromScene(rubberFrom_.y()), 0, 0);
    update();
    // The window may rebuild the page, which deletes this item: nothing after.
    if (events_.bandDragged) events_.bandDragged(page_, index_, rubberRect_.isEmpty() ? click : mm, adding_);
    return;
  }
  if (!resizing_) return;
  resizing_ = false;
  // Recomputed from the press rather than from height_ and rounded in millimetres; a 40 mm band
  // dragged down by 5 mm gives 45 before rounding.
  const double height = roundMm(mmFromScene(std::max(0.0, pressHeight_ + event->scenePos().y() - pressY_)));
  // The document's change rebuilds the page; an unchanged height redraws as it was.
  if (events_.bandResized && height != band_.height)
    events_.bandResized(page_, index_, height);
  else {
    // With no handler or an unchanged rounded height, the band snaps back to its height at the
    // press.
    prepareGeometryChange();
    height_ = pressHeight_;
    update();
  }
}

// The parent item is taken as a BandItem; its width in millimetres is kept for building the
// printed look.
ObjectItem::ObjectItem(DesignerDocument& document, const engine::BandObject& object, const ItemEvents& events,
                       QGraphicsItem* band)
    : QGraphicsItem(band),
      document_(document),
      events_(events),
      bandWidthMm_(static_cast<BandItem*>(band)->widthMm()) {
  setFlag(ItemIsSelectable);
  setAcceptHoverEvents(true);
  sync(object);
}

// Replaces the stored object, places the item at the object's top-left in scene units with a size
// rectangle from the origin, then rebuilds the printed look and tooltip; prepareGeometryChange
// comes before size_ changes because boundingRect depends on it.
void ObjectItem::sync(const engine::BandObject& object) {
  object_ = object;
  std::visit(
      [this](const auto& o) {
        prepareGeometryChange();
        setPos(sceneFromMm(o.left), sceneFromMm(o.top));
        size_ = QRectF(0, 0, sceneFromMm(o.width), sceneFromMm(o.height));
      },
      object_);
  printed_ = printedLook(object_, bandWidthMm_);
  setToolTip(objectToolTip(document_, object_));
  update();
}

// Rounds each coordinate in millimetres, then hands sync a copy, since sync assigns object_ from
// its argument.
void ObjectItem::placeAt(const QRectF& mm) {
  std::visit(
      [&](auto& o) {
        o.left = roundMm(mm.left());
        o.top = roundMm(mm.top());
        o.width = roundMm(mm.width());
        o.height = roundMm(mm.height());
      },
      object_);
  sync(engine::BandObject(object_));
}

// Same rule as the band's grip: 6 screen pixels at the first view's zoom, zoom clamped at 0.05.
double ObjectItem::handleSize() const {
  double zoom = 1;
  if (scene() && !scene()->views().isEmpty()) zoom = scene()->views().front()->transform().m11();
  return 6 / std::max(zoom, 0.05);
}

// A full handle size of margin on each side covers handles drawn half outside the box.
QRectF ObjectItem::boundingRect() const {
  const double pad = handleSize();
  return size_.adjusted(-pad, -pad, pad, pad);
}

QPainterPath ObjectItem::shape() const {
  QPainterPath path;
  // A selected object is grabbed by its handles too, which stick out.
  const bool grips = isSelected() || std::holds_alternative<engine::LineObject>(object_);
  // Lines always get the margin too, so a line whose box is zero wide or high still has area to
  // press.
  const double pad = grips ? handleSize() / 2 : 0;
  path.addRect(size_.adjusted(-pad, -pad, pad, pad));
  return path;
}

void ObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // What prints, drawn by the engine's own painting.
  engine::paintItems(*painter, {printed_}, kScenePerMm);
  if (const auto* text = std::get_if<engine::TextObject>(&object_); text && !text->frame.any()) {
    // A text without a frame still shows where its box is.
    QPen outline(kGuideColour, 1, Qt::DotLine);
    outline.setCosmetic(true);
    painter->save();
    painter->setPen(outline);
    painter->drawRect(size_);
    painter->restore();
  }
  if (document_.programName(name())) paintProgramMark(painter);
  if (isSelected()) paintHandles(painter);
}

void ObjectItem::paintProgramMark(QPainter* painter) const {
  // A corner triangle, a few screen pixels whatever the zoom.
  const double side = handleSize() * 1.2;
  const QPointF corner = size_.topLeft();
  const QPointF triangle[] = {corner, corner + QPointF(side, 0), corner + QPointF(0, side)};
  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(kProgramNameColour);
  painter->drawPolygon(triangle, 3);
  painter->restore();
}

// Eight squares, h wide, centred on the corners and edge midpoints; the centre point is skipped.
void ObjectItem::paintHandles(QPainter* painter) const {
  painter->save();
  QPen outline(kHandleColour, 1, Qt::DashLine);
  outline.setCosmetic(true);
  painter->setPen(outline);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(size_);
  const double h = handleSize();
  const double xs[] = {size_.left(), size_.center().x(), size_.right()};
  const double ys[] = {size_.top(), size_.center().y(), size_.bottom()};
  painter->setPen(Qt::NoPen);
  painter->setBrush(kHandleColour);
  for (double x : xs)
    for (double y : ys)
      if (x != size_.center().x() || y != size_.center().y())
        painter->drawRect(QRectF(x - h / 2, y - h / 2, h, h));
  painter->restore();
}

// Bitmask of the edges under the point, within half a handle size; left wins over right and top
// over bottom when a box is narrower than the grip. Horizontal lines report only left or right,
// vertical lines only top or bottom, and an unselected object reports none, so only selected
// objects resize.
int ObjectItem::edgesAt(QPointF point) const {
  const double grip = handleSize();
  int edges = 0;
  const auto* line = std::get_if<engine::LineObject>(&object_);
  const bool horizontalOnly = line && line->direction == engine::LineDirection::Horizontal;
  const bool verticalOnly = line && line->direction == engine::LineDirection::Vertical;
  if (!verticalOnly) {
    if (std::abs(point.x() - size_.left()) <= grip / 2)
      edges |= Left;
    else if (std::abs(point.x() - size_.right()) <= grip / 2)
      edges |= Right;
  }
  if (!horizontalOnly) {
    if (std::abs(point.y() - size_.top()) <= grip / 2)
      edges |= Top;
    else if (std::abs(point.y() - size_.bottom()) <= grip / 2)
      edges |= Bottom;
  }
  return isSelected() ? edges : 0;
}

// Two opposite-corner edges give a diagonal cursor, one edge a straight one; no edge means a move.
void ObjectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  const int edges = edgesAt(event->pos());
  Qt::CursorShape shape = Qt::SizeAllCursor;
  if ((edges & (Left | Top)) == (Left | Top) || (edges & (Right | Bottom)) == (Right | Bottom))
    shape = Qt::SizeFDiagCursor;
  else if ((edges & (Right | Top)) == (Right | Top) || (edges & (Left | Bottom)) == (Left | Bottom))
    shape = Qt::SizeBDiagCursor;
  else if (edges & (Left | Right))
    shape = Qt::SizeHorCursor;
  else if (edges & (Top | Bottom))
    shape = Qt::SizeVerCursor;
  setCursor(shape);
}

void ObjectItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  const bool adding = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  const int edges = edgesAt(event->pos());
  // isSelected is read after this call, so a selection made by the handler applies to this drag.
  if (events_.objectPressed) events_.objectPressed(name(), adding);
  event->accept();
  // Ctrl or Shift only picks; a plain press drags the whole selection.
  dragging_ = !adding && isSelected();
  // Zero edges make the scene move the selection; set edges resize from them.
  if (dragging_) static_cast<PageScene*>(scene())->beginDrag(this, edges, event->scenePos());
}

// Moves and release reach the scene only while this item leads a drag; release ends it.
void ObjectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (dragging_) static_cast<PageScene*>(scene())->dragTo(event->scenePos());
}

void ObjectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  static_cast<PageScene*>(scene())->endDrag();
}

}  // namespace korvel::designer
