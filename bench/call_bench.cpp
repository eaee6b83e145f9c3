// Whole-call benchmark: libkorvel loaded with dlopen as a host loads it,
// and ShowBegRepForm called for one document of the benchmark database
// through both connections (MDBConnect.ini and an ODBC data source), with
// an application object whose preview only counts the pages: connections,
// queries, both preparations. Prints the page count, the median time of
// the call in milliseconds and the process's peak resident memory in MB,
// separated by blanks. One document per process, so that the peak belongs
// to that document alone. With --growth, prints how many times the call for
// LARGE_IDDOC costs the one for SMALL_IDDOC, from calls of the two in turn.
//
//   korvel-bench-call LIBRARY DATABASE IDDOC [RUNS]
//   korvel-bench-call --growth LIBRARY DATABASE SMALL_IDDOC LARGE_IDDOC PAIRS
#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/measure.h"
#include "korvel/korvel.h"
#include "korvel/preview_document.h"

namespace {

namespace fs = std::filesystem;

class CountingApplication : public korvel::Application {
 public:
  CountingApplication(std::string executablePath, QWidget* mainForm)
      : executablePath_(std::move(executablePath)), mainForm_(mainForm) {}

  int pages = 0;
  int failures = 0;

  std::string title() const override { return "Korvel benchmark"; }
  std::string executablePath() const override { return executablePath_; }
  QWidget* mainForm() const override { return mainForm_; }
  void showException(const std::string& className, const std::string& message) override {
    std::fprintf(stderr, "%s: %s\n", className.c_str(), message.c_str());
    ++failures;
  }
  void showMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
  void presentPreview(korvel::PreviewDocument& document) override { pages = document.pageCount(); }

 private:
  std::string executablePath_;
  QWidget* mainForm_;
};

// A program folder whose MDBConnect.ini, and an ODBC data source whose
// database, are the benchmark database.
fs::path prepareFolder(const fs::path& database) {
  const fs::path folder = fs::temp_directory_path() / ("korvel_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "MDBConnect.ini") << "Provider=SQLite;Data Source=" << database.string() << "\n";
  std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=libsqlite3odbc.so\n";
  std::ofstream(folder / "odbc.ini") << "[KorvelBench]\nDriver=SQLite3\nDatabase=" << database.string()
                                     << "\nNoCreat=1\n";
  setenv("ODBCSYSINI", folder.c_str(), 1);
  setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
  return folder;
}

// Closes the form the call left open, as the user does, so the next call
// opens a new one.
void closeForm(QWidget& mainForm) {
  for (QWidget* child : mainForm.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->windowTitle() == "NaklForm") child->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  using korvel::bench::countArgument;
  const bool growth = argc > 1 && std::strcmp(argv[1], "--growth") == 0;
  const int first = growth ? 2 : 1;  // where LIBRARY is
  const bool valid =
      growth ? argc == 7 && countArgument(argv[4]) && countArgument(argv[5]) && countArgument(argv[6])
             : (argc == 4 || argc == 5) && countArgument(argv[3]) && (argc == 4 || countArgument(argv[4]));
  if (!valid) {
    std::fprintf(stderr,
                 "usage: korvel-bench-call LIBRARY DATABASE IDDOC [RUNS]\n"
                 "       korvel-bench-call --growth LIBRARY DATABASE SMALL_IDDOC LARGE_IDDOC PAIRS\n");
    return 2;
  }
  const std::string library = argv[first];
  const fs::path database = fs::absolute(argv[first + 1]);
  const fs::path folder = prepareFolder(database);
  QApplication qt(argc, argv);

  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto function = reinterpret_cast<ShowBegRepFormFunction>(dlsym(handle, "ShowBegRepForm"));
  if (!function) {
    std::fprintf(stderr, "%s has no ShowBegRepForm\n", library.c_str());
    return 1;
  }

  int status = 0;
  {
    QWidget mainForm;
    CountingApplication application((folder / "host").string(), &mainForm);
    auto call = [&](int idDoc) {
      function(&application, 0, "Кладовщик Петрова", 0, 1, 1, "0", "0012345", "17", "АА", "", "", "", "", 1,
               0, 0, 0, 0, 0, 0, 0, "", idDoc, "KorvelBench", "USER NAME=korvel", "PASSWORD=", "1", 0, "", "",
               "", "", "", "", "", "", "", "");
    };
    const auto closeIt = [&] { closeForm(mainForm); };
    if (growth) {
      const int small = countArgument(argv[4]), large = countArgument(argv[5]);
      const double ratio = korvel::bench::medianRatio(
          countArgument(argv[6]), [&] { call(small); }, [&] { call(large); }, closeIt);
      closeForm(mainForm);
      if (application.failures > 0)
        status = 1;
      else
        std::printf("%s\n", korvel::bench::oneDecimal(ratio).c_str());
    } else {
      const int idDoc = countArgument(argv[3]);
      const double ms = korvel::bench::medianMs(
          argc == 5 ? countArgument(argv[4]) : 5, [&] { call(idDoc); }, closeIt);
      closeForm(mainForm);
      if (application.failures > 0 || application.pages == 0) {
        std::fprintf(stderr, "document %d was not previewed\n", idDoc);
        status = 1;
      } else {
        std::printf("%d %s %ld\n", application.pages, korvel::bench::oneDecimal(ms).c_str(),
                    korvel::bench::peakResidentMb());
      }
    }
  }
  dlclose(handle);
  fs::remove_all(folder);
  return status;
}
