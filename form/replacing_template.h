// A template file beside the host program replaces the template built into
// the library when it is there: "<library>.<report>.xml", for example
// libkorvel.frxReport2.xml. The built-in template itself is never rewritten.
#pragma once

#include <string>
#include <string_view>

#include "engine/report.h"

namespace korvel::form {

// The base names of the two revisions' libraries, which the files carry.
inline constexpr std::string_view currentLibraryName = "libkorvel";
inline constexpr std::string_view earlierLibraryName = "libkorvel-legacy";

// The folder of the host program's executable, with its trailing separator;
// MDBConnect.ini and replacing templates are looked up there.
std::string programFolder();

std::string replacingTemplateName(std::string_view library, std::string_view report);

// Where a form's template came from.
struct TemplateOrigin {
  std::string path;  // the replacing file's place, where the designer's Save offers to write
  std::string note;  // what the preview's title adds while that file is in use; empty otherwise
};

struct LoadedTemplate {
  engine::Report report;
  TemplateOrigin origin;
};

// The built-in template, or the replacing file in `folder` when there is
// one. A file that does not load is reported to the user, in Russian, and
// the built-in template is used.
LoadedTemplate loadTemplate(std::string_view builtInXml, std::string_view library, const std::string& folder);

}  // namespace korvel::form
