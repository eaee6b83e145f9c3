// Presentation of a prepared report; errors become texts here so that none
// crosses into the host.
#include "ui/report_preview.h"

#include "base/caught_error.h"
#include "engine/output.h"
#include "ui/current_application.h"
#include "ui/preview_window.h"
#include "ui/qt_translations.h"
#include "ui/sheet_view.h"

namespace korvel::ui {

namespace {

// Wraps a prepared report for the host. Each public operation runs the engine inside errorOf,
// which turns any exception into its message and returns an empty string on success. report_ first
// points at the caller's pages. After a successful edit it points into edited_, which this object
// owns. printerName_ and documentName_ go to every print.
template <typename Action>
std::string errorOf(Action&& action) {
  try {
    action();
    return {};
  } catch (...) {
    return describeCurrentException().message;
  }
}

}  // namespace

ReportPreview::ReportPreview(const engine::PreparedReport& report, std::string printerName)
    : report_(&report), printerName_(std::move(printerName)) {}

void ReportPreview::setEditor(engine::Report& report, Editor editor) {
  template_ = &report;
  editor_ = std::move(editor);
}

bool ReportPreview::edit(QWidget* parent) {
  if (!template_ || !editor_) return false;
  editor_(*template_, parent);
  try {
    edited_ = template_->prepare();
  } catch (...) {
    const CaughtError error = describeCurrentException();
    currentApplication().showException(error.className, error.message);
    return false;
  }
  // report_ moves only after prepare has succeeded, so on failure the window keeps showing and
  // printing the old pages.
  report_ = &*edited_;
  printerName_ = template_->options.printer;
  return true;
}

int ReportPreview::pageCount() const { return static_cast<int>(report_->pages.size()); }

void ReportPreview::showModal(QWidget* parent) {
  installQtTranslations();
  PreviewWindow window(
      *report_, [this] { return printPages(); }, parent);
  window.setDocumentName(documentName_);
  window.sheetView()->setZoom(openingZoom_);
  if (editor_)
    window.setEditAction([this, &window] {
      // When the edit succeeds, the window redraws from report_, which now points into edited_.
      if (edit(&window)) window.showReport(*report_);
    });
  window.exec();
}

std::string ReportPreview::paintInto(QPagedPaintDevice& device, QPainter& painter, bool newPageBeforeFirst) {
  return errorOf([&] { engine::paintPages(device, painter, *report_, newPageBeforeFirst); });
}

std::string ReportPreview::dumpJson() const {
  std::string json;
  const std::string error = errorOf([&] { json = engine::dumpJson(*report_); });
  // The engine's error text is dropped here, and the host gets a fixed JSON error object instead.
  return error.empty() ? json : "{\"error\":\"dump failed\"}";
}

std::string ReportPreview::print() { return printPages().error; }

PrintOutcome ReportPreview::printPages() {
  PrintOutcome outcome;
  outcome.error =
      errorOf([&] { outcome.printer = engine::printReport(*report_, printerName_, documentName_); });
  // Copies are reported even when printing failed and no printer was set.
  outcome.copies = report_->copies;
  return outcome;
}

}  // namespace korvel::ui
