// korvel-host without a display, over a copy of the demo database: a full
// output target ends the program with status 1 and a message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct HostRun {
  int status = -1;
  std::string errors;
};

class HostProgramTest : public ::testing::Test {
 protected:
  // The host reads MDBConnect.ini beside itself: it runs from a folder of
  // its own, with the demo database and an ODBC data source over it.
  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(KORVEL_HOST_FILE, folder / "korvel-host");
    fs::copy_file(KORVEL_DEMO_DB, folder / "demo.db");
    std::ofstream(folder / "MDBConnect.ini")
        << "Provider=SQLite;Data Source=" << (folder / "demo.db").string() << "\r\n";
    std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDriver=libsqlite3odbc.so\n";
    std::ofstream(folder / "odbc.ini")
        << "[MainDatabase]\nDriver=SQLite3\nDatabase=" << (folder / "demo.db").string() << "\n";
  }
  void TearDown() override { fs::remove_all(folder); }

  HostRun run(const QStringList& outputs) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ODBCSYSINI", QString::fromStdString(folder.string()));
    environment.insert("ODBCINI", QString::fromStdString((folder / "odbc.ini").string()));
    // The host unloads the library, and with it unixODBC, which frees
    // nothing when unloaded; the sanitizer build would report that as the
    // program's leak. The output files are leak-checked in this process.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
    host.setProcessEnvironment(environment);
    host.start(QString::fromStdString((folder / "korvel-host").string()),
               QStringList{"--library", KORVEL_LIBRARY_FILE, "--IdDoc=101"} + outputs);
    // A watchdog, not a timing: the program prints one short document.
    if (!host.waitForFinished(120'000)) {
      host.kill();
      host.waitForFinished();
      ADD_FAILURE() << "korvel-host did not finish";
      return {};
    }
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            host.readAllStandardError().toStdString()};
  }

  const fs::path folder = fs::temp_directory_path() / ("korvel_host_program_" + std::to_string(getpid()));
};

TEST_F(HostProgramTest, WritesTheDumpOfTheWaybill) {
  const fs::path dump = folder / "waybill.json";
  const HostRun result = run({"--dump", QString::fromStdString(dump.string())});
  EXPECT_EQ(result.status, 0) << result.errors;
  std::ifstream in(dump, std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(document.object()["previews"].toArray().size(), 1);
}

TEST_F(HostProgramTest, AFullTargetEndsWithStatusOneAndAMessage) {
  for (const char* option : {"--pdf", "--dump"}) {
    const HostRun result = run({option, "/dev/full"});
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_NE(result.errors.find("error: Файл «/dev/full» не записан: это не обычный файл."),
              std::string::npos)
        << option << ": " << result.errors;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
}

}  // namespace
