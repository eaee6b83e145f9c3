// The designer's page shows what prints: a band painted by the designer
// and the same band on the engine's PNG output match pixel for pixel (to
// a sliver of edge smoothing).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <filesystem>

#include "engine/output.h"
#include "engine/storage.h"
#include "tests/ui/sample_report.h"
#include "ui/current_application.h"
#include "ui/designer/designer_window.h"
#include "ui/designer/page_scene.h"
#include "ui/designer/scene_units.h"

namespace korvel::designer::testing {
namespace {

// Framed texts only (a frameless box shows a dotted outline in the designer),
// literal texts (no expressions to evaluate), a band that does not grow.
constexpr const char* kTemplate = R"(<report name="r"><page name="P">
<band name="Title" kind="reportTitle" height="40">
  <text name="Wrapped" left="2" top="2" width="40" height="20" font="Arial" size="8" frame="box">
    <l>Грузоотправитель и грузополучатель, пункт погрузки и пункт разгрузки</l>
  </text>
  <text name="Centred" left="50" top="2" width="60" height="8" font="Times New Roman" size="10" bold="true" frame="box" frameWidth="2" halign="center" valign="center">
    <l>ТОВАРНО-ТРАНСПОРТНАЯ НАКЛАДНАЯ</l>
  </text>
  <text name="Right" left="120" top="2" width="60" height="12" font="Arial" size="7" frame="LB" halign="right" valign="bottom">
    <l>Сумма НДС: 1 234,56</l>
    <l>вторая строка</l>
  </text>
  <line name="Across" left="2" top="30" width="180" height="0"/>
  <line name="Down" left="186" top="2" width="0" height="35" direction="vertical" lineWidth="2"/>
</band>
</page></report>)";

TEST(DesignerPrintedLook, ABandOnTheDesignersPageIsTheBandThatPrints) {
  ui::testing::ensureQtApplication();
  ui::testing::RecordingApplication application;
  ui::setCurrentApplication(&application);
  engine::Report report = engine::loadReport(kTemplate);

  // The engine: the prepared sheet as a PNG at 96 dpi, one pixel per scene unit.
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("korvel_printed_look_" + std::to_string(::getpid()) + ".png");
  engine::writePng(report.prepare(), 0, png.string(), 96);
  const QImage sheet(QString::fromStdString(png.string()));
  std::filesystem::remove(png);
  ASSERT_FALSE(sheet.isNull());
  const engine::Page& page = report.pages[0];
  const QRect bandArea(qRound(sceneFromMm(page.marginLeft)), qRound(sceneFromMm(page.marginTop)),
                       qRound(sceneFromMm(190)), qRound(sceneFromMm(40)));
  const QImage printed = sheet.copy(bandArea).convertToFormat(QImage::Format_RGB32);

  // The designer: every object item of the band, painted where it sits.
  DesignerWindow window(report, nullptr);
  QImage shown(printed.size(), QImage::Format_RGB32);
  shown.fill(Qt::white);
  {
    QPainter painter(&shown);
    // The band's corner where it falls on the sheet's pixels, fraction and all.
    painter.translate(sceneFromMm(page.marginLeft) - bandArea.left(),
                      sceneFromMm(page.marginTop) - bandArea.top());
    QStyleOptionGraphicsItem option;
    for (QGraphicsItem* child : window.pageScene(0)->bandItem(0)->childItems()) {
      painter.save();
      painter.translate(child->pos());
      child->paint(&painter, &option, nullptr);
      painter.restore();
    }
  }

  int ink = 0, differing = 0;
  for (int y = 0; y < printed.height(); ++y)
    for (int x = 0; x < printed.width(); ++x) {
      const QColor a = printed.pixelColor(x, y), b = shown.pixelColor(x, y);
      if (qGray(a.rgb()) < 128) ++ink;
      if (std::abs(qGray(a.rgb()) - qGray(b.rgb())) > 64) ++differing;
    }
  EXPECT_GT(ink, 500) << "the band printed something";
  EXPECT_LE(differing, ink / 100) << differing << " of " << ink << " inked pixels differ";
  if (differing > ink / 100) {
    printed.save("/tmp/korvel-printed-band.png");
    shown.save("/tmp/korvel-designer-band.png");
  }
  ui::setCurrentApplication(nullptr);
}

}  // namespace
}  // namespace korvel::designer::testing
