// Drawing of prepared sheets with QPainter, and the PDF, PNG and printer
// outputs built on it.
#include "engine/output.h"

#include <QGlyphRun>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>
#include <utility>

#include "base/ascii.h"
#include "base/exception.h"
#include "engine/band_layout.h"
#include "engine/fonts.h"
#include "engine/model.h"
#include "engine/shaped_texts.h"
#include "engine/text_metrics.h"

namespace korvel::engine {
namespace {

// A width in pixels at 96 dpi as a pen; the thinnest lines are cosmetic.
QPen penFor(double widthPx, double pixelsPerMm) {
  QPen pen(Qt::black);
  // A width of 0 is Qt's cosmetic pen, one device pixel at any scale. Wider lines become
  // millimetres and then device units, so a line keeps its physical width on every device.
  pen.setWidthF(widthPx <= 0.1 + 1e-9 ? 0.0 : widthPx * kMmPerPixel * pixelsPerMm);
  // Square caps extend each end by half the pen width, so frame sides that meet at a corner leave
  // no notch.
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

// The sides of a frame go out as one path: fewer, smaller drawing commands.
void drawFrame(QPainter& painter, const PreparedItem& item, const QRectF& box, double pixelsPerMm) {
  // With no side set, the painter's pen is left unchanged.
  if (!item.frame.any()) return;
  // Up to four sides; count holds how many are set, in the order top, bottom, left, right.
  QLineF sides[4];
  int count = 0;
  if (item.frame.top) sides[count++] = QLineF(box.topLeft(), box.topRight());
  if (item.frame.bottom) sides[count++] = QLineF(box.bottomLeft(), box.bottomRight());
  if (item.frame.left) sides[count++] = QLineF(box.topLeft(), box.bottomLeft());
  if (item.frame.right) sides[count++] = QLineF(box.topRight(), box.bottomRight());
  painter.setPen(penFor(item.frame.widthPx, pixelsPerMm));
  painter.drawLines(sides, count);
}

// What drawing keeps from one sheet to the next for one painter and scale:
// measurements, fonts sized for the device and shaped texts.
class SheetPainter {
 public:
  // Lines are placed with the measurements layout made, when there are any.
  SheetPainter(QPainter& painter, double pixelsPerMm, std::shared_ptr<TextMetrics> measurements = nullptr)
      : painter_(painter),
        pixelsPerMm_(pixelsPerMm),
        metrics_(measurements ? std::move(measurements) : std::make_shared<TextMetrics>()),
        shaped_(painter.device()) {}

  void paint(const std::vector<PreparedItem>& items) {
    // Saving and restoring keeps the render hints and pens set here out of the caller's painter
    // state.
    painter_.save();
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const PreparedItem& item : items) drawItem(item);
    painter_.restore();
  }

 private:
  // The template's point size at this scale, whatever the device's resolution.
  const QFont& deviceFont(const Font& font) {
    // The cache is keyed by the Font's address, so two equal fonts at different addresses get
    // separate entries, and the Font objects must stay put while this painter lives.
    for (const auto& [known, qt] : fonts_)
      if (known == &font) return qt;
    QFont qt = qtFont(font);
    // Qt turns a point size into pixels with the device's logical dpi, so dividing by it leaves
    // pixels = pt × pixelsPerMm × 25.4 / 72. At pixelsPerMm = 2 × 96/25.4 on a 96 dpi device, 10
    // pt becomes 20 pt.
    qt.setPointSizeF(effectiveSizePt(font) * pixelsPerMm_ * 25.4 / painter_.device()->logicalDpiY());
    // QFont(qt, device) ties the font to the device's metrics. emplace_back returns the new
    // element, so the cached copy is handed out.
    return fonts_.emplace_back(&font, QFont(qt, painter_.device())).second;
  }

  void drawText(const PreparedItem& item) {
    const std::vector<std::string_view> lines = item.lines();
    if (lines.empty()) return;
    const Font& font = item.font;
    const QFont& qt = deviceFont(font);
    // Text is filled with the pen's colour; whatever width the pen has, a
    // black one serves, and keeping it saves the device a change of state.
    if (painter_.pen().style() == Qt::NoPen || painter_.pen().color() != Qt::black)
      painter_.setPen(Qt::black);

    double lineHeight = metrics_->lineHeightMm(font);
    // Distance from one baseline to the next: the line height plus the spacing, converted from
    // pixels to millimetres.
    double pitch = lineHeight + item.lineSpacingPx * kMmPerPixel;
    double block = textBlockHeight(lines.size(), lineHeight, item.lineSpacingPx);
    // The text area is inset by the gap on every side, so its height loses two vertical gaps.
    double innerTop = item.topMm + kTextGapYMm, innerHeight = item.heightMm - 2 * kTextGapYMm;
    // Text taller than its box starts at the top, so its first lines show.
    double y = item.valign == VAlign::Top || block > innerHeight ? innerTop
               : item.valign == VAlign::Center                   ? innerTop + (innerHeight - block) / 2
                                                                 : innerTop + innerHeight - block;
    double innerLeft = item.leftMm + kTextGapXMm, innerWidth = item.widthMm - 2 * kTextGapXMm;
    double ascent = metrics_->ascentMm(font);
    double boxBottom = item.topMm + item.heightMm;
    for (std::size_t i = 0; i < lines.size(); ++i, y += pitch) {
      // Lines that start below the box stay hidden, as in a box that cannot grow.
      if (i > 0 && y >= boxBottom - 1e-6) break;
      std::string_view line = lines[i];
      // An empty line draws nothing, but the loop still advances y, so blank lines keep their
      // height.
      if (line.empty()) continue;
      // Left alignment needs no width, which saves a measurement. With innerWidth 50 and width 20,
      // Center puts x at innerLeft + 15 and Right at innerLeft + 30.
      double width = item.halign == HAlign::Left ? 0 : metrics_->widthMm(line, font);
      double x = item.halign == HAlign::Left     ? innerLeft
                 : item.halign == HAlign::Center ? innerLeft + (innerWidth - width) / 2
                                                 : innerLeft + innerWidth - width;
      // The glyph origin is the baseline, one ascent below the line's top, converted to device
      // units.
      const QPointF origin(x * pixelsPerMm_, (y + ascent) * pixelsPerMm_);
      for (const QGlyphRun& run : shaped_.runs(font, qt, line)) painter_.drawGlyphRun(origin, run);
    }
  }

  void drawItem(const PreparedItem& item) {
    // The box is turned from millimetres into device units once and serves both lines and frames.
    QRectF box(item.leftMm * pixelsPerMm_, item.topMm * pixelsPerMm_, item.widthMm * pixelsPerMm_,
               item.heightMm * pixelsPerMm_);
    if (item.kind == ItemKind::Line) {
      painter_.setPen(penFor(item.lineWidthPx, pixelsPerMm_));
      // A line runs along the box's top edge, or along its left edge when vertical; the other
      // dimension is not used.
      painter_.drawLine(box.topLeft(), item.vertical ? box.bottomLeft() : box.topRight());
      return;
    }
    drawText(item);
    // The frame is drawn after the text, so it lies over any glyphs that reach the edge.
    drawFrame(painter_, item, box, pixelsPerMm_);
  }

  // The painter is referenced, not owned, and must outlive this object.
  QPainter& painter_;
  double pixelsPerMm_;
  // Shared, so the measurements layout made stay alive as long as drawing needs them.
  std::shared_ptr<TextMetrics> metrics_;
  ShapedTexts shaped_;
  // A report uses a handful of fonts: a list is the quickest to search.
  std::vector<std::pair<const Font*, QFont>> fonts_;
};

QPageLayout layoutFor(const PreparedPage& page) {
  // QPageSize takes portrait dimensions and orientation is given apart: a 297 × 210 sheet becomes
  // a 210 × 297 size with Landscape.
  bool landscape = page.widthMm > page.heightMm;
  QSizeF portrait = landscape ? QSizeF(page.heightMm, page.widthMm) : QSizeF(page.widthMm, page.heightMm);
  // FuzzyMatch lets Qt match a size close to a standard one, such as A4.
  QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  // Zero margins keep the device origin at the paper's corner, which paintPages requires.
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter& painter, const PreparedPage& page, double pixelsPerMm) {
  // Each call builds a new SheetPainter, so its font and shaping caches last only for this sheet.
  SheetPainter(painter, pixelsPerMm).paint(page.items);
}

void paintItems(QPainter& painter, const std::vector<PreparedItem>& items, double pixelsPerMm) {
  SheetPainter(painter, pixelsPerMm).paint(items);
}

void paintPages(QPagedPaintDevice& device, QPainter& painter, const PreparedReport& report,
                bool newPageBeforeFirst) {
  // A test's own measure places nothing on paper: the fonts do.
  SheetPainter sheets(painter, painter.device()->logicalDpiX() / 25.4,
                      std::dynamic_pointer_cast<TextMetrics>(report.measurements));
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    const PreparedPage& page = report.pages[i];
    // The first page uses the layout the caller set before begin(); each later page sets its
    // layout before newPage, so sheets may differ in size.
    if (i > 0 || newPageBeforeFirst) {
      device.setPageLayout(layoutFor(page));
      device.newPage();
    }
    sheets.paint(page.items);
  }
}

void writePdf(const PreparedReport& report, const std::string& path) {
  QPdfWriter writer(QString::fromStdString(path));
  // paintPages takes its scale from this resolution through the writer's logical dpi.
  writer.setResolution(1152);
  writer.setCreator("Korvel");
  // The first sheet's layout has to be in place before painting begins, which is why paintPages
  // gets false here.
  if (!report.pages.empty()) writer.setPageLayout(layoutFor(report.pages.front()));
  QPainter painter;
  if (!painter.begin(&writer)) throw EPrinterError("Не удалось записать файл PDF «" + path + "»");
  paintPages(writer, painter, report, false);
  // end() finishes the document, so a failure there is also reported as a write failure.
  if (!painter.end()) throw EPrinterError("Не удалось записать файл PDF «" + path + "»");
}

void writePng(const PreparedReport& report, std::size_t pageIndex, const std::string& path, int dpi) {
  // pageIndex is zero-based, but the message counts sheets from one.
  if (pageIndex >= report.pages.size())
    throw EPrinterError("В отчёте нет листа " + std::to_string(pageIndex + 1));
  if (dpi < 10 || dpi > 1200)
    throw EPrinterError("Разрешение " + std::to_string(dpi) + " точек на дюйм не поддерживается");
  const PreparedPage& page = report.pages[pageIndex];
  double pixelsPerMm = dpi / 25.4;
  // Sizes round to the nearest pixel: 210 mm at 96 dpi is 793.7 + 0.5, giving 794.
  QImage image(static_cast<int>(page.widthMm * pixelsPerMm + 0.5),
               static_cast<int>(page.heightMm * pixelsPerMm + 0.5), QImage::Format_RGB32);
  // 96 dpi gives 96 / 0.0254 + 0.5, truncated to 3780 dots per metre. The image's logical dpi then
  // matches the scale, so deviceFont keeps the template's point sizes.
  int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // A new QImage holds undefined pixels, so it is filled with white first.
  image.fill(Qt::white);
  {
    // The painter is destroyed at the end of this block, which ends painting before the image is
    // saved.
    QPainter painter(&image);
    paintPage(painter, page, pixelsPerMm);
  }
  if (!image.save(QString::fromStdString(path), "PNG"))
    throw EPrinterError("Не удалось записать файл PNG «" + path + "»");
}

std::string printReport(const PreparedReport& report, const std::string& printerName,
                        const std::string& documentName) {
  // Copies and pages are checked before any printer is queried.
  if (report.copies < 1)
    throw EPrinterError("Число экземпляров для печати — " + std::to_string(report.copies) +
                        ", а должно быть не меньше одного");
  if (report.pages.empty()) throw EPrinterError("В отчёте нет ни одного листа для печати");
  if (QPrinterInfo::availablePrinters().isEmpty())
    throw EPrinterError("В системе не установлен ни один принтер");
  // An empty name and "Default", in any letter case, both pick the system's default printer.
  bool useDefault = printerName.empty() || equalsIgnoringCase(printerName, "Default");
  QPrinterInfo info = useDefault ? QPrinterInfo::defaultPrinter()
                                 : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  if (info.isNull())
    throw EPrinterError(useDefault ? "Не выбран принтер по умолчанию"
                                   : "Принтер «" + printerName + "» не установлен");
  // The actual name is returned, so a default choice reports which printer it resolved to.
  const std::string used = info.printerName().toStdString();
  QPrinter printer(info, QPrinter::HighResolution);
  // Full-page mode puts the origin at the paper's corner, as paintPages needs.
  printer.setFullPage(true);
  printer.setCopyCount(report.copies);
  // Copies are never collated, whatever the report's options hold.
  printer.setCollateCopies(false);
  printer.setDocName(QString::fromStdString(documentName.empty() ? "Korvel" : documentName));
  printer.setPageLayout(layoutFor(report.pages.front()));
  QPainter painter;
  if (!painter.begin(&printer)) throw EPrinterError("Не удалось начать печать на принтере «" + used + "»");
  paintPages(printer, painter, report, false);
  if (!painter.end()) throw EPrinterError("Не удалось отправить листы на принтер «" + used + "»");
  return used;
}

}  // namespace korvel::engine
