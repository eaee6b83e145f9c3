// Sheet view: arithmetic layout of the sheets, zoom steps and fits,
// painting of the exposed sheets only, keys and Ctrl+wheel.
#include "ui/sheet_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/output.h"

namespace korvel::ui {

namespace {

// Lays out a report's sheets in one column, sized from each sheet's millimetres, the screen's
// logical DPI and the zoom, and paints only the sheets that meet the exposed rectangle. layOut
// rebuilds tops_ whenever the zoom or the report changes, and paintSheets, pageAtTop and anchorAt
// binary-search it. Every zoom change goes through zoomAbout, which keeps one content point under
// the same view point. While fit_ is set, a resize recomputes the zoom. Each change of sheet or
// zoom ends in changed().
constexpr double millimetresPerInch = 25.4;
constexpr int wheelNotch = 120;
constexpr double zoomSteps[] = {0.1,  0.25, 0.33, 0.5, 0.67, 0.75, 0.9, 1, 1.1,
                                1.25, 1.5,  1.75, 2,   2.5,  3,    4,   5};
// Zooms closer than this count as equal: stepAbove(0.9999999) gives 1.1, not 1.
constexpr double sameZoom = 1e-6;

// Returns the first step clearly above zoom: 1.2 gives 1.25, and 5 stays 5.
double stepAbove(double zoom) {
  for (double step : zoomSteps)
    if (step > zoom + sameZoom) return step;
  return SheetView::maximumZoom;
}

// The mirror of stepAbove: 0.3 gives 0.25, and 0.1 stays 0.1.
double stepBelow(double zoom) {
  for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
    if (*it < zoom - sameZoom) return *it;
  return SheetView::minimumZoom;
}

double bounded(double zoom) {
  // A zero-width sheet makes a fit divide by zero; the infinite result becomes 100 %.
  if (!std::isfinite(zoom)) return 1;
  return std::clamp(zoom, SheetView::minimumZoom, SheetView::maximumZoom);
}

// The scrolled content: paints whatever part of it Qt asks for.
class SheetColumn : public QWidget {
 public:
  using Paint = std::function<void(QPainter&, const QRect&)>;

  // The dark ground shows in the gaps between and around the white sheets.
  explicit SheetColumn(Paint paint) : paint_(std::move(paint)) {
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    paint_(painter, event->rect());
  }

 private:
  Paint paint_;
};

}  // namespace

SheetView::SheetView(const engine::PreparedReport& report, QWidget* parent)
    : QScrollArea(parent), report_(&report) {
  // The column stretches to at least the viewport, so pageRect centres each sheet in the visible
  // width.
  setWidgetResizable(true);
  setFocusPolicy(Qt::StrongFocus);
  setWidget(
      new SheetColumn([this](QPainter& painter, const QRect& exposed) { paintSheets(painter, exposed); }));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    // While the view sets the position itself, current_ keeps the chosen sheet even where the bar
    // cannot reach its top.
    if (goingToPage_) return;
    current_ = pageAtTop();
    changed();
  });
  setReport(report);
}

void SheetView::setReport(const engine::PreparedReport& report) {
  report_ = &report;
  pageSizesMm_.clear();
  for (const engine::PreparedPage& page : report.pages)
    pageSizesMm_.emplace_back(page.widthMm, page.heightMm);
  // A fit is recomputed for the new sheet sizes before laying out.
  if (fit_ != Fit::None) zoom_ = fittedZoom(fit_);
  layOut();
  showPage(0);
}

// At 96 dpi this is about 3.78, so a 210 mm sheet is 794 px wide at 100 %.
double SheetView::pixelsPerMm() const { return logicalDpiX() / millimetresPerInch; }

void SheetView::layOut() {
  const double scale = pixelsPerMm() * zoom_;
  tops_.clear();
  int y = pageGap;
  int widest = 0;
  for (const QSizeF& size : pageSizesMm_) {
    tops_.push_back(y);
    // For two A4 sheets at 96 dpi and 100 %, tops_ is {12, 1147} and the column is 2282 px tall.
    y += qRound(size.height() * scale) + pageGap;
    widest = std::max(widest, qRound(size.width() * scale));
  }
  widget()->setMinimumSize(widest + 2 * pageGap, y);
  // The scroll area takes the new size and scroll ranges now, not at the
  // next turn of the event loop, so that a position can be set right away.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &request);
  widget()->update();
}

QRect SheetView::pageRect(int index) const {
  const double scale = pixelsPerMm() * zoom_;
  const QSizeF& size = pageSizesMm_.at(index);
  const int width = qRound(size.width() * scale);
  // Centred, but never nearer the left edge than pageGap when the sheet is wider than the view.
  const int left = std::max(pageGap, (widget()->width() - width) / 2);
  return QRect(left, tops_.at(index), width, qRound(size.height() * scale));
}

void SheetView::paintSheets(QPainter& painter, const QRect& exposed) const {
  const double scale = pixelsPerMm() * zoom_;
  // The sheet before the first top below exposed.top() may reach into the exposed area. The loop
  // stops at the first top below exposed.bottom().
  const auto above = std::upper_bound(tops_.begin(), tops_.end(), exposed.top());
  for (int i = std::max(0, static_cast<int>(above - tops_.begin()) - 1);
       i < pageCount() && tops_[i] <= exposed.bottom(); ++i) {
    const QRect sheet = pageRect(i);
    // A sheet may end in the gap above the exposed area.
    if (!sheet.intersects(exposed)) continue;
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(sheet.adjusted(-1, -1, 0, 0));
    painter.fillRect(sheet, Qt::white);
    // The engine paints in sheet coordinates at scale pixels per mm, clipped to the sheet.
    // Restoring keeps that translation and clip from carrying over to the next sheet.
    painter.save();
    painter.translate(sheet.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), sheet.size()));
    engine::paintPage(painter, report_->pages[i], scale);
    painter.restore();
  }
}

int SheetView::pageAtTop() const {
  if (tops_.empty()) return 0;
  // Adding pageGap maps showPage's position back to its sheet: a value of 1135 gives 1147, which
  // is sheet 1.
  const auto above = std::upper_bound(tops_.begin(), tops_.end(), verticalScrollBar()->value() + pageGap);
  return std::max(0, static_cast<int>(above - tops_.begin()) - 1);
}

void SheetView::showPage(int index) {
  if (tops_.empty()) {
    current_ = 0;
    changed();
    return;
  }
  // Clamping absorbs PgUp on the first sheet and PgDn on the last.
  current_ = std::clamp(index, 0, pageCount() - 1);
  goingToPage_ = true;
  verticalScrollBar()->setValue(tops_[current_] - pageGap);
  goingToPage_ = false;
  changed();
}

SheetView::Anchor SheetView::anchorAt(QPoint inView) const {
  const QPoint content = inView + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // With no sheets, the anchor is page 0 and the horizontal middle.
  Anchor anchor{0, 0, 0.5, inView};
  if (!tops_.empty()) {
    const auto above = std::upper_bound(tops_.begin(), tops_.end(), content.y());
    anchor.page = std::max(0, static_cast<int>(above - tops_.begin()) - 1);
    // The offset is kept in millimetres so that it holds at any zoom. In the gap above the first
    // sheet it is negative.
    anchor.yMm = (content.y() - tops_[anchor.page]) / (pixelsPerMm() * zoom_);
  }
  // A fraction of the column width, because the centred sheets scale with it.
  if (widget()->width() > 0) anchor.xFraction = static_cast<double>(content.x()) / widget()->width();
  return anchor;
}

void SheetView::zoomAbout(double zoom, Fit fit, QPoint inView) {
  fit_ = fit;
  zoom = bounded(zoom);
  // Only fit_ changes, but listeners are still told.
  if (std::abs(zoom - zoom_) < sameZoom) {
    changed();
    return;
  }
  const Anchor anchor = anchorAt(inView);
  zoom_ = zoom;
  // layOut sends the layout request first, so the new scroll ranges hold before the positions
  // below are set.
  layOut();
  horizontalScrollBar()->setValue(qRound(anchor.xFraction * widget()->width()) - anchor.inView.x());
  if (!tops_.empty()) {
    goingToPage_ = true;
    verticalScrollBar()->setValue(tops_[anchor.page] + qRound(anchor.yMm * pixelsPerMm() * zoom_) -
                                  anchor.inView.y());
    goingToPage_ = false;
  }
  current_ = pageAtTop();
  changed();
}

// An explicit zoom ends any fit and keeps the view's centre in place.
void SheetView::setZoom(double zoom) { zoomAbout(zoom, Fit::None, viewport()->rect().center()); }

void SheetView::zoomIn() { setZoom(stepAbove(zoom_)); }

void SheetView::zoomOut() { setZoom(stepBelow(zoom_)); }

void SheetView::fitWidth() {
  // The top-centre anchor keeps the sheet at the top of the view where it was.
  zoomAbout(fittedZoom(Fit::Width), Fit::Width, QPoint(viewport()->width() / 2, 0));
}

void SheetView::fitPage() {
  const int page = current_;
  zoomAbout(fittedZoom(Fit::Page), Fit::Page, QPoint(0, 0));
  // After the zoom, the remembered sheet's top is brought to the view's top.
  showPage(page);
}

// Measured against the view without scroll bars, less the vertical bar
// whenever the sheets at that zoom will need it; so the fit does not
// change when the bars come and go.
double SheetView::fittedZoom(Fit fit) const {
  if (pageSizesMm_.empty() || fit == Fit::None) return zoom_;
  const QSize view = maximumViewportSize();
  const double base = pixelsPerMm();
  // The bar's thickness is taken from the style.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  const auto across = [&](double widthMm, int available) {
    return (available - 2.0 * pageGap) / (widthMm * base);
  };
  if (fit == Fit::Page) {
    const QSizeF& page = pageSizesMm_[std::clamp(current_, 0, pageCount() - 1)];
    // With a single whole-sheet fit, the column fits the height and needs no bar.
    const int width = view.width() - (pageCount() > 1 ? bar : 0);
    return bounded(
        std::min(across(page.width(), width), (view.height() - 2.0 * pageGap) / (page.height() * base)));
  }
  double widestMm = 0;
  double tallMm = 0;
  for (const QSizeF& size : pageSizesMm_) {
    widestMm = std::max(widestMm, size.width());
    tallMm += size.height();
  }
  const double zoom = across(widestMm, view.width());
  // For example, with a 1000×800 view, one A4 sheet and a 17 px bar, 976/793.7 gives 1.23. The
  // sheet is then 1380 px tall, so a bar is needed, and 959/793.7 gives 1.21.
  const bool needsBar = tallMm * base * zoom + (pageCount() + 1) * pageGap > view.height();
  return bounded(needsBar ? across(widestMm, view.width() - bar) : zoom);
}

void SheetView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (fit_ == Fit::None) return;
  const double fitted = fittedZoom(fit_);
  // An unchanged fit skips the relayout on small resizes.
  if (std::abs(fitted - zoom_) < sameZoom) return;
  const int page = current_;
  zoomAbout(fitted, fit_, QPoint(viewport()->width() / 2, 0));
  if (fit_ == Fit::Page) showPage(page);
}

bool SheetView::handleKey(const QKeyEvent& event) {
  if (event.modifiers() & Qt::ControlModifier) {
    switch (event.key()) {
      case Qt::Key_Plus:
      // Equal and Underscore share their keys with Plus and Minus, so these work with or without
      // Shift.
      case Qt::Key_Equal:
        zoomIn();
        return true;
      case Qt::Key_Minus:
      case Qt::Key_Underscore:
        zoomOut();
        return true;
      case Qt::Key_0:
        setZoom(1);
        return true;
      case Qt::Key_1:
        fitWidth();
        return true;
      case Qt::Key_2:
        fitPage();
        return true;
      default:
        break;
    }
  }
  // Without sheets, the navigation keys go to the scroll area.
  if (tops_.empty()) return false;
  switch (event.key()) {
    case Qt::Key_PageDown:
      showPage(current_ + 1);
      return true;
    case Qt::Key_PageUp: {
      // From inside a sheet, go to its top first.
      const bool atTop = verticalScrollBar()->value() <= tops_[current_] - pageGap;
      showPage(atTop ? current_ - 1 : current_);
      return true;
    }
    case Qt::Key_Home:
      showPage(0);
      return true;
    case Qt::Key_End:
      showPage(pageCount() - 1);
      return true;
    default:
      return false;
  }
}

void SheetView::keyPressEvent(QKeyEvent* event) {
  // Unhandled keys keep the scroll area's own scrolling.
  if (!handleKey(*event)) QScrollArea::keyPressEvent(event);
}

void SheetView::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    // A plain scroll discards leftover Ctrl travel, so it cannot add to a later Ctrl+wheel.
    wheelAngle_ = 0;
    QScrollArea::wheelEvent(event);
    return;
  }
  // A notch is 120; a touchpad sends its travel in smaller parts.
  wheelAngle_ += event->angleDelta().y();
  const QPoint at = event->position().toPoint();
  // For example, three touchpad events of 50 make 150: one step in, with 30 left over.
  for (; wheelAngle_ >= wheelNotch; wheelAngle_ -= wheelNotch) zoomAbout(stepAbove(zoom_), Fit::None, at);
  for (; wheelAngle_ <= -wheelNotch; wheelAngle_ += wheelNotch) zoomAbout(stepBelow(zoom_), Fit::None, at);
  event->accept();
}

void SheetView::changed() {
  // Without a callback set, changes go unreported.
  if (changed_) changed_();
}

}  // namespace korvel::ui
