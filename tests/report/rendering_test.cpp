// What the waybill's PDF looks like, pixel for pixel: the sheets rendered
// at 100 dpi by poppler's pdftoppm and compared with checksums of the
// rendering that was checked by eye. Changes to how sheets are painted
// (caches, glyph runs) must leave every printed glyph where it was.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "engine/output.h"
#include "engine/storage.h"
#include "report/waybill_template.h"
#include "sample_waybill.h"

namespace korvel::report {
namespace {

class WaybillRendering : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "rendering_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) static QGuiApplication application(argc, argv);
  }

  // The printed numbers, and so the pixels, do not depend on the machine's locale.
  void SetUp() override { setDecimalSeparator('.'); }
  void TearDown() override { useLocaleDecimalSeparator(); }
};

// SHA-256 of the 100-dpi PPM of every sheet, rendered by pdftoppm.
std::vector<std::string> sheetChecksums(const std::string& pdf, const QString& folder) {
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  // poppler-utils is installed by scripts/setup: its absence is a fault of the machine, not a pass.
  EXPECT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is missing";
  if (pdftoppm.isEmpty()) return {};
  QProcess render;
  render.start(pdftoppm, {"-r", "100", QString::fromStdString(pdf), folder + "/sheet"});
  EXPECT_TRUE(render.waitForFinished(60000) && render.exitCode() == 0)
      << render.readAllStandardError().data();
  std::vector<std::string> checksums;
  for (int sheet = 1;; ++sheet) {
    QFile image(folder + QString("/sheet-%1.ppm").arg(sheet));
    if (!image.open(QIODevice::ReadOnly)) break;
    checksums.push_back(
        QCryptographicHash::hash(image.readAll(), QCryptographicHash::Sha256).toHex().toStdString());
  }
  return checksums;
}

engine::PreparedReport prepareSample() {
  engine::Report report = engine::loadReport(waybillTemplateXml());
  auto sample = testing::makeSampleWaybill(30);
  sample->bindTo(report);
  report.setScript(testing::silentScript());
  testing::setProducerLine(report);
  report.setClock([] { return DateTime{2024, 3, 14, 9, 41, 7}; });
  return report.prepare();
}

// The library's own PDF file.
TEST_F(WaybillRendering, PdfFileRendersToTheCheckedPixels) {
  const engine::PreparedReport prepared = prepareSample();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pdf = folder.filePath("waybill.pdf").toStdString();
  engine::writePdf(prepared, pdf);
  const std::vector<std::string> expected = {
      "941f15eb0afcb58b41f02a78a2655457660114048e35004d8e6ee98bf597c39e",
      "95bc0999f7431a03ad30e45937adc3d19fd2800cbf0d549c9243e747335ec1b9",
      "3a5df4bee8ae3b4b46db35195e87e44a64c468b97914c015b2bcd4aeee79014e",
      "0104bc31bfa081aaea87c3e4ba2fa93d76c6de158501730e159409f9e9e2a566",
  };
  EXPECT_EQ(sheetChecksums(pdf, folder.path()), expected);
}

// Sheets painted into a host's PDF writer, at the writer's own resolution.
TEST_F(WaybillRendering, SheetsPaintedForAHostRenderToTheCheckedPixels) {
  const engine::PreparedReport prepared = prepareSample();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath("host.pdf");
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    engine::paintPages(writer, painter, prepared, false);
  }
  const std::vector<std::string> expected = {
      "88492a4fd144e7423cfe79964bc53d14d39333ba58dec194a148e5d087fbd3e2",
      "1480a3da1bb7f2c6027e7eeb34c3d575dadc8f003e07448b2af3f66199592aa1",
      "5ffe7fdc6deccf45f8760502046be05b985154c5e521b3564f1bda51f6432fdc",
      "a96c83bddda9fb215b708241789f99b0f1947fb158779907534c75ff3103ede9",
  };
  EXPECT_EQ(sheetChecksums(pdf.toStdString(), folder.path()), expected);
}

}  // namespace
}  // namespace korvel::report
