// The sheets of a prepared report one below the other on a dark ground, at
// a zoom the user chooses. Only the sheets in view are painted, so a report
// of a thousand sheets scrolls as smoothly as one of three.
//
// Keys (also when they reach the window around the view): PgUp/PgDn step
// through the sheets, Home/End go to the first/last one; Ctrl++ and Ctrl+-
// zoom in and out, Ctrl+0 shows 100 %, Ctrl+1 fits the width, Ctrl+2 the
// whole sheet. Ctrl+wheel zooms about the mouse pointer.
#pragma once

#include <QScrollArea>
#include <functional>
#include <vector>

#include "engine/prepared.h"

namespace korvel::ui {

class SheetView : public QScrollArea {
 public:
  enum class Fit { None, Width, Page };

  static constexpr double minimumZoom = 0.1;
  static constexpr double maximumZoom = 5;
  static constexpr int pageGap = 12;

  SheetView(const engine::PreparedReport& report, QWidget* parent);

  // Shows another report at the same zoom, from its first sheet.
  void setReport(const engine::PreparedReport& report);
  int pageCount() const { return static_cast<int>(pageSizesMm_.size()); }

  // The sheet being read, from 0: the one at the top of the view, or the
  // one last gone to by key when the view cannot scroll that far.
  int currentPage() const { return current_; }
  // Brings the sheet's top to the top of the view (clamped to the report).
  void showPage(int index);

  // 1 is 100 %. A fit follows the view's size until a zoom is set.
  double zoom() const { return zoom_; }
  Fit fit() const { return fit_; }
  void setZoom(double zoom);
  void zoomIn();
  void zoomOut();
  void fitWidth();
  void fitPage();

  // Where a sheet lies in the scrolled content, in pixels.
  QRect pageRect(int index) const;

  // Called when the current sheet or the zoom has changed.
  void onViewChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  // Acts on a navigation or zoom key; false for any other key.
  bool handleKey(const QKeyEvent& event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A point of the content that a zoom keeps under the same point of the view.
  struct Anchor {
    int page;
    double yMm;
    double xFraction;
    QPoint inView;
  };

  double pixelsPerMm() const;
  Anchor anchorAt(QPoint inView) const;
  void zoomAbout(double zoom, Fit fit, QPoint inView);
  void layOut();
  double fittedZoom(Fit fit) const;
  int pageAtTop() const;
  void paintSheets(QPainter& painter, const QRect& exposed) const;
  void changed();

  const engine::PreparedReport* report_;
  std::vector<QSizeF> pageSizesMm_;
  std::vector<int> tops_;  // each sheet's top in the content, at the zoom
  double zoom_ = 1;
  Fit fit_ = Fit::None;
  int current_ = 0;
  bool goingToPage_ = false;
  int wheelAngle_ = 0;  // Ctrl+wheel travel not yet turned into zoom steps
  std::function<void()> changed_;
};

}  // namespace korvel::ui
