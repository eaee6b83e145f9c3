// Measurement with Qt font metrics on a fixed-resolution image device.
#include "engine/text_metrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <unordered_map>

#include "base/exception.h"
#include "engine/fonts.h"
#include "engine/text_width_table.h"

namespace korvel::engine {
namespace {

// A whole multiple of 96 dpi, so that every template font size (whole pixels
// at 96 dpi) is a whole pixel size here too.
constexpr double kLogicalDpi = 1152;
constexpr double kMmPerLogicalPixel = 25.4 / kLogicalDpi;
// A line fits when it is no wider than its room by more than rounding.
constexpr double kFitToleranceMm = 1e-9;

const QImage& measuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    int dotsPerMeter = static_cast<int>(kLogicalDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

// A paragraph broken at one width. Found by a view of the paragraph, so a
// look-up copies nothing.
struct WrapKey {
  double width;
  std::string paragraph;
};
struct WrapKeyView {
  double width;
  std::string_view paragraph;
};
struct WrapKeyHash {
  using is_transparent = void;
  std::size_t operator()(const WrapKeyView& key) const {
    return std::hash<std::string_view>()(key.paragraph) ^ (std::hash<double>()(key.width) * 31);
  }
  std::size_t operator()(const WrapKey& key) const { return (*this)(WrapKeyView{key.width, key.paragraph}); }
};
struct WrapKeyEqual {
  using is_transparent = void;
  static WrapKeyView view(const WrapKey& key) { return {key.width, key.paragraph}; }
  static WrapKeyView view(const WrapKeyView& key) { return key; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return view(a).width == view(b).width && view(a).paragraph == view(b).paragraph;
  }
};

// Start of every character (code point) of the text, and its end.
std::vector<qsizetype> characterBounds(const QString& text) {
  std::vector<qsizetype> bounds;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!text[i].isLowSurrogate()) bounds.push_back(i);
  bounds.push_back(text.size());
  return bounds;
}

// How many characters of the word from character `first` on fit one line,
// at least one. Widths grow with the characters added, so the count is
// found by doubling it while it fits, then halving the gap: a line of k
// characters costs O(log k) measurements of at most 2k characters, however
// long the rest of the word, which keeps breaking a long word linear in
// its length rather than quadratic.
template <typename Fits>
std::size_t fittingCharacters(const QString& word, const std::vector<qsizetype>& bounds, std::size_t first,
                              Fits&& fits) {
  const std::size_t available = bounds.size() - 1 - first;
  auto fitsCount = [&](std::size_t count) {
    return fits(word.mid(bounds[first], bounds[first + count] - bounds[first]));
  };
  std::size_t fitting = 1, tooMany = available + 1;
  for (std::size_t probe = 2; probe <= available; probe *= 2) {
    if (!fitsCount(probe)) {
      tooMany = probe;
      break;
    }
    fitting = probe;
  }
  while (tooMany - fitting > 1) {
    const std::size_t middle = fitting + (tooMany - fitting) / 2;
    if (fitsCount(middle))
      fitting = middle;
    else
      tooMany = middle;
  }
  return fitting;
}

}  // namespace

struct TextMetrics::FontMetricsCache {
  explicit FontMetricsCache(const Font& font) : metrics(qtFont(font), &measuringDevice()) {}

  // The one measurement both width tables hold, so wrap and fitsLine agree.
  double measure(const QString& text) const { return metrics.horizontalAdvance(text) * kMmPerLogicalPixel; }

  double width(const QString& text) {
    auto [it, inserted] = widths.try_emplace(text, 0.0);
    if (inserted) it->second = measure(text);
    return it->second;
  }

  QFontMetricsF metrics;
  std::unordered_map<QString, double> widths;  // wrap's candidates
  // Texts measured as they are given: no conversion to look one up.
  TextWidthTable textWidths;
  std::unordered_map<WrapKey, std::vector<std::string>, WrapKeyHash, WrapKeyEqual> wrapped;
};

TextMetrics::TextMetrics() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw EReportError("Для измерения текста нужно запущенное приложение Qt (QGuiApplication)");
}

TextMetrics::~TextMetrics() = default;

TextMetrics::FontMetricsCache& TextMetrics::fontCache(const Font& font) {
  // Most fonts of a report share the family: the size and weight tell them
  // apart sooner.
  for (auto& [known, cache] : fonts_)
    if (known.sizePt == font.sizePt && known.bold == font.bold && known.italic == font.italic &&
        known.underline == font.underline && known.family == font.family)
      return *cache;
  return *fonts_.emplace_back(font, std::make_unique<FontMetricsCache>(font)).second;
}

double TextMetrics::lineHeightMm(const Font& font) {
  return fontCache(font).metrics.height() * kMmPerLogicalPixel;
}

double TextMetrics::ascentMm(const Font& font) {
  return fontCache(font).metrics.ascent() * kMmPerLogicalPixel;
}

double TextMetrics::widthMm(std::string_view text, const Font& font) {
  FontMetricsCache& cache = fontCache(font);
  if (const double* known = cache.textWidths.find(text)) return *known;
  double width = cache.measure(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  cache.textWidths.insert(text, width);
  return width;
}

bool TextMetrics::fitsLine(std::string_view paragraph, const Font& font, double limitMm) {
  return widthMm(paragraph, font) <= limitMm + kFitToleranceMm;
}

const std::vector<std::string>& TextMetrics::wrap(std::string_view paragraph, const Font& font,
                                                  double widthMm) {
  FontMetricsCache& cache = fontCache(font);
  auto found = cache.wrapped.find(WrapKeyView{widthMm, paragraph});
  if (found != cache.wrapped.end()) return found->second;
  WrapKey key{widthMm, std::string(paragraph)};

  std::vector<std::string> lines;
  QString text = QString::fromUtf8(paragraph.data(), static_cast<qsizetype>(paragraph.size()));
  auto fits = [&](const QString& s) { return cache.width(s) <= widthMm + kFitToleranceMm; };
  // The whole paragraph by its UTF-8 bytes: layout asked fitsLine for it
  // just before, so it is measured already.
  if (fitsLine(paragraph, font, widthMm)) {
    lines.emplace_back(paragraph);
    return cache.wrapped.emplace(std::move(key), std::move(lines)).first->second;
  }

  QString line;
  auto endLine = [&] {
    lines.push_back(line.toStdString());
    line.clear();
  };
  // Words with the blanks before them; the blanks at a break are dropped.
  qsizetype pos = 0;
  bool first = true;
  while (pos < text.size()) {
    qsizetype wordStart = pos;
    while (wordStart < text.size() && text[wordStart] == ' ') ++wordStart;
    qsizetype wordEnd = wordStart;
    while (wordEnd < text.size() && text[wordEnd] != ' ') ++wordEnd;
    QString blanks = text.mid(pos, wordStart - pos);
    QString word = text.mid(wordStart, wordEnd - wordStart);
    pos = wordEnd;

    QString candidate = (line.isEmpty() && !first) ? word : line + blanks + word;
    first = false;
    if (fits(candidate)) {
      line = candidate;
      continue;
    }
    if (!line.isEmpty()) endLine();
    if (fits(word)) {
      line = word;
      continue;
    }
    // A word too wide for a line: lines of as many of its characters as fit
    // (at least one each); what is left starts the next line.
    const std::vector<qsizetype> bounds = characterBounds(word);
    const std::size_t characters = bounds.size() - 1;
    std::size_t start = 0;
    for (;;) {
      const std::size_t count = fittingCharacters(word, bounds, start, fits);
      line = word.mid(bounds[start], bounds[start + count] - bounds[start]);
      start += count;
      if (start == characters) break;
      endLine();
    }
  }
  if (!line.isEmpty() || lines.empty()) endLine();
  return cache.wrapped.emplace(std::move(key), std::move(lines)).first->second;
}

}  // namespace korvel::engine
