// Band layout rules. Which object lies left, right or above another is
// decided on the designed positions, so the result does not depend on the
// order in which objects are visited.
#include "engine/band_layout.h"

#include <algorithm>
#include <numeric>

namespace korvel::engine {
namespace {

constexpr double kEpsilon = 1e-6;

struct Box {
  double left, top, width, height;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// Line breaks as the prepared text has them: CR LF and a lone CR become LF.
void normalizeBreaks(std::string& text) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      c = '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    text[out++] = c;
  }
  text.resize(out);
}

// Word wrap of a text box's paragraphs into the item; returns the line
// count. Most texts fit their boxes, and their lines stay the text's own.
std::size_t wrapLines(PreparedItem& item, const std::vector<std::string_view>& paragraphs,
                      const TextObject& t, double width, TextMeasure& metrics) {
  if (!t.wrap || t.autoWidth) return paragraphs.size();
  std::vector<const std::vector<std::string>*> wrapped;
  wrapped.reserve(paragraphs.size());
  std::size_t count = 0;
  bool broken = false;
  for (std::string_view p : paragraphs) {
    if (metrics.fitsLine(p, t.font, width)) {
      wrapped.push_back(nullptr);  // the paragraph as it is
      ++count;
      continue;
    }
    const std::vector<std::string>& lines = metrics.wrap(p, t.font, width);
    wrapped.push_back(&lines);  // the cache's entries stay where they are
    count += lines.size();
    broken = broken || lines.size() != 1 || lines.front() != p;
  }
  if (broken) {
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t k = 0; k < paragraphs.size(); ++k) {
      if (wrapped[k])
        lines.insert(lines.end(), wrapped[k]->begin(), wrapped[k]->end());
      else
        lines.emplace_back(paragraphs[k]);
    }
    item.setLines(std::move(lines));
  }
  return count;
}

bool overlapsVertically(const Box& a, const Box& b) {
  return a.top < b.bottom() - kEpsilon && b.top < a.bottom() - kEpsilon;
}
bool overlapsHorizontally(const Box& a, const Box& b) {
  return a.left < b.right() - kEpsilon && b.left < a.right() - kEpsilon;
}

Box designBox(const BandObject& object) {
  return std::visit([](const auto& o) { return Box{o.left, o.top, o.width, o.height}; }, object);
}

ShiftMode shiftOf(const BandObject& object) {
  return std::visit([](const auto& o) { return o.shift; }, object);
}

// How many lines of a text box end no lower than the cut.
std::size_t linesAbove(const PreparedItem& item, std::size_t lineCount, double lineHeight, double cut) {
  const double firstBottom = item.topMm + kTextGapYMm + lineHeight;
  if (cut < firstBottom - kEpsilon) return 0;
  const double pitch = lineHeight + item.lineSpacingPx * kMmPerPixel;
  return std::min(lineCount, static_cast<std::size_t>((cut - firstBottom + kEpsilon) / pitch) + 1);
}

// The highest cut at or above `cut` that crosses no line of the text:
// above its first line that does not fit, so that line starts the next
// part as far below the part's top as it would below the box's top.
double cutBetweenLines(const PreparedItem& item, double lineHeight, double cut) {
  const std::size_t lineCount = item.lines().size();
  const std::size_t above = linesAbove(item, lineCount, lineHeight, cut);
  if (above == lineCount) return cut;  // the cut crosses only the space below the text
  if (above == 0) return item.topMm;   // the whole box goes on
  const double pitch = lineHeight + item.lineSpacingPx * kMmPerPixel;
  return std::min(cut, item.topMm + above * pitch);
}

bool crosses(const PreparedItem& item, double cut) {
  return item.topMm < cut - kEpsilon && item.topMm + item.heightMm > cut + kEpsilon;
}

// A copy of a text box that shows only the given lines.
PreparedItem withLines(const PreparedItem& item, std::vector<std::string> lines) {
  PreparedItem piece = item;
  piece.text.clear();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) piece.text += '\n';
    piece.text += lines[k];
  }
  piece.setLines(std::move(lines));
  return piece;
}

}  // namespace

std::optional<LaidOutBand> splitBand(LaidOutBand& band, double roomMm) {
  const std::size_t n = band.items.size();
  // Each box that the cut would cross may raise it; at most once per box.
  double cut = roomMm;
  for (std::size_t round = 0; round <= n; ++round) {
    double raised = cut;
    for (std::size_t i = 0; i < n; ++i) {
      const PreparedItem& item = band.items[i];
      if (!crosses(item, cut) || item.kind == ItemKind::Line) continue;
      if (band.lineHeights[i] > 0)
        raised = std::min(raised, cutBetweenLines(item, band.lineHeights[i], cut));
      else if (item.topMm > kEpsilon)
        raised = std::min(raised, item.topMm);  // a box that cannot be cut
    }
    if (raised == cut) break;
    cut = raised;
  }
  if (cut <= kEpsilon) return std::nullopt;

  LaidOutBand rest;
  rest.height = std::max(0.0, band.height - cut);
  std::vector<PreparedItem> kept;
  std::vector<double> keptLineHeights;
  auto keep = [&](PreparedItem item, double lineHeight) {
    kept.push_back(std::move(item));
    keptLineHeights.push_back(lineHeight);
  };
  auto pass = [&](PreparedItem item, double lineHeight) {
    item.topMm -= cut;
    rest.items.push_back(std::move(item));
    rest.lineHeights.push_back(lineHeight);
  };
  for (std::size_t i = 0; i < n; ++i) {
    PreparedItem& item = band.items[i];
    const double lineHeight = band.lineHeights[i];
    if (!crosses(item, cut)) {
      if (item.topMm < cut - kEpsilon || (item.heightMm <= kEpsilon && item.topMm <= cut + kEpsilon))
        keep(std::move(item), lineHeight);
      else
        pass(std::move(item), lineHeight);
      continue;
    }
    const double bottom = item.topMm + item.heightMm;
    if (item.kind == ItemKind::Line || lineHeight > 0) {
      PreparedItem below = item;
      if (item.kind == ItemKind::Text) {
        const std::vector<std::string_view> lines = item.lines();
        const std::size_t above = linesAbove(item, lines.size(), lineHeight, cut);
        const auto split = lines.begin() + static_cast<std::ptrdiff_t>(above);
        below = withLines(item, std::vector<std::string>(split, lines.end()));
        item = withLines(item, std::vector<std::string>(lines.begin(), split));
      }
      item.heightMm = cut - item.topMm;
      below.topMm = cut;
      below.heightMm = bottom - cut;
      keep(std::move(item), lineHeight);
      if (below.kind == ItemKind::Line || !below.lines().empty()) pass(std::move(below), lineHeight);
    } else {
      keep(std::move(item), lineHeight);  // a box at the band's top, taller than the room
    }
  }
  band.items = std::move(kept);
  band.lineHeights = std::move(keptLineHeights);
  band.height = cut;
  return rest;
}

double textBlockHeight(std::size_t lineCount, double lineHeightMm, double lineSpacingPx) {
  if (lineCount == 0) return 0;
  return static_cast<double>(lineCount) * lineHeightMm +
         static_cast<double>(lineCount - 1) * lineSpacingPx * kMmPerPixel;
}

LaidOutBand layoutBand(const Band& band, std::vector<std::string> finalTexts, double bandWidth,
                       TextMeasure& metrics, LayoutFor purpose) {
  const bool heightOnly = purpose == LayoutFor::HeightOnly;
  if (heightOnly && !band.grows) return {band.height, {}};
  const std::size_t n = band.objects.size();
  std::vector<Box> design(n), box(n);
  LaidOutBand out;
  out.items.resize(n);
  out.lineHeights.assign(n, 0);
  // Views into the items' texts, which stay in place until the return.
  std::vector<std::vector<std::string_view>> paragraphs(n);
  for (std::size_t i = 0; i < n; ++i) {
    design[i] = box[i] = designBox(band.objects[i]);
    if (auto* t = std::get_if<TextObject>(&band.objects[i])) {
      PreparedItem& item = out.items[i];
      item.text = std::move(finalTexts[i]);
      normalizeBreaks(item.text);
      paragraphs[i] = item.lines();
      if (t->autoWidth) {
        double widest = 0;
        for (std::string_view p : paragraphs[i]) widest = std::max(widest, metrics.widthMm(p, t->font));
        box[i].width = widest + 2 * kTextGapXMm;
      }
    }
  }

  // Neighbour alignment: followers left to right, right-aligned ones right to left.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](auto a, auto b) { return design[a].left < design[b].left; });
  auto neighbourOf = [&](std::size_t i) {
    auto* t = std::get_if<TextObject>(&band.objects[i]);
    return t ? t->neighbour : Neighbour::None;
  };
  for (std::size_t i : order) {
    if (neighbourOf(i) != Neighbour::FollowsLeft) continue;
    double edge = 0, nearest = -1e300;
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i || !std::holds_alternative<TextObject>(band.objects[j])) continue;
      if (design[j].left < design[i].left && overlapsVertically(design[i], design[j]) &&
          design[j].right() > nearest) {
        nearest = design[j].right();
        edge = box[j].right();
      }
    }
    box[i].left = edge;
    // Pushed right by a wider neighbour, it keeps its right edge inside the
    // band and takes the text onto more lines instead of leaving the paper.
    if (box[i].left > design[i].left && box[i].right() > bandWidth)
      box[i].width = std::max(0.0, bandWidth - box[i].left);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    std::size_t i = *it;
    if (neighbourOf(i) != Neighbour::EndsAtRight) continue;
    double edge = bandWidth, nearest = 1e300;
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i || !std::holds_alternative<TextObject>(band.objects[j])) continue;
      if (design[j].left > design[i].left && overlapsVertically(design[i], design[j]) &&
          design[j].left < nearest) {
        nearest = design[j].left;
        edge = box[j].left;
      }
    }
    box[i].left = edge - box[i].width;
  }

  // Word wrap and growth.
  std::vector<double> growth(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    PreparedItem& item = out.items[i];
    if (auto* t = std::get_if<TextObject>(&band.objects[i])) {
      item.kind = ItemKind::Text;
      item.frame = t->frame;
      item.halign = t->halign;
      item.valign = t->valign;
      item.lineSpacingPx = t->lineSpacingPx;
      if (heightOnly && !t->grow) continue;  // only growing texts change the height
      // The desktops the templates were designed on measure with hinted
      // fonts, which run narrower than exact outlines, and the boxes are
      // sized to that: a line may use the inner margins before it breaks.
      std::size_t lineCount = wrapLines(item, paragraphs[i], *t, std::max(0.0, box[i].width), metrics);
      if (t->grow) {
        out.lineHeights[i] = metrics.lineHeightMm(t->font);
        double needed = textBlockHeight(lineCount, out.lineHeights[i], t->lineSpacingPx) + 2 * kTextGapYMm;
        if (needed > box[i].height) {
          growth[i] = needed - box[i].height;
          box[i].height = needed;
        }
      }
    } else {
      const LineObject& line = std::get<LineObject>(band.objects[i]);
      item.kind = ItemKind::Line;
      item.vertical = line.direction == LineDirection::Vertical;
      item.lineWidthPx = line.lineWidthPx;
    }
  }

  // Shifting, only where the band grows: an object moves down by the
  // growth and shift of every object that lies wholly above it (that
  // also overlaps it horizontally, for shift if overlapped).
  if (band.grows) {
    std::vector<std::size_t> byTop(n);
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](auto a, auto b) {
      return design[a].top != design[b].top ? design[a].top < design[b].top
                                            : design[a].bottom() < design[b].bottom();
    });
    std::vector<double> shift(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t i = byTop[k];
      ShiftMode mode = shiftOf(band.objects[i]);
      if (mode == ShiftMode::Fixed) continue;
      for (std::size_t m = 0; m < k; ++m) {
        std::size_t j = byTop[m];
        if (design[j].bottom() > design[i].top + kEpsilon) continue;
        if (mode == ShiftMode::Overlapped && !overlapsHorizontally(design[i], design[j])) continue;
        shift[i] = std::max(shift[i], shift[j] + growth[j]);
      }
    }
    for (std::size_t i = 0; i < n; ++i) box[i].top += shift[i];
  }

  // A growing band grows by as much as its contents reach further down
  // than designed, so the space below them stays.
  double designBottom = 0, bottom = 0;
  for (std::size_t i = 0; i < n; ++i) {
    PreparedItem& item = out.items[i];
    item.leftMm = box[i].left;
    item.topMm = box[i].top;
    item.widthMm = box[i].width;
    item.heightMm = box[i].height;
    designBottom = std::max(designBottom, design[i].bottom());
    bottom = std::max(bottom, box[i].bottom());
  }
  out.height = band.height;
  if (band.grows && bottom > designBottom)
    out.height = std::max(band.height, band.height + bottom - designBottom);
  return out;
}

}  // namespace korvel::engine
