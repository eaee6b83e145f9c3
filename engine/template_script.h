// A report's script run as its before-print and after-print handlers: the
// script language of expr/script.h over the script host of script.h. The
// source is parsed once; every Script the factory makes starts with fresh
// globals (0, empty text, false) and shares the parsed program.
#pragma once

#include <string>
#include <string_view>

#include "engine/script.h"

namespace korvel::engine {

// A script that does not parse still gives a factory: every handler call
// then raises EReportError with the parse error. Errors name the report,
// the handler, the line and the column:
// "Отчёт frxReport2, обработчик Memo6_2OnBeforePrint, строка 12, столбец 7: ...".
ScriptFactory templateScript(std::string reportName, std::string_view source);

}  // namespace korvel::engine
