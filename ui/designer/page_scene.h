// One report page on a graphics scene: the paper, its bands one under the
// other with their captions, and every object of each band.
#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineF>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/designer/scene_items.h"

namespace korvel::designer {

class DesignerDocument;

class PageScene : public QGraphicsScene {
 public:
  PageScene(DesignerDocument& document, std::size_t page, ItemEvents events, QObject* parent);

  std::size_t page() const { return page_; }
  // Draws the page afresh from the report.
  void rebuild();
  ObjectItem* item(const std::string& name) const;
  BandItem* bandItem(std::size_t band) const;
  // Marks the objects (or, with none, the band; npos: nothing) as selected.
  void showSelection(const std::vector<std::string>& objects, std::size_t band);
  // Takes one object's properties after a change.
  void syncObject(const std::string& oldName, const engine::BandObject& object);

  // Dragging the selected objects with the mouse, grabbed by one of them:
  // by its body to move them all, by its edges (ObjectItem::Edge) to
  // resize them all alike. The whole drag is one undoable step.
  void beginDrag(ObjectItem* grabbed, int edges, QPointF scenePoint);
  void dragTo(QPointF scenePoint);
  void endDrag();
  // Off: objects follow the mouse to the hundredth of a millimetre instead
  // of whole steps. Edges of other objects still catch them.
  void setSnapToGrid(bool snap) { snapToGrid_ = snap; }
  // The lines where a dragged edge met another object's edge (scene units).
  const std::vector<QLineF>& guides() const { return guides_; }

 protected:
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  struct Dragged {
    ObjectItem* item;
    engine::BandObject start;
  };
  // Moves the grabbed box's edges (mm) onto a nearby edge of another
  // object in its band, and notes the guide.
  QPointF snapToEdges(const QRectF& start, QPointF delta);

  DesignerDocument& document_;
  std::size_t page_;
  ItemEvents events_;
  std::vector<BandItem*> bands_;
  std::vector<ObjectItem*> objects_;
  std::vector<Dragged> dragged_;
  ObjectItem* grabbed_ = nullptr;
  int dragEdges_ = 0;
  QPointF dragFrom_;
  bool snapToGrid_ = true;
  std::vector<QLineF> guides_;
};

// The view of a page: zoom, arrow keys and Delete go to the window.
class PageView : public QGraphicsView {
 public:
  struct Keys {
    std::function<void(double dxMm, double dyMm, bool resize)> step;
    std::function<void()> remove;
    std::function<void(int steps)> zoom;  // Ctrl + wheel
  };
  PageView(PageScene* scene, Keys keys, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The first time it shows, the view starts at the paper's top left.
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Keys keys_;
  bool shown_ = false;
};

}  // namespace korvel::designer
