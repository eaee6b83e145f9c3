// The options of one ShowBegRepForm call, one field per parameter after
// the application object (form/call_options.h), in the call's order. The
// form keeps its own copy and the preparation reads the options only from
// there. Texts are UTF-8; VlTr is kept as received and read by nothing.
#pragma once

#include "form/call_options.h"

namespace korvel::form {

struct Settings {
#define KORVEL_SETTINGS_FIELD(number, name, kind, ...) \
  option_kind::kind::Field name = option_kind::kind::initial();
  KORVEL_CALL_OPTIONS(KORVEL_SETTINGS_FIELD)
#undef KORVEL_SETTINGS_FIELD
};

}  // namespace korvel::form
