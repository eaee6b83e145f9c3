// The waybill's name as the user sees it in the preview's title and in the
// printer's queue: series and number, the number being the document's own
// in the print mode that prints it in place of the waybill number.
#pragma once

#include <string>

#include "form/settings.h"

namespace korvel::form {

// "ТТН серия АА № 0012345"; the series or the number is left out when empty.
std::string waybillName(const Settings& settings);

}  // namespace korvel::form
