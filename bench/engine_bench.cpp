// Engine benchmark: the waybill template with the pricing script over an
// in-memory document of the given number of lines. Prints the sheet count,
// the median time in milliseconds of the preparation (both passes), the PDF
// file and the JSON file, and the process's peak resident memory in MB,
// separated by blanks. One size per process, so that the peak belongs to
// that size alone. With --growth, prints how many times preparing LARGE
// lines costs SMALL lines, from preparations of the two taken in turn.
//
//   korvel-bench-engine LINES [RUNS]
//   korvel-bench-engine --growth SMALL LARGE PAIRS
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/measure.h"
#include "engine/output.h"
#include "engine/storage.h"
#include "report/script/waybill_script.h"
#include "report/waybill_template.h"
#include "sample_waybill.h"

namespace {

namespace engine = korvel::engine;
using korvel::report::testing::SampleWaybill;

// A report keeps its text measurements from one preparation to the next:
// each run gets a freshly loaded one, so every run measures from scratch.
engine::Report freshReport(SampleWaybill& sample) {
  engine::Report report = engine::loadReport(korvel::report::waybillTemplateXml());
  sample.bindTo(report);
  korvel::report::testing::setProducerLine(report);
  report.setScript(korvel::report::script::waybillScript());
  return report;
}

int measureOneSize(int lines, int runs) {
  const auto pdf = (std::filesystem::temp_directory_path() / "korvel-bench.pdf").string();
  const auto json = (std::filesystem::temp_directory_path() / "korvel-bench.json").string();
  auto sample = korvel::report::testing::makeSampleWaybill(lines);
  engine::Report report;
  engine::PreparedReport prepared;
  const double prepare = korvel::bench::medianMs(
      runs, [&] { prepared = report.prepare(); },
      [&] {
        prepared = {};
        report = freshReport(*sample);
      });
  const double toPdf = korvel::bench::medianMs(runs, [&] { engine::writePdf(prepared, pdf); });
  const double toJson = korvel::bench::medianMs(runs, [&] { engine::writeJson(prepared, json); });
  std::filesystem::remove(pdf);
  std::filesystem::remove(json);
  using korvel::bench::oneDecimal;
  std::printf("%zu %s %s %s %ld\n", prepared.pages.size(), oneDecimal(prepare).c_str(),
              oneDecimal(toPdf).c_str(), oneDecimal(toJson).c_str(), korvel::bench::peakResidentMb());
  return 0;
}

int measureGrowth(int smallLines, int largeLines, int pairs) {
  auto small = korvel::report::testing::makeSampleWaybill(smallLines);
  auto large = korvel::report::testing::makeSampleWaybill(largeLines);
  engine::Report smallReport, largeReport;
  engine::PreparedReport prepared;
  const double ratio = korvel::bench::medianRatio(
      pairs, [&] { prepared = smallReport.prepare(); }, [&] { prepared = largeReport.prepare(); },
      [&] {
        prepared = {};
        smallReport = freshReport(*small);
        largeReport = freshReport(*large);
      });
  std::printf("%s\n", korvel::bench::oneDecimal(ratio).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using korvel::bench::countArgument;
  const bool growth = argc > 1 && std::strcmp(argv[1], "--growth") == 0;
  const bool valid =
      growth ? argc == 5 && countArgument(argv[2]) && countArgument(argv[3]) && countArgument(argv[4])
             : (argc == 2 || argc == 3) && countArgument(argv[1]) && (argc == 2 || countArgument(argv[2]));
  if (!valid) {
    std::fprintf(stderr,
                 "usage: korvel-bench-engine LINES [RUNS]\n"
                 "       korvel-bench-engine --growth SMALL LARGE PAIRS\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  if (growth) return measureGrowth(countArgument(argv[2]), countArgument(argv[3]), countArgument(argv[4]));
  return measureOneSize(countArgument(argv[1]), argc == 3 ? countArgument(argv[2]) : 5);
}
