// The archiver's window counts report lines as the output comes: 20 MB of ARJ's output through the
// screen alone (the floor) and through the screen and the counter, in chunks as the terminal gives them.

#include <benchmark/benchmark.h>

#include <string>

#include "packing/output_screen.h"
#include "packing/pack_progress.h"

namespace gandrola {
namespace {

constexpr std::size_t kOutputBytes = 20 << 20;
constexpr std::size_t kChunkBytes = 16 * 1024;

// ARJ's report of one file: the name, then its percentages written over with backspaces.
const std::string& ArjOutput() {
  static const std::string output = [] {
    std::string line = "Adding    /home/ann/music/some song.mod          ";
    for (int percent = 0; percent <= 100; percent += 10) line += "  " + std::to_string(percent) + "%\b\b\b\b\b";
    line += "100.0%    \r\n";
    std::string bytes;
    while (bytes.size() < kOutputBytes) bytes += line;
    return bytes;
  }();
  return output;
}

void Feed(benchmark::State& state, bool counting) {
  const std::string& output = ArjOutput();
  const ArchiverReports* reports = ReportsOf("/usr/bin/arj");
  for (auto _ : state) {
    OutputScreen screen(kScrollBackLines, kScreenColumns);
    ReportCounter counter(reports);
    for (std::size_t pos = 0; pos < output.size(); pos += kChunkBytes) {
      const std::string_view chunk = std::string_view(output).substr(pos, kChunkBytes);
      screen.Feed(chunk);
      if (counting) counter.Feed(chunk);
    }
    benchmark::DoNotOptimize(counter.Files());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output.size()));
}

void BM_ScreenAloneFloor(benchmark::State& state) { Feed(state, false); }
void BM_ScreenAndReportCounter(benchmark::State& state) { Feed(state, true); }
BENCHMARK(BM_ScreenAloneFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenAndReportCounter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
