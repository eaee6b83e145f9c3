// Shaping with QTextLayout on one line that never wraps, as drawText lays
// out its string.
#include "engine/shaped_texts.h"

#include <QPaintDevice>
#include <QTextLayout>
#include <QTextOption>

namespace korvel::engine {

ShapedTexts::ShapedTexts(QPaintDevice* device, std::size_t capacity) : device_(device), capacity_(capacity) {}

QList<QGlyphRun> ShapedTexts::shape(const QFont& deviceFont, std::string_view line) const {
  QTextLayout layout(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), deviceFont,
                     device_);
  // drawText lays text out left to right unless the painter says otherwise.
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  layout.endLayout();
  if (!textLine.isValid()) return {};
  // The layout puts the baseline at the line's ascent; drawText's point is on it.
  const QPointF origin(textLine.x(), textLine.y() + textLine.ascent());
  QList<QGlyphRun> runs = textLine.glyphRuns();
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& position : positions) position -= origin;
    run.setPositions(positions);
  }
  return runs;
}

const QList<QGlyphRun>& ShapedTexts::runs(const Font& key, const QFont& deviceFont, std::string_view line) {
  if (count_ >= capacity_) {
    fonts_.clear();
    count_ = 0;
  }
  Runs* runs = nullptr;
  for (auto& [font, known] : fonts_)
    if (font == &key) runs = &known;
  if (!runs) runs = &fonts_.emplace_back(&key, Runs()).second;
  if (auto found = runs->find(line); found != runs->end()) return found->second;
  ++count_;
  return runs->emplace(std::string(line), shape(deviceFont, line)).first->second;
}

}  // namespace korvel::engine
