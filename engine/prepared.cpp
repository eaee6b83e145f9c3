// Laid-out lines of prepared text boxes.
#include "engine/prepared.h"

#include <algorithm>

namespace korvel::engine {
namespace {

// An empty text has no lines; any other has one more than it has "\n".
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  if (text.empty()) return lines;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string_view> PreparedItem::lines() const {
  if (!wrapped_) return linesOf(text);
  return {wrapped_->begin(), wrapped_->end()};
}

void PreparedItem::setLines(std::vector<std::string> lines) {
  std::vector<std::string_view> own = linesOf(text);
  if (std::equal(own.begin(), own.end(), lines.begin(), lines.end())) {
    wrapped_.reset();
    return;
  }
  wrapped_ = std::make_shared<const std::vector<std::string>>(std::move(lines));
}

}  // namespace korvel::engine
