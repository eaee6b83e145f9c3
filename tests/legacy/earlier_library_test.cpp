// libkorvel-legacy through dlopen, as a host of the earlier interface loads
// it: 38 arguments, the one-form rule until unload, errors shown, the two
// previews in order, the appendix count, and the same document as the
// current library prints with the differences of the earlier revision.
#include <dlfcn.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTimer>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#define KORVEL_LEGACY_TYPE_ONLY
#include "korvel/korvel_legacy.h"
#include "tests/library/library_host.h"

namespace korvel::testing {
namespace {

// The text the earlier interface puts between an exception's class and its message in what it
// shows the host.
const std::string trap = " ошибка с сообщением : ";

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search resumes after each inserted text, so a replacement that contains the searched text is
// not replaced again.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The demo documents, and document 5022 with 22 generated lines.
void writeDemoDatabase(const std::filesystem::path& file) {
  // Starts from the demo database, overwriting whatever was there, then runs the generator script
  // with its two placeholders filled in.
  std::filesystem::copy_file(KORVEL_DEMO_DB, file, std::filesystem::copy_options::overwrite_existing);
  std::string sql = readFile(KORVEL_GENERATE_DOCUMENT);
  replaceAll(sql, "@iddoc", "5022");
  replaceAll(sql, "@lines", "22");
  sqlite3* db = nullptr;
  // An ASSERT in a void function returns only from this function; the constructor that calls it
  // carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The error text is copied before sqlite3_free releases it, so the assertion below can still
  // report it.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Casts the current function type to the earlier one through a plain function pointer type, then
// calls it with the arguments the macros spell out from a's fields.
void callEarlier(ShowBegRepFormFunction function, Application* application, const CallArguments& a) {
  const auto earlier =
      reinterpret_cast<ShowBegRepFormEarlierFunction>(reinterpret_cast<void (*)()>(function));
  earlier(application KORVEL_EARLIER_CALL_OPTIONS(KORVEL_PASSED_ARGUMENT));
}

// A preview's items as (name, occurrence) -> text, with the pages they were on.
struct Printed {
  // Keyed by item name and by how many items of that name came before it; the value is the printed
  // text.
  std::map<std::pair<std::string, int>, std::string> texts;
  // The names of the report pages the items were on.
  std::set<std::string> pages;
  // The number of pages in the dump.
  int sheets = 0;
};

Printed printed(const RecordingApplication::Preview& preview) {
  Printed result;
  const QJsonObject dump = QJsonDocument::fromJson(QByteArray::fromStdString(preview.dump)).object();
  std::map<std::string, int> seen;
  for (const auto& page : dump["pages"].toArray()) {
    ++result.sheets;
    for (const auto& value : page.toObject()["items"].toArray()) {
      const QJsonObject item = value.toObject();
      const std::string name = item["name"].toString().toStdString();
      result.pages.insert(item["page"].toString().toStdString());
      // seen[name]++ numbers repeats of a name from 0 across all pages in order, so occurrence 1
      // is the second item of that name anywhere in the preview.
      result.texts[{name, seen[name]++}] = item["text"].toString().toStdString();
    }
  }
  return result;
}

std::string text(const Printed& p, const std::string& name, int occurrence = 0) {
  auto it = p.texts.find({name, occurrence});
  return it == p.texts.end() ? "<none>" : it->second;
}

class EarlierLibraryTest : public LibraryTest {
 public:
  // Every test gets the demo database with document 5022 added, and document 102 as the document
  // it prints.
  EarlierLibraryTest() {
    writeDemoDatabase(odbcFolder() / "main.db");
    arguments.IdDoc = 102;
  }
  // Empties the database file when the test ends.
  ~EarlierLibraryTest() override { std::ofstream(odbcFolder() / "main.db", std::ios::trunc); }

  void call() { callEarlier(library.function(), &host, arguments); }
};

TEST_F(EarlierLibraryTest, PreviewsTheFirstPageThenTheSpecification) {
  call();
  // messages[0] is read only when the assertion fails, that is, when a message exists.
  ASSERT_TRUE(host.messages.empty()) << host.messages[0];
  ASSERT_EQ(host.previews.size(), 2u);
  EXPECT_EQ(printed(host.previews[0]).pages, std::set<std::string>{"CapPage"});
  EXPECT_EQ(printed(host.previews[1]).pages, std::set<std::string>{"SpecPage"});
  // Never shown, and its options sit in hidden controls.
  QWidget* window = form();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->isMaximized());
  auto* idDoc = window->findChild<QWidget*>("forIdDoc");
  ASSERT_NE(idDoc, nullptr);
  EXPECT_FALSE(idDoc->isVisible());
}

TEST_F(EarlierLibraryTest, ASecondCallDoesNothingUntilUnload) {
  call();
  call();
  EXPECT_EQ(host.previews.size(), 2u);
  library.unload();
  // After unload nothing of the library stays mapped, so a new load starts without a form, and the
  // call that follows adds two more previews.
  EXPECT_FALSE(LoadedLibrary::mapped());
  LoadedLibrary again;
  callEarlier(again.function(), &host, arguments);
  EXPECT_EQ(host.previews.size(), 4u);
}

TEST_F(EarlierLibraryTest, EachPreviewNamesTheWaybillAndWhichOfTheTwoItIs) {
  call();
  ASSERT_EQ(host.previews.size(), 2u);
  EXPECT_EQ(host.previews[0].name, "ТТН серия АА № 0012345 (1 из 2: накладная)");
  EXPECT_EQ(host.previews[1].name, "ТТН серия АА № 0012345 (2 из 2: спецификация)");
}

// A host that opens each preview window and notes whether it offers Edit,
// then closes it.
class WindowOpeningApplication : public RecordingApplication {
 public:
  using RecordingApplication::RecordingApplication;
  std::vector<bool> editOffered;

  // Shows each preview modally. A timer polls every 10 ms for the modal dialog and, after at most
  // 500 ticks, notes the button of each visible dialog and rejects it, which ends showModal.
  void presentPreview(PreviewDocument& document) override {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [this, poll, tries = 0]() mutable {
      auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Waits until a modal dialog is active, or gives up after 500 ticks and inspects whatever is
      // visible.
      if (!window && ++tries < 500) return;
      poll->deleteLater();
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (!dialog || !dialog->isVisible()) continue;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
          if (button->text() == "Редактировать") editOffered.push_back(button->isEnabled());
        dialog->reject();
      }
    });
    poll->start(10);
    document.showModal(nullptr);
  }
};

TEST_F(EarlierLibraryTest, BothPreviewsOfferPrintAndEdit) {
  WindowOpeningApplication opening((folder / "host").string(), mainForm.get());
  callEarlier(library.function(), &opening, arguments);
  EXPECT_TRUE(opening.messages.empty()) << opening.messages.front();
  // One entry per preview, and both buttons enabled.
  EXPECT_EQ(opening.editOffered, std::vector<bool>({true, true}));
}

// The form is stored before its previews, so a host that calls back from
// inside one finds it taken.
TEST_F(EarlierLibraryTest, ACallFromInsideAPreviewReturnsAtOnce) {
  // The host calls again from inside a preview. The inner call must return at once, adding neither
  // previews nor a second form.
  host.reenter = [this] { call(); };
  call();
  EXPECT_EQ(host.previews.size(), 2u);
  EXPECT_EQ(formCount(), 1);
  library.unload();
  // Unloading disposes of the stored form.
  EXPECT_EQ(formCount(), 0);
}

TEST_F(EarlierLibraryTest, CopiesBelowOneStillPreviewAndPrintingSaysWhyNot) {
  // A copy count of 0 still gives both previews. pressPrint makes the host try printing from each
  // one, and the refusal is recorded as its printError.
  arguments.Copies = "0";
  host.pressPrint = true;
  call();
  EXPECT_TRUE(host.messages.empty()) << host.messages.front();
  ASSERT_EQ(host.previews.size(), 2u);
  for (const auto& preview : host.previews)
    EXPECT_EQ(preview.printError, "Число экземпляров для печати — 0, а должно быть не меньше одного");
}

TEST_F(EarlierLibraryTest, AppendixCountIsTheSheetsPrinted) {
  struct Case {
    std::int32_t document;
    int lines, sheets;
  };
  // A second call on one library does nothing, so each case loads a library of its own.
  library.unload();  // each document with a library of its own
  // Line counts and sheet counts: 0 lines give 0 sheets, 22 give 2 and 25 give 3.
  for (const Case& c : {Case{103, 0, 0}, Case{5022, 22, 2}, Case{102, 25, 3}}) {
    LoadedLibrary fresh;
    host.previews.clear();
    arguments.IdDoc = c.document;
    callEarlier(fresh.function(), &host, arguments);
    ASSERT_EQ(host.previews.size(), 2u) << c.document << (host.messages.empty() ? "" : host.messages.back());
    const Printed first = printed(host.previews[0]);
    EXPECT_EQ(text(first, "Memo92"), std::to_string(c.lines)) << c.document;
    EXPECT_EQ(text(first, "Memo389"), std::to_string(c.sheets)) << c.document;
    // Without lines, the sheet count of the second preview is not checked.
    if (c.lines > 0) {
      EXPECT_EQ(printed(host.previews[1]).sheets, c.sheets) << c.document;
    }
    fresh.unload();
  }
}

TEST_F(EarlierLibraryTest, ErrorsAreShownAndAFailedConnectionTriesAgain) {
  arguments.AliasName = "NoSuchAlias";
  call();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.messages[0].starts_with("EDBEngineError" + trap)) << host.messages[0];
  // A failed connection leaves no form stored, so the next call tries again.
  EXPECT_EQ(form(), nullptr);

  arguments.AliasName = "MainDatabase";
  arguments.Copies = "two";
  call();
  ASSERT_EQ(host.messages.size(), 2u);
  // The conversion error also leaves no form: the third call, with a valid count, makes both
  // previews without a new message.
  EXPECT_EQ(host.messages[1], "EConvertError" + trap + "'two' is not a valid integer value");

  arguments.Copies = "1";
  call();
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.previews.size(), 2u);
}

// The same document through a host of each revision: the first page prints
// the same texts under names without the prefix, but for the boxes the
// earlier revision fills otherwise; the specification prints the same
// columns the script does not price.
TEST_F(EarlierLibraryTest, BothRevisionsPrintTheSameDocumentButForTheEarlierDifferences) {
  // Gives the current library a connection string for the same main.db that the earlier call read.
  writeIni("Provider=SQLite;Data Source=" + (odbcFolder() / "main.db").string() + "\r\n");
  arguments.Agreement = "Договор № 1";
  arguments.Face3 = true;
  arguments.VlTr = "ООО Перевозчик";
  call();
  ASSERT_EQ(host.previews.size(), 2u);
  // RTLD_LOCAL keeps the current library's symbols apart from the earlier library loaded in this
  // process.
  void* current = dlopen(KORVEL_CURRENT_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(current, nullptr) << dlerror();
  RecordingApplication currentHost((folder / "host").string(), mainForm.get());
  // Named a because the call macro reads the argument fields from it.
  const CallArguments& a = arguments;
  reinterpret_cast<ShowBegRepFormFunction>(dlsym(current, "ShowBegRepForm"))(
      &currentHost KORVEL_CALL_OPTIONS(KORVEL_PASSED_ARGUMENT));
  ASSERT_TRUE(currentHost.errors.empty()) << currentHost.errors[0];
  ASSERT_EQ(currentHost.previews.size(), 1u);
  const Printed now = printed(currentHost.previews[0]);
  const Printed firstPage = printed(host.previews[0]);
  const Printed specification = printed(host.previews[1]);

  const std::set<std::string> different = {"Memo39",   "Zakazchik", "Memo389",
                                           "Stoimost", "Stoimost2", "Memo50"};  // the time of printing
  int compared = 0;
  // Only current items with the cp_ prefix are matched, under the name without the prefix and with
  // the same occurrence number.
  for (const auto& [key, printedNow] : now.texts) {
    if (!key.first.starts_with("cp_")) continue;
    const std::string name = key.first.substr(3);
    // The listed names and Memo35 are left out of the comparison.
    if (different.contains(name) || name == "Memo35") continue;
    EXPECT_EQ(text(firstPage, name, key.second), printedNow) << name;
    ++compared;
  }
  // More than 200 matches shows the loop compared real items instead of passing on none.
  EXPECT_GT(compared, 200);
  EXPECT_EQ(text(firstPage, "Memo39"), "Договор поставки № 57 от 12.01.2026");  // the header's Dogovor
  EXPECT_EQ(text(now, "cp_Memo39"), "Договор № 1");
  EXPECT_EQ(text(firstPage, "Memo28"), "ООО Перевозчик");
  EXPECT_EQ(text(firstPage, "Memo389"), "3");
  // Goods 3509.94, packaging 4.80, transport 18.40; the current revision
  // writes the system's decimal separator.
  EXPECT_EQ(text(now, "cp_Stoimost"), std::string("3533") + std::localeconv()->decimal_point + "14");
  // 3509.94 + 4.80 + 18.40 = 3533.14; the earlier revision always writes a comma.
  EXPECT_EQ(text(firstPage, "Stoimost"), "3533,14");

  // Line columns the older script does not price, sheet by sheet alike.
  for (const char* name : {"Memo59", "Memo88", "Memo89", "Memo92", "Memo96", "Memo100", "Memo300",
                           "NamePredpr", "NumNakl", "Memo392", "Memo395"})
    for (int i = 0; i < 25; ++i) {
      // Compares until the first occurrence the current document lacks, at most 25 per name.
      if (!now.texts.contains({name, i})) break;
      EXPECT_EQ(text(specification, name, i), text(now, name, i)) << name << i;
    }
  EXPECT_EQ(text(now, "Memo388"), "1");  // [<Page>-1] on the second sheet of the current document
  EXPECT_EQ(text(specification, "Memo388"), "1");
  EXPECT_EQ(text(specification, "Memo16"), "Кол-во груз-х мест");
  EXPECT_EQ(text(now, "Memo16"), "Кол. груз-х мест");
  // Closed only after every use of the current library's output.
  dlclose(current);
}

}  // namespace
}  // namespace korvel::testing
