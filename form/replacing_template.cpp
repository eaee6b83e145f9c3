// Looking up, reading and checking a replacing template file.
#include "form/replacing_template.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/exception.h"
#include "engine/storage.h"
#include "ui/current_application.h"

namespace korvel::form {

// Keeps the trailing separator so that the folder and a file name can simply be concatenated. For
// example, "C:\app\host.exe" gives "C:\app\". A path with neither '/' nor '\' gives the empty
// string, and the file name is then taken relative to the current directory.
std::string programFolder() {
  const std::string path = ui::currentApplication().executablePath();
  const auto separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string replacingTemplateName(std::string_view library, std::string_view report) {
  return std::string(library) + "." + std::string(report) + ".xml";
}

LoadedTemplate loadTemplate(std::string_view builtInXml, std::string_view library,
                            const std::string& folder) {
  LoadedTemplate loaded{engine::loadReport(builtInXml), {}};
  // The file is named after the built-in report's own name, so renaming the report in the built-in
  // XML changes which file is looked up.
  const std::string name = replacingTemplateName(library, loaded.report.options.name);
  const std::filesystem::path path(folder + name);
  // Recorded even when no file exists, so the designer's Save still knows where a replacing file
  // belongs.
  loaded.origin.path = path.string();
  std::error_code error;
  // A failed existence check sets only the error code and counts as "no file", so the built-in
  // template is returned silently.
  if (!std::filesystem::exists(path, error)) return loaded;
  try {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream xml;
    if (!file || !(xml << file.rdbuf())) throw EInOutError("файл не читается");
    engine::Report replacing = engine::loadReport(xml.str());
    // A file holding a differently named report is refused rather than printed in the waybill's
    // place.
    if (replacing.options.name != loaded.report.options.name)
      throw EReportError("в файле отчёт «" + replacing.options.name + "», а нужен «" +
                         loaded.report.options.name + "»");
    // The built-in report is replaced only after reading, parsing and the name check all succeed,
    // so any failure leaves it in place with an empty note.
    loaded.report = std::move(replacing);
    loaded.origin.note = " (шаблон из файла " + name + ")";
  } catch (const std::exception& failure) {
    ui::currentApplication().showException(
        "EReportError", "Шаблон из файла «" + loaded.origin.path + "» не загружен: " + failure.what() +
                            "\nНакладная печатается по встроенному шаблону.");
  }
  return loaded;
}

}  // namespace korvel::form
