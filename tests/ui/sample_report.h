// Small prepared reports, a Qt application and answering modal windows
// for the ui tests.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prepared.h"
#include "korvel/application.h"
#include "korvel/preview_document.h"

namespace korvel::ui::testing {

// `pages` A4 sheets, each with one text box reading "Лист <n>".
engine::PreparedReport sampleReport(int pages, int copies = 1);

// The QApplication of the test program (offscreen platform).
void ensureQtApplication();

// Answers the next modal window of type W once it is open, from inside its
// event loop; gives up after a few seconds, which leaves the window open
// and fails the test where it waits for it.
template <typename W>
void whenOpen(std::function<void(W*)> answer) {
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, answer] {
    if (auto* window = dynamic_cast<W*>(QApplication::activeModalWidget())) {
      poll->deleteLater();
      answer(window);
    } else if (++*tries > 500) {
      poll->deleteLater();
    }
  });
  poll->start(10);
}

// Remembers everything the library asks of the application object.
class RecordingApplication : public Application {
 public:
  std::vector<std::string> errors;  // "<class>: <message>"
  std::vector<std::string> messages;
  int previews = 0;

  std::string title() const override { return "Test host"; }
  std::string executablePath() const override { return "/nonexistent/host"; }
  QWidget* mainForm() const override { return nullptr; }
  void showException(const std::string& className, const std::string& message) override {
    errors.push_back(className + ": " + message);
  }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void presentPreview(PreviewDocument&) override { ++previews; }
};

}  // namespace korvel::ui::testing
