// The test host: library loading, the recording application object, the
// program folder and the ODBC set-up.
#include "tests/library/library_host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace korvel::testing {

namespace {

// Builds the one QApplication for the process on first call, so a widget can exist before any test
// code runs. argc, argv and the pointer are static because QApplication keeps references to argc
// and argv for as long as it lives. The offscreen platform is set before construction, so no
// display is needed.
void ensureQtApplication() {
  static int argc = 1;
  static char name[] = "korvel_library_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)application;
}

// unixODBC reads its driver list and data sources from here for the whole
// test program: the SQLite3 driver, the DSN MainDatabase, and a trace of
// every call so tests can see what reached the driver.
void ensureOdbcSetup() {
  // The lambda runs only on the first call. The files and environment variables then stay in place
  // for every later test in the process.
  static bool done = [] {
    const auto dir = odbcFolder();
    std::filesystem::create_directories(dir);
    // Opening a temporary ofstream creates the file, or truncates it, to zero bytes. That empty
    // file is the SQLite database the MainDatabase DSN points to.
    std::ofstream(dir / "main.db", std::ios::binary);
    std::ofstream(dir / "odbcinst.ini") << "[ODBC]\nTrace=Yes\nTraceFile=" << (dir / "trace.log").string()
                                        << "\n\n[SQLite3]\nDriver=libsqlite3odbc.so\n";
    std::ofstream(dir / "odbc.ini") << "[MainDatabase]\nDriver=SQLite3\nDatabase="
                                    << (dir / "main.db").string() << "\n";
    // Both variables are overwritten (third argument 1), so the process always uses the folder
    // written here.
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINI", (dir / "odbc.ini").c_str(), 1);
    return true;
  }();
  (void)done;
}

// Every LibraryTest constructor reaches this first. That makes Qt and ODBC ready before the
// fixture's QWidget and host are built.
std::filesystem::path makeFolder() {
  ensureQtApplication();
  ensureOdbcSetup();
  static int counter = 0;
  const auto path = std::filesystem::temp_directory_path() /
                    ("korvel_library_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

// There is one folder per process, shared by all its tests, unlike the per-test folders from
// makeFolder.
std::filesystem::path odbcFolder() {
  return std::filesystem::temp_directory_path() / ("korvel_odbc_" + std::to_string(getpid()));
}

LoadedLibrary::LoadedLibrary() {
  // RTLD_NOW resolves every symbol at load, so an unresolved one fails here with dlerror's text
  // rather than during a call.
  handle_ = dlopen(KORVEL_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(dlerror());
  function_ = reinterpret_cast<ShowBegRepFormFunction>(dlsym(handle_, "ShowBegRepForm"));
  if (!function_) throw std::runtime_error("no ShowBegRepForm");
}

// The handle is cleared, so calling unload again, or the destructor after an explicit unload, does
// not dlclose twice.
void LoadedLibrary::unload() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

bool LoadedLibrary::mapped() {
  // RTLD_NOLOAD never maps the file. It returns a handle only when the library is already mapped,
  // and that handle adds a reference, which the dlclose balances.
  void* handle = dlopen(KORVEL_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

void LoadedLibrary::call(Application* application, const CallArguments& a) const {
  // For each option in KORVEL_CALL_OPTIONS order, the macro appends ", passed(a.name)". So the
  // export receives the arguments in that order, converted to a byte, int32 or C string.
  function_(application KORVEL_CALL_OPTIONS(KORVEL_PASSED_ARGUMENT));
}

namespace {

// The first parameter only selects the overload by the field's type. A flag is true only for the
// text "1", and std::stoi throws on text that is not a number.
bool heldValue(bool, const char* text) { return std::string_view(text) == "1"; }
std::int32_t heldValue(std::int32_t, const char* text) { return std::stoi(text); }
std::string heldValue(const std::string&, const char* text) { return text; }

}  // namespace

// The sample host's defaults, with a release, number and series to print.
CallArguments::CallArguments() {
// For each option, the host default text is parsed into the field's held type.
#define KORVEL_HOST_DEFAULT(number, name, kind, box, control, hostDefault, ...) \
  name = heldValue(name, hostDefault);
  KORVEL_CALL_OPTIONS(KORVEL_HOST_DEFAULT)
#undef KORVEL_HOST_DEFAULT
  OtpRaz = "Кладовщик Петрова";
  TTN = "0012345";
  NumDoc = "17";
  Seria = "АА";
}

// Members initialise in declaration order: folder, then mainForm, then host. Host takes both, and
// makeFolder has already created the QApplication the QWidget requires.
LibraryTest::LibraryTest()
    : folder(makeFolder()),
      mainForm(std::make_unique<QWidget>()),
      host((folder / "host").string(), mainForm.get()) {}

// The library is unloaded and the main form destroyed before the folder is removed. The shared
// main.db is truncated back to zero bytes, so later tests in the process again find MainDatabase
// over an empty file.
LibraryTest::~LibraryTest() {
  library.unload();
  mainForm.reset();
  std::filesystem::remove_all(folder);
  if (usesDemoDatabase_) std::ofstream(odbcFolder() / "main.db", std::ios::trunc);
}

// This overwrites the process-wide main.db rather than a per-test copy. The destructor therefore
// empties it again when usesDemoDatabase_ is set.
void LibraryTest::useDemoDatabase() {
  std::filesystem::copy_file(KORVEL_DEMO_DB, odbcFolder() / "main.db",
                             std::filesystem::copy_options::overwrite_existing);
  usesDemoDatabase_ = true;
  writeIni(sqliteConnection(odbcFolder() / "main.db"));
  arguments.IdDoc = 101;
}

void LibraryTest::writeIni(const std::string& bytes) {
  std::ofstream(folder / "MDBConnect.ini", std::ios::binary) << bytes;
}

std::filesystem::path LibraryTest::emptyDatabase(const std::string& name) {
  const auto path = folder / name;
  // A zero-length file is a valid empty SQLite database with no tables.
  std::ofstream(path, std::ios::binary);
  return path;
}

QWidget* LibraryTest::form() const {
  // Only direct children of the main form that are top-level windows titled NaklForm count. The
  // first one found is returned.
  for (QWidget* child : mainForm->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->windowTitle() == "NaklForm") return child;
  return nullptr;
}

int LibraryTest::formCount() const {
  int count = 0;
  for (QWidget* child : mainForm->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->windowTitle() == "NaklForm") ++count;
  return count;
}

void LibraryTest::closeForm() {
  if (QWidget* window = form()) window->close();
  // Any deferred deletions, such as one a window posts on close, are processed now. A following
  // form() or formCount() then no longer sees the closed window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace korvel::testing
