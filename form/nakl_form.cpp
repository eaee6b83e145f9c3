// TNaklForm: construction from its stored state, FormCreate (connections
// and copies, then Run), close and destroy handlers.
#include "form/nakl_form.h"

#include <QCloseEvent>

#include "base/caught_error.h"
#include "base/system_text.h"
#include "engine/storage.h"
#include "engine/template_script.h"
#include "form/replacing_template.h"
#include "form/text_file.h"
#include "form/waybill_name.h"
#include "report/program_names.h"
#include "report/waybill_template.h"
#include "ui/current_application.h"
#include "ui/designer/designer_window.h"
#include "ui/report_preview.h"

namespace korvel::form {

// FormDestroy clears this pointer, but only when it points at the form being destroyed.
TNaklForm* NaklFormInstance = nullptr;

namespace {

void reportError(const std::string& className, const std::string& message) {
  ui::currentApplication().showException(className, message);
}

}  // namespace

// The report, its script and its two datasets are all bound before FormCreate is called, so they
// are in place when FormCreate runs Run.
TNaklForm::TNaklForm(QWidget* owner, const korvel::form::Settings& settings)
    : QWidget(owner, Qt::Window), Settings(settings) {
  setWindowTitle(QStringLiteral("NaklForm"));
  resize(designWidth, designHeight);
  mdb.setDatabaseName("mdb");
  MDBConnection.setProvider("SQLOLEDB.1");
  LoadedTemplate loaded = loadTemplate(report::waybillTemplateXml(), currentLibraryName, programFolder());
  frxReport2 = std::move(loaded.report);
  templateOrigin = std::move(loaded.origin);
  // The template brings its own script: a replacing file's rules are the ones that print.
  frxReport2.setScript(engine::templateScript(frxReport2.options.name, frxReport2.options.script));
  frxReport2.bindDataset("frxDatasetPrCap", &frxDatasetADOPrCap);
  frxReport2.bindDataset("frxDatasetPrStr", &frxDatasetADOPrSt);

  // The creation handler runs only now, with Settings in place. Its errors
  // end it at the failing step; the form is created all the same.
  try {
    FormCreate();
  } catch (...) {
    // describeCurrentException is called inside catch (...) to read the exception being handled.
    // The error is then shown through the application.
    const CaughtError error = describeCurrentException();
    reportError(error.className, error.message);
  }
}

TNaklForm::~TNaklForm() { FormDestroy(); }

void TNaklForm::FormCreate() {
  // The connection is closed before its folder and string change. The string is the first line of
  // MDBConnect.ini in the program folder.
  MDBConnection.close();
  const std::string folder = programFolder();
  const std::string connectionString = readFirstLine(folder + "MDBConnect.ini");
  MDBConnection.setBaseFolder(pathFromUtf8(folder));
  MDBConnection.setConnectionString(connectionString);
  MDBConnection.open();

  mdb.disconnect();
  mdb.setAliasName(Settings.AliasName);
  auto& params = mdb.params();
  // The list grows to at least two entries so that indices 0 and 1 exist. A longer list keeps its
  // extra entries.
  if (params.size() < 2) params.resize(2);
  params[0] = Settings.DbParam1;
  params[1] = Settings.DbParam2;
  mdb.connect();

  // The copies and the maximized state are set before Run.
  frxReport2.setCopies(Settings.Copies);
  setWindowState(windowState() | Qt::WindowMaximized);
  Run();
}

void TNaklForm::showReport() {
  // The preview's document name is the waybill name followed by the template origin's note.
  const std::string name = waybillName(Settings) + templateOrigin.note;
  const std::string& file = templateOrigin.path;
  frxReport2.showReport([&name, &file](engine::Report& report, const engine::PreparedReport& prepared) {
    ui::ReportPreview preview(prepared, report.options.printer);
    preview.setDocumentName(name);
    preview.setOpeningZoom(report.options.previewZoom);
    // The editor captures the template contents and the template path by value, and passes the
    // waybill's program names and page titles to the designer.
    preview.setEditor(report, [programTemplate = designer::TemplateContents::of(report), file](
                                  engine::Report& edited, QWidget* parent) {
      designer::DesignerSetup setup{{}, programTemplate};
      setup.templateFile = file;
      for (const report::ProgramName& used : report::waybillProgramNames())
        setup.programNames.push_back({std::string(used.name), std::string(used.use)});
      for (const report::PageTitle& page : report::waybillPageTitles())
        setup.pageTitles.emplace_back(page.page, page.title);
      designer::openDesignerWith(edited, parent, std::move(setup));
    });
    ui::currentApplication().presentPreview(preview);
  });
}

void TNaklForm::closeEvent(QCloseEvent* event) {
  // FormClose sets WA_DeleteOnClose before the base handler processes the close, so the form is
  // deleted once it closes.
  FormClose();
  QWidget::closeEvent(event);
}

// Closing the window frees the form.
void TNaklForm::FormClose() { setAttribute(Qt::WA_DeleteOnClose); }

void TNaklForm::FormDestroy() {
  // Called from the destructor.
  if (NaklFormInstance == this) NaklFormInstance = nullptr;
}

}  // namespace korvel::form
