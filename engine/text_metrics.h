// Text measurement for layout, in millimetres, at one fixed logical
// resolution with hinting off: preview, PDF, PNG and printer all get the
// same line breaks. Results are cached per distinct text, font and width,
// so a report of many records measures each distinct text once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/style.h"
#include "engine/text_measure.h"

namespace korvel::engine {

class TextMetrics : public TextMeasure {
 public:
  // Needs a QGuiApplication (EReportError when there is none).
  TextMetrics();
  ~TextMetrics() override;
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  double lineHeightMm(const Font& font) override;
  double ascentMm(const Font& font) override;
  double widthMm(std::string_view text, const Font& font) override;
  // Most paragraphs fit: asking this first keeps them out of the wrap cache.
  bool fitsLine(std::string_view paragraph, const Font& font, double limitMm) override;
  // Cached: the lines stay valid as long as the measure.
  const std::vector<std::string>& wrap(std::string_view paragraph, const Font& font, double widthMm) override;

 private:
  struct FontMetricsCache;
  FontMetricsCache& fontCache(const Font& font);

  // A report uses a handful of fonts: a list is the quickest to search.
  std::vector<std::pair<Font, std::unique_ptr<FontMetricsCache>>> fonts_;
};

}  // namespace korvel::engine
