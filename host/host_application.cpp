#include "host/host_application.h"

namespace korvel::host {

void HostApplication::presentPreview(PreviewDocument& document) {
  if (output_ && headless())
    for (const std::string& failure : output_->add(document)) showException("EInOutError", failure);
  // Printing, or the preview window when there is one.
  QtApplication::presentPreview(document);
}

}  // namespace korvel::host
