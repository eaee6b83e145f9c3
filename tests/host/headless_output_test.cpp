// The host's PDF and JSON files: written whole and renamed into place, or
// not at all, with a message, when the target is full or no regular file.
#include "host/headless_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "korvel/preview_document.h"

namespace korvel::host {
namespace {

namespace fs = std::filesystem;

// One QGuiApplication for the whole test process, made on the first call and never deleted. argc
// and argv are static because Qt requires them to stay valid for the application's life.
QGuiApplication& guiApplication() {
  static int argc = 1;
  static char name[] = "korvel_host_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  return *application;
}

// A one-page preview that paints one fixed line and whose JSON dump is the text it was built with,
// so each test chooses the dump's content and size.
class FakePreview : public PreviewDocument {
 public:
  explicit FakePreview(std::string dump) : dump_(std::move(dump)) {}
  int pageCount() const override { return 1; }
  void showModal(QWidget*) override {}
  std::string paintInto(QPagedPaintDevice& device, QPainter& painter, bool newPageBeforeFirst) override {
    // newPageBeforeFirst lets a later preview start on a fresh PDF page after the earlier one.
    if (newPageBeforeFirst) device.newPage();
    painter.drawText(100, 100, QStringLiteral("Товарно-транспортная накладная"));
    return {};
  }
  std::string dumpJson() const override { return dump_; }
  std::string print() override { return {}; }
  std::string documentName() const override { return "ТТН серия АА № 1"; }

 private:
  std::string dump_;
};

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects the bare names of the folder's direct entries, so a test can see that no temporary file
// was left beside the target.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class HeadlessOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guiApplication();
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("korvel_host_output_" + std::to_string(getpid()));
};

TEST_F(HeadlessOutputTest, WritesBothFilesInPlaceAndNothingBeside) {
  const fs::path pdf = folder / "waybill.pdf", dump = folder / "waybill.json";
  // A dump already present shows that the file is replaced, not appended to.
  std::ofstream(dump) << "an older dump";
  {
    HeadlessOutput output(pdf.string(), dump.string(), "test");
    FakePreview first("{\"n\":1}"), second("{\"n\":2}");
    EXPECT_TRUE(output.add(first).empty());
    EXPECT_TRUE(output.add(second).empty());
    EXPECT_TRUE(output.finish().empty());
  }
  // Both dumps appear in the order they were added, in one previews array followed by a newline.
  EXPECT_EQ(contentsOf(dump), "{\"previews\":[{\"n\":1},{\"n\":2}]}\n");
  EXPECT_EQ(contentsOf(pdf).substr(0, 5), "%PDF-");
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"waybill.json", "waybill.pdf"}));

  // An empty PDF path writes no PDF, and with no previews added the dump still holds an empty
  // array.
  HeadlessOutput none("", dump.string(), "test");
  EXPECT_TRUE(none.finish().empty());
  EXPECT_EQ(contentsOf(dump), "{\"previews\":[]}\n") << "a dump without previews";
}

// A device cannot take the file's place: nothing is written, nothing is
// left in its folder, and the message names the target.
TEST_F(HeadlessOutputTest, ANonRegularTargetFailsWithAMessage) {
  // Comparing the contents of /dev before and after shows that no temporary file was made beside
  // the device.
  const std::set<std::string> devBefore = namesIn("/dev");
  for (const bool toPdf : {true, false}) {
    // Each pass aims one of the two outputs at the device and leaves the other path empty.
    HeadlessOutput output(toPdf ? "/dev/full" : "", toPdf ? "" : "/dev/full", "test");
    FakePreview preview("{}");
    std::vector<std::string> failures = output.add(preview);
    // Failures from add and from finish are counted together, so exactly one must be reported,
    // whichever step reports it.
    for (const std::string& failure : output.finish()) failures.push_back(failure);
    ASSERT_EQ(failures.size(), 1u) << (toPdf ? "PDF" : "dump");
    EXPECT_EQ(failures[0], "Файл «/dev/full» не записан: это не обычный файл");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  EXPECT_EQ(namesIn("/dev"), devBefore);
}

// Writes past a file size limit fail as they do on a full disk.
class FileSizeLimit {
 public:
  // Lowers only the soft file size limit; the destructor restores the saved limits and the old
  // SIGXFSZ handler.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead of ending the process
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedSignal_)(int) = nullptr;
};

TEST_F(HeadlessOutputTest, AFullDiskLeavesTheTargetAsItWasAndNoHalfFile) {
  const fs::path target = folder / "target";
  for (const bool toPdf : {true, false}) {
    std::ofstream(target) << "as it was";
    std::vector<std::string> failures;
    {
      // A 4096-byte limit against a one-mebibyte dump makes the write fail partway. The limit is
      // lifted at the end of this scope, before the target is read back.
      FileSizeLimit limit(4096);
      HeadlessOutput output(toPdf ? target.string() : "", toPdf ? "" : target.string(), "test");
      FakePreview preview(std::string(1 << 20, 'x'));
      failures = output.add(preview);
      for (const std::string& failure : output.finish()) failures.push_back(failure);
    }
    ASSERT_EQ(failures.size(), 1u) << (toPdf ? "PDF" : "dump");
    // rfind at position 0 checks that the message begins with the target's name; the cause after
    // it is left open.
    EXPECT_EQ(failures[0].rfind("Файл «" + target.string() + "» не записан: ", 0), 0u) << failures[0];
    EXPECT_EQ(contentsOf(target), "as it was") << (toPdf ? "PDF" : "dump");
    // Only the target remains, so no half-written file was left beside it.
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"target"}) << (toPdf ? "PDF" : "dump");
  }
}

}  // namespace
}  // namespace korvel::host
