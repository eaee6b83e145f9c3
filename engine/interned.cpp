// The process's tables of interned names and fonts. Node-based containers,
// so what an item points to never moves; guarded, as reports may be
// prepared on more than one thread.
#include "engine/interned.h"

#include <list>
#include <mutex>
#include <ostream>
#include <unordered_set>

namespace korvel::engine {
namespace {

std::mutex& tablesMutex() {
  static std::mutex mutex;
  return mutex;
}

const std::string* internName(std::string_view name) {
  static std::unordered_set<std::string> names;
  std::string key(name);
  std::lock_guard lock(tablesMutex());
  auto found = names.find(key);
  return found != names.end() ? &*found : &*names.insert(std::move(key)).first;
}

// A report uses a handful of fonts: a list is the quickest to search.
const Font* internFont(const Font& font) {
  static std::list<Font> fonts;
  std::lock_guard lock(tablesMutex());
  for (const Font& known : fonts)
    if (known == font) return &known;
  return &fonts.emplace_back(font);
}

}  // namespace

// Items are made empty by the hundred thousand: no look-up for that.
SharedName::SharedName() {
  static const std::string* const empty = internName({});
  name_ = empty;
}

SharedName::SharedName(std::string_view name) : name_(internName(name)) {}

std::ostream& operator<<(std::ostream& out, SharedName name) { return out << name.str(); }

SharedFont::SharedFont() {
  static const Font* const standard = internFont(Font{});
  font_ = standard;
}

SharedFont::SharedFont(const Font& font) : font_(internFont(font)) {}

}  // namespace korvel::engine
