// What the designer's page scene is made of: one item per band (its area
// and captioned strip) and one per text or line object inside it, drawn
// from the template as written.
#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QRectF>
#include <functional>
#include <string>

#include "engine/model.h"
#include "engine/prepared.h"

namespace korvel::designer {

class DesignerDocument;

// Callbacks of the scene's items into the window.
// `adding`: Ctrl or Shift was held, which adds to the selection (or takes
// a selected object out of it) instead of replacing it.
struct ItemEvents {
  std::function<void(const std::string& name, bool adding)> objectPressed;
  std::function<void(std::size_t page, std::size_t band, bool adding)> bandPressed;
  // The band's lower edge was dragged to a new height.
  std::function<void(std::size_t page, std::size_t band, double heightMm)> bandResized;
  // A rectangle was dragged over the band's free area: millimetres from
  // the band's top left (empty for a plain click).
  std::function<void(std::size_t page, std::size_t band, const QRectF& mm, bool adding)> bandDragged;
};

class BandItem : public QGraphicsItem {
 public:
  static constexpr double kCaptionMm = 5;

  BandItem(const engine::Band& band, std::size_t page, std::size_t index, double widthMm,
           const ItemEvents& events);

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  std::size_t page() const { return page_; }
  std::size_t index() const { return index_; }
  double widthMm() const;
  void setCurrent(bool current);

 protected:
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  // The strip just below the lower edge that drags the band's height.
  bool onLowerEdge(QPointF point) const;
  double edgeGrip() const;  // scene units for a few screen pixels

  engine::Band band_;  // without objects
  std::size_t page_, index_;
  double width_, height_;  // scene units
  const ItemEvents& events_;
  bool current_ = false;
  bool resizing_ = false;
  double pressY_ = 0, pressHeight_ = 0;
  // The rectangle being dragged over the band (item coordinates), if any.
  bool rubber_ = false, adding_ = false;
  QPointF rubberFrom_;
  QRectF rubberRect_;
};

class ObjectItem : public QGraphicsItem {
 public:
  ObjectItem(DesignerDocument& document, const engine::BandObject& object, const ItemEvents& events,
             QGraphicsItem* band);

  const std::string& name() const { return engine::objectName(object_); }
  const engine::BandObject& object() const { return object_; }
  // Takes the object's properties after a change.
  void sync(const engine::BandObject& object);
  // Shows the object at a place (millimetres in its band) while it is dragged.
  void placeAt(const QRectF& mm);
  // Which edges a press at `point` (item coordinates) grabs; none = move.
  enum Edge { Left = 1, Right = 2, Top = 4, Bottom = 8 };

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  int edgesAt(QPointF point) const;
  double handleSize() const;  // scene units for a few screen pixels
  void paintHandles(QPainter* painter) const;
  void paintProgramMark(QPainter* painter) const;

  DesignerDocument& document_;
  engine::BandObject object_;
  const ItemEvents& events_;
  QRectF size_;  // (0, 0, width, height) in scene units
  double bandWidthMm_;
  engine::PreparedItem printed_;  // as the engine prints it, at (0, 0)

  bool dragging_ = false;
};

// The object's box in millimetres from its band's top left.
QRectF rectOf(const engine::BandObject& object);

const char* bandKindCaption(engine::BandKind kind);

// Where an object the program uses by name is marked.
inline const QColor kProgramNameColour(200, 90, 0);

// The object's name, its whole text and, for a name the program uses, what
// uses it: the tooltip on the page and in the object list.
QString objectToolTip(const DesignerDocument& document, const engine::BandObject& object);

}  // namespace korvel::designer
