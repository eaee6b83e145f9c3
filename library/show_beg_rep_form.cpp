// The exported entry point: one waybill form at a time, the host's
// application object adopted once, every error shown and none let through
// to the host.
#include <QApplication>
#include <type_traits>

#include "base/exception.h"
#include "form/nakl_form.h"
#include "korvel/korvel.h"
#include "library/host_entry.h"
#include "library/public_signature.h"
#include "library/settings_arguments.h"
#include "ui/current_application.h"

namespace {

// The form prepares and previews the waybill inside its constructor, so it
// is stored only after the user has closed the preview. Meanwhile the
// host's error report or preview may call the export again; that call must
// find the form taken, or a second form would be made and the first one
// lost to the unload handler.
bool formBeingCreated = false;

bool formTaken() { return korvel::form::NaklFormInstance || formBeingCreated; }

void createAndShowForm(const korvel::form::Settings& settings) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw korvel::Exception("EInvalidOperation", "The host program has no Qt Widgets application");
  if (formTaken()) return;
  korvel::form::TNaklForm* form = nullptr;
  {
    const struct Creating {
      Creating() { formBeingCreated = true; }
      ~Creating() { formBeingCreated = false; }
    } creating;
    form = new korvel::form::TNaklForm(korvel::ui::currentApplication().mainForm(), settings);
  }
  korvel::form::NaklFormInstance = form;
  form->show();
}

}  // namespace

extern "C" KORVEL_EXPORT void ShowBegRepForm(
    korvel::Application* application KORVEL_CALL_OPTIONS(KORVEL_PARAMETER)) {
  if (formTaken()) return;
  korvel::library::adoptApplication(application);
  korvel::library::reportingErrors([&] {
    korvel::form::Settings settings;
    KORVEL_CALL_OPTIONS(KORVEL_COPY_ARGUMENT)
    createAndShowForm(settings);
  });
}

// The public header declares the table's parameters, in its order.
static_assert(std::is_same_v<decltype(ShowBegRepForm), korvel::library::CurrentExportType>);
static_assert(korvel::library::declaresParameters(
#include "korvel_h.inc"
    , korvel::library::currentParameterNames));
