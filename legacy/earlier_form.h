// The earlier revision's TNaklForm: a window that is never shown, holding
// one hidden control per call option, the alias connection `mdb` and its
// queries, the three dataset links and the two reports (the first page
// frxReport1 and the specification frxReport2).
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "data/queries.h"
#include "db/alias_connection.h"
#include "db/query.h"
#include "engine/report.h"
#include "form/call_options.h"
#include "form/query_dataset.h"
#include "form/replacing_template.h"
#include "form/settings.h"

namespace korvel::legacy {

class TNaklForm;

// The one earlier form that exists, or null; cleared by its close handler.
extern TNaklForm* EarlierFormInstance;

class TNaklForm : public QWidget {
 public:
  static constexpr int designWidth = 306;
  static constexpr int designHeight = 512;

  // owner: the host's main form (may be null). Loads both templates; it
  // does not connect: the export connects once, with the host's login.
  explicit TNaklForm(QWidget* owner);

  // The hidden controls, one per option that has one, named as the
  // options' controls.
#define KORVEL_HIDDEN_CONTROL_CheckBox(control) QCheckBox* control = checkBox(#control);
#define KORVEL_HIDDEN_CONTROL_EditBox(control) QLineEdit* control = editBox(#control);
#define KORVEL_HIDDEN_CONTROL_NoBox(control)
#define KORVEL_HIDDEN_CONTROL(number, name, kind, box, control, ...) KORVEL_HIDDEN_CONTROL_##box(control)
  KORVEL_EARLIER_CALL_OPTIONS(KORVEL_HIDDEN_CONTROL)
#undef KORVEL_HIDDEN_CONTROL
#undef KORVEL_HIDDEN_CONTROL_CheckBox
#undef KORVEL_HIDDEN_CONTROL_EditBox
#undef KORVEL_HIDDEN_CONTROL_NoBox

  // The database-engine connection and its queries.
  db::AliasConnection mdb;
  db::Query PrCapQuery = data::makeQuery(data::legacy::prCapQuery, mdb);
  db::Query PrStrQuery = data::makeQuery(data::legacy::prStrQuery, mdb);
  db::Query SumBnsQuery = data::makeQuery(data::sumBnsQuery, mdb);
  db::Query NameGrPrQuery = data::makeQuery(data::nameGrPrQuery, mdb);
  db::Query FioDovQuery = data::makeQuery(data::fioDovQuery, mdb);
  // The report dataset links and the two reports.
  form::QueryDataset frxDatasetPrCap{PrCapQuery};
  form::QueryDataset frxDatasetPrStr{PrStrQuery};
  form::QueryDataset frxDBDataset1{SumBnsQuery};
  engine::Report frxReport1;
  engine::Report frxReport2;
  // The built-in templates, or the files beside the host that replace them.
  form::TemplateOrigin frxReport1Origin, frxReport2Origin;

  // The options as the hidden controls hold them.
  form::Settings options() const;
  // Prepares both reports and previews the first page, then the
  // specification (earlier_preparation.cpp).
  void Run();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QCheckBox* checkBox(const char* name);
  QLineEdit* editBox(const char* name);
  void FormClose();
};

// Shows a prepared report in the modal preview of the application object,
// under the given name (the window's title and the print job's), with Edit
// opening the report in the designer.
void preview(engine::Report& report, const std::string& name, const form::TemplateOrigin& origin);

}  // namespace korvel::legacy
