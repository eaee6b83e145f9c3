// The earlier revision's exported entry point. One form at a time, the
// host's application object adopted once, as the current export does; the
// options go into the form's hidden controls. Errors are shown to the user
// as the current export shows them. A failure while the form is created and
// connected frees it, so the next call tries again; once the form is
// connected it stays (never shown) until it is closed or the library is
// unloaded, and further calls return at once.
#include <QApplication>
#include <memory>
#include <type_traits>

#include "base/exception.h"
#include "base/number_text.h"
#include "korvel/korvel_legacy.h"
#include "legacy/earlier_form.h"
#include "library/host_entry.h"
#include "library/public_signature.h"
#include "library/settings_arguments.h"
#include "ui/current_application.h"

namespace {

using korvel::library::copyText;

void setText(QLineEdit* edit, const char* text) { edit->setText(QString::fromStdString(copyText(text))); }
// The document identifier as its decimal text.
void setText(QLineEdit* edit, std::int32_t number) { edit->setText(QString::number(number)); }

// Once, with the host's alias and both login lines as given.
void connect(korvel::db::AliasConnection& mdb, const char* AliasName, const char* DbParam1,
             const char* DbParam2) {
  mdb.disconnect();
  mdb.setAliasName(copyText(AliasName));
  auto& params = mdb.params();
  if (params.size() < 2) params.resize(2);
  params[0] = copyText(DbParam1);
  params[1] = copyText(DbParam2);
  mdb.connect();
}

}  // namespace

extern "C" KORVEL_EXPORT void ShowBegRepForm(
    korvel::Application* application KORVEL_EARLIER_CALL_OPTIONS(KORVEL_PARAMETER)) {
  using korvel::legacy::EarlierFormInstance;
  if (EarlierFormInstance) return;
  korvel::library::adoptApplication(application);
  korvel::library::reportingErrors([&] {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      throw korvel::Exception("EInvalidOperation", "The host program has no Qt Widgets application");
    auto form = std::make_unique<korvel::legacy::TNaklForm>(korvel::ui::currentApplication().mainForm());
#define KORVEL_SET_CONTROL_CheckBox(name, control) form->control->setChecked(name != 0);
#define KORVEL_SET_CONTROL_EditBox(name, control) setText(form->control, name);
#define KORVEL_SET_CONTROL_NoBox(name, control)
#define KORVEL_SET_CONTROL(number, name, kind, box, control, ...) KORVEL_SET_CONTROL_##box(name, control)
    KORVEL_EARLIER_CALL_OPTIONS(KORVEL_SET_CONTROL)
#undef KORVEL_SET_CONTROL
#undef KORVEL_SET_CONTROL_CheckBox
#undef KORVEL_SET_CONTROL_EditBox
#undef KORVEL_SET_CONTROL_NoBox
    form->frxReport1.setCopies(korvel::StrToInt(copyText(Copies)));
    form->frxReport2.setCopies(korvel::StrToInt(copyText(Copies)));
    connect(form->mdb, AliasName, DbParam1, DbParam2);

    EarlierFormInstance = form.release();
    EarlierFormInstance->Run();
  });
}

// The public header declares the table's parameters, in its order.
static_assert(std::is_same_v<decltype(&ShowBegRepForm), ShowBegRepFormEarlierFunction>);
static_assert(std::is_same_v<ShowBegRepFormEarlier, korvel::library::EarlierExportType>);
static_assert(korvel::library::declaresParameters(
#include "korvel_legacy_h.inc"
    , korvel::library::earlierParameterNames));
