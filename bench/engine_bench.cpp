// Engine benchmark: the waybill template with the pricing script over an
// in-memory document of the given number of lines. Prints one JSON object:
// the median time of the preparation (both passes), the PDF output and the
// JSON dump, and the process's peak resident memory. One size per process,
// so that the peak belongs to that size alone.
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

  engine::Report report = engine::loadReport(korvel::report::waybillTemplateXml());
  auto sample = korvel::report::testing::makeSampleWaybill(lines);
  sample->bindTo(report);
  korvel::report::testing::setProducerLine(report);
  report.setScript(korvel::report::script::waybillScript());

  engine::PreparedReport prepared;
  const double prepare = korvel::bench::medianMs(runs, [&] { prepared = report.prepare(); });
  const double toPdf = korvel::bench::medianMs(runs, [&] { engine::writePdf(prepared, pdf); });
  const double toJson = korvel::bench::medianMs(runs, [&] { (void)engine::dumpJson(prepared); });
  std::filesystem::remove(pdf);
  std::printf(
      "{\"lines\":%d,\"sheets\":%zu,\"prepare_ms\":%.1f,\"pdf_ms\":%.1f,\"json_ms\":%.1f,\"peak_mb\":%ld}\n",
      lines, prepared.pages.size(), prepare, toPdf, toJson, korvel::bench::peakResidentMb());
  return 0;
}
