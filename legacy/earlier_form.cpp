// The earlier TNaklForm: its components, the options read back from the
// hidden controls, and the close handler.
#include "legacy/earlier_form.h"

#include <QCloseEvent>

#include "base/number_text.h"
#include "engine/storage.h"
#include "legacy/earlier_templates.h"
#include "legacy/script/older_script.h"
#include "ui/current_application.h"
#include "ui/designer/designer_window.h"
#include "ui/report_preview.h"

namespace korvel::legacy {

TNaklForm* EarlierFormInstance = nullptr;

namespace {

std::string fromEditText(form::option_kind::Text, const QLineEdit* edit) {
  return edit->text().toStdString();
}

// The document identifier is held as its decimal text.
std::int32_t fromEditText(form::option_kind::Number, const QLineEdit* edit) {
  return StrToInt(edit->text().toStdString());
}

}  // namespace

TNaklForm::TNaklForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("NaklForm"));
  resize(designWidth, designHeight);
  mdb.setDatabaseName("mdb");
  frxReport1 = engine::loadReport(firstPageTemplateXml());
  frxReport1.setScript(script::silentScript());
  frxReport2 = engine::loadReport(specificationTemplateXml());
  frxReport2.setScript(script::olderScript());
  for (engine::Report* report : {&frxReport1, &frxReport2}) {
    report->bindDataset("frxDatasetPrCap", &frxDatasetPrCap);
    report->bindDataset("frxDatasetPrStr", &frxDatasetPrStr);
    report->bindDataset("frxDBDataset1", &frxDBDataset1);
  }
}

QCheckBox* TNaklForm::checkBox(const char* name) {
  auto* box = new QCheckBox(this);
  box->setObjectName(QString::fromLatin1(name));
  box->hide();
  return box;
}

QLineEdit* TNaklForm::editBox(const char* name) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(name));
  edit->hide();
  return edit;
}

form::Settings TNaklForm::options() const {
  form::Settings s;
#define KORVEL_READ_CONTROL_CheckBox(name, kind, control) s.name = control->isChecked();
#define KORVEL_READ_CONTROL_EditBox(name, kind, control) \
  s.name = fromEditText(form::option_kind::kind{}, control);
#define KORVEL_READ_CONTROL_NoBox(name, kind, control)
#define KORVEL_READ_CONTROL(number, name, kind, box, control, ...) \
  KORVEL_READ_CONTROL_##box(name, kind, control)
  KORVEL_EARLIER_CALL_OPTIONS(KORVEL_READ_CONTROL)
#undef KORVEL_READ_CONTROL
#undef KORVEL_READ_CONTROL_CheckBox
#undef KORVEL_READ_CONTROL_EditBox
#undef KORVEL_READ_CONTROL_NoBox
  return s;
}

void TNaklForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Closing frees the form and lets the next call create a new one.
void TNaklForm::FormClose() {
  FioDovQuery.close();
  setAttribute(Qt::WA_DeleteOnClose);
  if (EarlierFormInstance == this) EarlierFormInstance = nullptr;
}

void preview(engine::Report& report, const std::string& name) {
  report.showReport([&name](engine::Report& shown, const engine::PreparedReport& prepared) {
    ui::ReportPreview document(prepared, shown.options.printer);
    document.setDocumentName(name);
    document.setOpeningZoom(shown.options.previewZoom);
    document.setEditor(shown, designer::openDesigner);
    ui::currentApplication().presentPreview(document);
  });
}

}  // namespace korvel::legacy
