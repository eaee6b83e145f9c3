// Text handling of text objects and name comparison.
#include "engine/model.h"

#include <algorithm>

namespace korvel::engine {
const std::string& objectName(const BandObject& object) {
  // Both alternatives of the variant have a name member, so one generic lambda serves them, and it
  // returns a reference into the object itself.
  return std::visit([](const auto& o) -> const std::string& { return o.name; }, object);
}

std::string TextObject::text() const {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A separator goes only between lines, so ["a","b"] gives "a\r\nb", and a single empty line
    // gives the same empty text as no lines.
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return joined;
}

void TextObject::setText(std::string_view text) {
  lines.clear();
  literal = false;
  // Empty text leaves no lines at all rather than one empty line.
  if (text.empty()) return;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
      // CR followed by LF counts as one break: "a\r\nb" gives ["a","b"], while "a\n\nb" gives
      // ["a","","b"].
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  // The last segment is always kept, so "a\n" gives ["a",""].
  lines.push_back(std::move(current));
}

void TextObject::setLiteralText(std::string_view text) {
  setText(text);
  // Set after setText, which clears the flag.
  literal = true;
}

}  // namespace korvel::engine
