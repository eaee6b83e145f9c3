// A test host for libkorvel: loads the real shared library with dlopen,
// records what the library asks of the application object, and lays out
// a program folder with MDBConnect.ini and databases.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "form/call_options.h"
#include "korvel/korvel.h"
#include "korvel/preview_document.h"

namespace korvel::testing {

// What a test host holds of one option: Booleans and the document number
// as such, everything else as text.
template <typename Kind>
struct HeldArgument {
  using type = std::string;
};
template <>
struct HeldArgument<form::option_kind::Flag> {
  using type = bool;
};
template <>
struct HeldArgument<form::option_kind::Number> {
  using type = std::int32_t;
};

// Every argument of ShowBegRepForm after the application object, with the
// values a typical host passes.
struct CallArguments {
#define KORVEL_HELD_ARGUMENT(number, name, kind, ...) HeldArgument<form::option_kind::kind>::type name{};
  KORVEL_CALL_OPTIONS(KORVEL_HELD_ARGUMENT)
#undef KORVEL_HELD_ARGUMENT
  CallArguments();
};

// An argument as the export takes it.
inline unsigned char passed(bool flag) { return flag ? 1 : 0; }
inline std::int32_t passed(std::int32_t number) { return number; }
inline const char* passed(const std::string& text) { return text.c_str(); }
// ", passed(a.name)" per option: a call's arguments from CallArguments `a`.
#define KORVEL_PASSED_ARGUMENT(number, name, ...) , ::korvel::testing::passed(a.name)

class RecordingApplication : public Application {
 public:
  struct Preview {
    int pages;
    std::string dump;
    std::string name;        // the document's name: window title and print job
    std::string printError;  // what Print answered, when pressPrint is set
  };

  RecordingApplication(std::string executablePath, QWidget* mainForm)
      : executablePath_(std::move(executablePath)), mainForm_(mainForm) {}

  std::vector<std::string> errors;    // "<class name>: <message>"
  std::vector<std::string> messages;  // simple message boxes
  std::vector<Preview> previews;
  // Press Print in each preview; only for calls that reach no printer.
  bool pressPrint = false;
  // Run once from the next error report or preview, as a host's own error
  // handler or window may call back into the library.
  std::function<void()> reenter;
  int calls() const { return static_cast<int>(errors.size() + messages.size() + previews.size()); }

  std::string title() const override { return "Test host"; }
  std::string executablePath() const override { return executablePath_; }
  QWidget* mainForm() const override { return mainForm_; }
  void showException(const std::string& className, const std::string& message) override {
    errors.push_back(className + ": " + message);
    reenterOnce();
  }
  void showMessage(const std::string& text) override { messages.push_back(text); }
  void presentPreview(PreviewDocument& document) override {
    previews.push_back({document.pageCount(), document.dumpJson(), document.documentName(),
                        pressPrint ? document.print() : std::string()});
    reenterOnce();
  }

 private:
  void reenterOnce() {
    if (auto call = std::exchange(reenter, nullptr)) call();
  }

  std::string executablePath_;
  QWidget* mainForm_;
};

class LoadedLibrary {
 public:
  LoadedLibrary();
  ~LoadedLibrary() { unload(); }
  void call(Application* application, const CallArguments& arguments) const;
  void unload();
  ShowBegRepFormFunction function() const { return function_; }
  // Whether the library is still mapped into the process.
  static bool mapped();

 private:
  void* handle_ = nullptr;
  ShowBegRepFormFunction function_ = nullptr;
};

// A fresh program folder, main form and library per test.
class LibraryTest : public ::testing::Test {
 public:
  LibraryTest();
  ~LibraryTest() override;

  void writeIni(const std::string& bytes);
  // An empty SQLite database file (no tables).
  std::filesystem::path emptyDatabase(const std::string& name = "empty.db");
  std::string sqliteConnection(const std::filesystem::path& database) const {
    return "Provider=SQLite;Data Source=" + database.string();
  }
  // Both connections over a copy of the demo database (emptied again when
  // the test ends).
  void useDemoDatabase();
  // The form window the library opened under the main form, or null.
  QWidget* form() const;
  // Every such window: more than one means a form was lost.
  int formCount() const;
  // Closes the form window as the user does and lets Qt free it.
  void closeForm();

  std::filesystem::path folder;
  std::unique_ptr<QWidget> mainForm;
  RecordingApplication host;
  CallArguments arguments;
  LoadedLibrary library;

 private:
  bool usesDemoDatabase_ = false;
};

// The DSN of the test odbc.ini: MainDatabase over an empty SQLite file.
std::filesystem::path odbcFolder();

}  // namespace korvel::testing
