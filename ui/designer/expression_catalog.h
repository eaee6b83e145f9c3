// What the expression editor offers to insert: the report's dataset fields,
// its variables, the functions of the expression language and the system
// values, each with the text it puts into an expression.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/report.h"

namespace korvel::designer {

struct CatalogItem {
  std::string caption;    // as listed
  std::string insertion;  // as put into the expression
  std::string description;
  // Where the cursor goes in the insertion (a function: inside its
  // parentheses); the insertion's end when npos.
  std::size_t cursor = std::string::npos;
};

struct CatalogGroup {
  std::string caption;
  std::vector<CatalogItem> items;
  std::vector<CatalogGroup> groups;
};

// Fields: the datasets keep no field list, so each dataset lists the fields
// the template's texts already read from it, sorted, each once whatever its
// case. Variables: in their categories, as the variable list has them.
std::vector<CatalogGroup> expressionCatalog(const engine::Report& report);

}  // namespace korvel::designer
