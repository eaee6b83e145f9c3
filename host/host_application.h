// The sample host's application object: the Qt one, except that without a
// window the previews go into the host's output files (HeadlessOutput).
#pragma once

#include "host/headless_output.h"
#include "ui/qt_application.h"

namespace korvel::host {

class HostApplication : public ui::QtApplication {
 public:
  using QtApplication::QtApplication;

  // Where headless previews go; null: nowhere. Not owned.
  void setOutput(HeadlessOutput* output) { output_ = output; }
  void presentPreview(PreviewDocument& document) override;

 private:
  HeadlessOutput* output_ = nullptr;
};

}  // namespace korvel::host
