// Qt's own texts (standard buttons, file and message dialogs) in Russian,
// as the users' desktops are.
#pragma once

namespace korvel::ui {

// Loads Qt's Russian translations into the running application once; later
// calls do nothing. Without the translations installed, Qt stays in English.
void installQtTranslations();

}  // namespace korvel::ui
