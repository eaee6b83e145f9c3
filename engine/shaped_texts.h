// Lines of text shaped once per font for one painter: a report draws the
// same few hundred texts (units, names, rates) on every sheet, and shaping
// is most of what drawing text costs.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/style.h"

class QPaintDevice;

namespace korvel::engine {

class ShapedTexts {
 public:
  // Texts are shaped for the device's resolution. A long report draws some
  // hundred thousand distinct texts: past `capacity` the cache starts
  // afresh, so its memory stays bounded.
  explicit ShapedTexts(QPaintDevice* device, std::size_t capacity = 4096);

  // The glyphs QPainter::drawText draws for one line in the font (already
  // sized for the device), positioned from the point drawText is given: drawn
  // with drawGlyphRun at that point, they land exactly where drawText puts them.
  const QList<QGlyphRun>& runs(const Font& key, const QFont& deviceFont, std::string_view line);

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using Runs = std::unordered_map<std::string, QList<QGlyphRun>, TextHash, std::equal_to<>>;

  QList<QGlyphRun> shape(const QFont& deviceFont, std::string_view line) const;

  QPaintDevice* device_;
  std::size_t capacity_;
  std::size_t count_ = 0;
  // A report uses a handful of fonts: a list is the quickest to search.
  std::vector<std::pair<const Font*, Runs>> fonts_;
};

}  // namespace korvel::engine
