// The earlier TNaklForm: its components, the options read back from the
// hidden controls, and the close handler.
#include "legacy/earlier_form.h"

#include <QCloseEvent>

#include "base/number_text.h"
#include "engine/storage.h"
#include "engine/template_script.h"
#include "legacy/earlier_templates.h"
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

// Loads both templates with the earlier library's name from the program folder, keeping where each
// came from for the preview titles and the designer. The queries and hidden controls are member
// initializers, so they exist before this body runs.
TNaklForm::TNaklForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("NaklForm"));
  resize(designWidth, designHeight);
  mdb.setDatabaseName("mdb");
  const std::string folder = form::programFolder();
  form::LoadedTemplate first = form::loadTemplate(firstPageTemplateXml(), form::earlierLibraryName, folder);
  frxReport1 = std::move(first.report);
  frxReport1Origin = std::move(first.origin);
  form::LoadedTemplate specification =
      form::loadTemplate(specificationTemplateXml(), form::earlierLibraryName, folder);
  frxReport2 = std::move(specification.report);
  frxReport2Origin = std::move(specification.origin);
  // Each template brings its own script: a replacing file's rules are the ones that print.
  for (engine::Report* report : {&frxReport1, &frxReport2})
    report->setScript(engine::templateScript(report->options.name, report->options.script));
  // All three dataset names are bound on both reports, so either template may use any of them.
  for (engine::Report* report : {&frxReport1, &frxReport2}) {
    report->bindDataset("frxDatasetPrCap", &frxDatasetPrCap);
    report->bindDataset("frxDatasetPrStr", &frxDatasetPrStr);
    report->bindDataset("frxDBDataset1", &frxDBDataset1);
  }
}

// Hidden children of the form, found by object name; the header's member initializers call this
// and editBox once per option that has a control.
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

// Only options with a CheckBox or EditBox control are read; the rest keep the Settings defaults.
form::Settings TNaklForm::options() const {
  form::Settings s;
#define KORVEL_READ_CONTROL_CheckBox(name, kind, control) s.name = control->isChecked();
#define KORVEL_READ_CONTROL_EditBox(name, kind, control) \
  s.name = fromEditText(form::option_kind::kind{}, control);
#define KORVEL_READ_CONTROL_NoBox(name, kind, control)
#define KORVEL_READ_CONTROL(number, name, kind, box, control, ...) \
  KORVEL_READ_CONTROL_##box(name, kind, control)
  // Expands over the earlier 38-option list, so the option the current revision added is never
  // read here.
  KORVEL_EARLIER_CALL_OPTIONS(KORVEL_READ_CONTROL)
#undef KORVEL_READ_CONTROL
#undef KORVEL_READ_CONTROL_CheckBox
#undef KORVEL_READ_CONTROL_EditBox
#undef KORVEL_READ_CONTROL_NoBox
  return s;
}

// FormClose runs before the base handler, so the deletion flag is already set when the close
// completes.
void TNaklForm::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Closing frees the form and lets the next call create a new one.
void TNaklForm::FormClose() {
  FioDovQuery.close();
  // The form is deleted after this close instead of staying hidden under its owner.
  setAttribute(Qt::WA_DeleteOnClose);
  // Cleared only when this form is the recorded one, so closing any other instance leaves the
  // pointer alone.
  if (EarlierFormInstance == this) EarlierFormInstance = nullptr;
}

// The title is the report's name followed by the origin's note, and it names both the window and
// the print job.
void preview(engine::Report& report, const std::string& name, const form::TemplateOrigin& origin) {
  const std::string title = name + origin.note;
  report.showReport([&](engine::Report& shown, const engine::PreparedReport& prepared) {
    ui::ReportPreview document(prepared, shown.options.printer);
    document.setDocumentName(title);
    document.setOpeningZoom(shown.options.previewZoom);
    // The template path is captured by value, so the editor callback does not depend on origin
    // after this call.
    document.setEditor(shown, [file = origin.path](engine::Report& edited, QWidget* parent) {
      designer::DesignerSetup setup;
      setup.templateFile = file;
      designer::openDesignerWith(edited, parent, std::move(setup));
    });
    // The application object decides between the window, the output files and printing; document
    // is local and lives only during this call.
    ui::currentApplication().presentPreview(document);
  });
}

}  // namespace korvel::legacy
