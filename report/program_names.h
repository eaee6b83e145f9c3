// The objects of the waybill template that the program addresses by name:
// the preparation writes or evaluates their texts, the pricing script sets
// them while it prints. Deleting or renaming one in the designer stops that
// from working, so the designer marks them and warns.
#pragma once

#include <span>
#include <string_view>

namespace korvel::report {

struct ProgramName {
  std::string_view name;
  std::string_view use;  // what the program does with it, for the user
};

std::span<const ProgramName> waybillProgramNames();

// The template's pages under the names people know them by.
struct PageTitle {
  std::string_view page;
  std::string_view title;
};

std::span<const PageTitle> waybillPageTitles();

}  // namespace korvel::report
