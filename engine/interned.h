// Names and fonts of prepared items, each kept once for the process: a
// report of 10,000 lines holds over 250,000 items but only a few dozen
// distinct names and fonts. Interned values are never changed or freed
// while the library is loaded, so an item stays valid wherever it is
// copied, whatever became of the report it came from.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/style.h"

namespace korvel::engine {

class SharedName {
 public:
  SharedName();  // the empty name
  // Implicit: items' names are assigned from the template's strings.
  SharedName(std::string_view name);
  SharedName(const std::string& name) : SharedName(std::string_view(name)) {}
  SharedName(const char* name) : SharedName(std::string_view(name)) {}

  const std::string& str() const { return *name_; }
  operator const std::string&() const { return *name_; }

  // One overload per kind of string, so that none needs a conversion.
  friend bool operator==(SharedName a, const std::string& b) { return *a.name_ == b; }
  friend bool operator==(SharedName a, std::string_view b) { return *a.name_ == b; }
  friend bool operator==(SharedName a, const char* b) { return *a.name_ == b; }
  friend std::ostream& operator<<(std::ostream& out, SharedName name);

 private:
  const std::string* name_;
};

class SharedFont {
 public:
  SharedFont();  // Font{}
  // Implicit: items' fonts are assigned from the template's.
  SharedFont(const Font& font);

  const Font& get() const { return *font_; }
  operator const Font&() const { return *font_; }
  const Font* operator->() const { return font_; }

 private:
  const Font* font_;
};

}  // namespace korvel::engine
