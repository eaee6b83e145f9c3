// The JSON dump is read back by programs: it must come out the same in the
// users' locale, whose decimal separator is a comma.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>

#include "engine/output.h"

namespace korvel::engine {
namespace {

// The test fails with a hint when this locale is not installed rather than passing silently.
constexpr const char* kCommaLocale = "ru_RU.UTF-8";

// Puts the process (C library and C++ streams) into a locale for one test.
class ProcessLocale {
 public:
  // Saves the C locale's name and the global C++ locale, then switches both. ok_ is false when
  // either switch fails, and the destructor restores both whatever ok_ is. The name is copied into
  // a string because setlocale's returned pointer may be overwritten by later calls.
  explicit ProcessLocale(const char* name) : previousGlobal_(std::locale()) {
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previousC_ = current;
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
    try {
      if (ok_) std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
      ok_ = false;
    }
  }
  ~ProcessLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    std::locale::global(previousGlobal_);
  }
  // Copying is deleted so the locales are restored exactly once, by the one owner.
  ProcessLocale(const ProcessLocale&) = delete;
  ProcessLocale& operator=(const ProcessLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string previousC_ = "C";
  std::locale previousGlobal_;
  bool ok_ = false;
};

// Every value has a fractional part that would print with a comma in a comma locale: 1.5, 12.5,
// 3.456 and 0.1.
PreparedReport reportWithFractions() {
  PreparedReport report;
  report.variables.push_back({"rate", "", Value::floating(1.5)});
  PreparedPage page;
  PreparedItem item;
  item.kind = ItemKind::Line;
  item.leftMm = 12.5;
  item.topMm = 3.456;
  item.widthMm = 100;
  item.heightMm = 0;
  item.lineWidthPx = 0.1;
  page.items.push_back(item);
  report.pages.push_back(page);
  return report;
}

TEST(JsonLocale, DumpIsJsonWithPointDecimalsInACommaLocale) {
  ProcessLocale locale(kCommaLocale);
  ASSERT_TRUE(locale.ok()) << "the locale " << kCommaLocale
                           << " is not installed; generate it (locale-gen) to run this test";
  char probe[16];
  // The probe proves printf really writes 1,5 here, so a dump that parses cannot be explained by
  // the locale switch having had no effect.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5") << "the locale should write a decimal comma";

  const std::string json = dumpJson(reportWithFractions());
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " in " << json;
  const QJsonObject root = document.object();
  EXPECT_EQ(root["variables"][0]["value"].toDouble(), 1.5);
  const QJsonObject page = root["pages"][0].toObject();
  // A PreparedPage left at its defaults is dumped as 210 × 297.
  EXPECT_EQ(page["width_mm"].toDouble(), 210);
  EXPECT_EQ(page["height_mm"].toDouble(), 297);
  const QJsonObject line = page["items"][0].toObject();
  EXPECT_EQ(line["left_mm"].toDouble(), 12.5);
  // 3.456 comes out as 3.46, so the dump rounds this field to two decimals.
  EXPECT_EQ(line["top_mm"].toDouble(), 3.46);
  EXPECT_EQ(line["width_mm"].toDouble(), 100);
  EXPECT_EQ(line["line_width_px"].toDouble(), 0.1);
}

}  // namespace
}  // namespace korvel::engine
