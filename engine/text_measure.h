// What layout asks of text measurement, in millimetres. The engine's own
// measure is TextMetrics (Qt's font metrics); a test lays bands out over
// a measure of its own, with no fonts and no QGuiApplication.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/style.h"

namespace korvel::engine {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;

  // Height of one line of the font (ascent plus descent plus leading).
  virtual double lineHeightMm(const Font& font) = 0;
  virtual double ascentMm(const Font& font) = 0;
  virtual double widthMm(std::string_view text, const Font& font) = 0;
  // Whether a paragraph fits on one line of limitMm, as wrap decides it.
  virtual bool fitsLine(std::string_view paragraph, const Font& font, double limitMm) = 0;
  // One paragraph broken into lines no wider than widthMm: at blanks, and
  // inside a word that alone is too wide. The blanks at a break are dropped.
  // The lines stay valid as long as the measure: layout keeps several.
  virtual const std::vector<std::string>& wrap(std::string_view paragraph, const Font& font,
                                               double widthMm) = 0;
};

}  // namespace korvel::engine
