// Building the waybill's name from the call options.
#include "form/waybill_name.h"

namespace korvel::form {

namespace {

// A title and a print job name are one line: line breaks and other control
// characters become blanks, and blanks at either end go.
std::string oneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string waybillName(const Settings& settings) {
  // Exactly one blank: the document number stands where the waybill's is.
  const std::string number = oneLine(settings.PRAll == " " ? settings.NumDoc : settings.TTN);
  const std::string series = oneLine(settings.Seria);
  std::string name = "ТТН";
  if (!series.empty()) name += " серия " + series;
  if (!number.empty()) name += " № " + number;
  return name;
}

}  // namespace korvel::form
