// Printing through a real CUPS server with a PDF printer as the default:
// Print must deliver every page, ask for the report's copies, name the job
// after the document, and the window must say where the job went. Needs
// root to start cupsd and add the printer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "tests/ui/sample_report.h"
#include "ui/preview_window.h"
#include "ui/report_preview.h"

namespace korvel::ui {
namespace {

// The spooler's commands answer in the user's language; the checks read
// the English texts ("is running"), so that a Russian desktop does not
// look like a stopped scheduler and get a second one started.
std::string run(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen(("LC_ALL=C " + command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

// Waits (bounded) until `done` holds; the spooler works on its own pace.
template <typename Condition>
bool eventually(Condition done) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    if (done()) return true;
    QThread::msleep(100);
  }
  return done();
}

int lastJobId() {
  const std::string jobs = run("lpstat -W all -o PDF");
  int last = 0;
  const std::regex id("PDF-([0-9]+)");
  for (auto it = std::sregex_iterator(jobs.begin(), jobs.end(), id); it != std::sregex_iterator(); ++it)
    last = std::max(last, std::stoi((*it)[1]));
  return last;
}

std::string jobAttributes(int job) {
  const std::string test = QDir::temp().filePath("korvel_get_job.test").toStdString();
  std::ofstream(test) << "{\n NAME \"job\"\n OPERATION Get-Job-Attributes\n"
                         " GROUP operation-attributes-tag\n"
                         " ATTR charset attributes-charset utf-8\n"
                         " ATTR naturalLanguage attributes-natural-language en\n"
                         " ATTR uri printer-uri $uri\n ATTR integer job-id "
                      << job
                      << "\n ATTR name requesting-user-name root\n"
                         " STATUS successful-ok\n DISPLAY copies\n DISPLAY job-state\n DISPLAY job-name\n}\n";
  // Through the server the spooler commands and Qt print to: its local
  // socket. Another scheduler started beside it may hold the network port.
  const std::string server =
      std::filesystem::exists("/run/cups/cups.sock") ? "%2Frun%2Fcups%2Fcups.sock" : "localhost";
  return run("ipptool -t 'ipp://" + server + "/printers/PDF' " + test);
}

int pdfPages(const QString& path) {
  const std::string info = run("pdfinfo '" + path.toStdString() + "'");
  std::smatch match;
  return std::regex_search(info, match, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(match[1]) : -1;
}

class CupsPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to start cupsd and add the PDF printer";
    if (run("lpstat -r").find("is running") == std::string::npos) {
      run("cupsd");
      ASSERT_TRUE(eventually([] { return run("lpstat -r").find("is running") != std::string::npos; }))
          << "cupsd did not start";
    }
    run("lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E");
    run("lpadmin -d PDF");
    ASSERT_NE(run("lpstat -d").find("PDF"), std::string::npos) << run("lpstat -d");
    testing::ensureQtApplication();
    outputDir = QDir(QDir::homePath() + "/PDF");
  }
  QDir outputDir;
};

// Other tests and programs may print at the same time: the job is ours
// when it is new and carries our document's name.
int jobNamed(const std::string& name, int newerThan) {
  for (int job = lastJobId(); job > newerThan; --job)
    if (jobAttributes(job).find("job-name (nameWithoutLanguage) = " + name + "\n") != std::string::npos)
      return job;
  return 0;
}

TEST_F(CupsPrintTest, PrintDeliversEveryPageAsksForTheCopiesAndSaysWhereTheyWent) {
  const int before = lastJobId();
  // The spooler's job numbers may start again on a fresh machine while old
  // PDFs stay behind, so a file of the same name is ours only if it is new.
  const QDateTime startedAt = QDateTime::currentDateTime().addSecs(-1);

  const auto report = testing::sampleReport(3, 2);
  ReportPreview preview(report, "Default");
  const std::string name = "ТТН серия АА № " + std::to_string(getpid());
  preview.setDocumentName(name);
  QString status;
  testing::whenOpen<PreviewWindow>([&](PreviewWindow* window) {
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    status = window->statusLine()->currentMessage();
    window->reject();
  });
  preview.showModal(nullptr);
  EXPECT_EQ(status, "Отправлено на принтер PDF: 2 экз.");

  int job = 0;
  ASSERT_TRUE(eventually([&] { return (job = jobNamed(name, before)) != 0; })) << "no job named " << name;
  ASSERT_TRUE(eventually([&] {
    return jobAttributes(job).find("job-state (enum) = completed") != std::string::npos;
  })) << jobAttributes(job);
  EXPECT_NE(jobAttributes(job).find("copies (integer) = 2"), std::string::npos) << jobAttributes(job);

  QString written;
  ASSERT_TRUE(eventually([&] {
    const QRegularExpression ours(QString("job_%1\\D").arg(job));
    for (const QFileInfo& file : outputDir.entryInfoList({"*.pdf"}, QDir::Files))
      if (ours.match(file.fileName()).hasMatch() && file.lastModified() >= startedAt)
        written = file.fileName();
    return !written.isEmpty();
  })) << "no PDF for job "
      << job << " in " << outputDir.path().toStdString();
  EXPECT_EQ(pdfPages(outputDir.filePath(written)), 3);
}

}  // namespace
}  // namespace korvel::ui
