// Engine benchmark: the waybill template with the pricing script over an
// in-memory document of the given number of lines. Prints the sheet count,
// the median time in milliseconds of the preparation (both passes), the PDF
// file and the JSON file, and the process's peak resident memory in MB,
// separated by blanks. One size per process, so that the peak belongs to
// that size alone.
//
//   korvel-bench-engine LINES [RUNS]
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/measure.h"
#include "engine/output.h"
#include "engine/storage.h"
#include "report/script/waybill_script.h"
#include "report/waybill_template.h"
#include "sample_waybill.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: korvel-bench-engine LINES [RUNS]\n");
    return 2;
  }
  const int lines = std::stoi(argv[1]);
  const int runs = argc > 2 ? std::stoi(argv[2]) : 5;
  QGuiApplication application(argc, argv);
  namespace engine = korvel::engine;
  const auto pdf = (std::filesystem::temp_directory_path() / "korvel-bench.pdf").string();
  const auto json = (std::filesystem::temp_directory_path() / "korvel-bench.json").string();

  auto sample = korvel::report::testing::makeSampleWaybill(lines);
  // A report keeps its text measurements from one preparation to the next:
  // each run gets a freshly loaded one, so every run measures from scratch.
  const auto freshReport = [&] {
    engine::Report report = engine::loadReport(korvel::report::waybillTemplateXml());
    sample->bindTo(report);
    korvel::report::testing::setProducerLine(report);
    report.setScript(korvel::report::script::waybillScript());
    return report;
  };

  engine::Report report;
  engine::PreparedReport prepared;
  const double prepare = korvel::bench::medianMs(
      runs, [&] { prepared = report.prepare(); },
      [&] {
        prepared = {};
        report = freshReport();
      });
  const double toPdf = korvel::bench::medianMs(runs, [&] { engine::writePdf(prepared, pdf); });
  const double toJson = korvel::bench::medianMs(runs, [&] { engine::writeJson(prepared, json); });
  std::filesystem::remove(pdf);
  std::filesystem::remove(json);
  std::printf("%zu %.1f %.1f %.1f %ld\n", prepared.pages.size(), prepare, toPdf, toJson,
              korvel::bench::peakResidentMb());
  return 0;
}
