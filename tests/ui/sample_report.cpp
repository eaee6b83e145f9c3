// Sample prepared reports for the ui tests.
#include "tests/ui/sample_report.h"

#include <QApplication>

namespace korvel::ui::testing {

// Makes one page for each number from 1 to pages, each with a single 80 by 10 mm text item 20 mm
// from the left and top; copies is stored as given, so sampleReport(3, 2) gives three pages that
// ask for two copies.
engine::PreparedReport sampleReport(int pages, int copies) {
  engine::PreparedReport report;
  report.copies = copies;
  for (int n = 1; n <= pages; ++n) {
    engine::PreparedPage page;
    page.number = n;
    engine::PreparedItem item;
    item.name = "Memo1";
    item.page = "Page1";
    item.band = "PageHeader1";
    item.leftMm = 20;
    item.topMm = 20;
    item.widthMm = 80;
    item.heightMm = 10;
    item.text = "Лист " + std::to_string(n);
    item.setLines({item.text});
    page.items.push_back(item);
    report.pages.push_back(page);
  }
  return report;
}

// argc and argv are static because QApplication keeps using them for its whole life; the static
// initialiser runs once, so every call shares one application, and the platform variable is set
// before construction so that it takes effect.
void ensureQtApplication() {
  static int argc = 1;
  static char name[] = "korvel_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)application;
}

}  // namespace korvel::ui::testing
