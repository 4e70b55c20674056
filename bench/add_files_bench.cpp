#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "chooser/chooser_logic.h"
#include "packlist/package_list.h"
#include "platform/files.h"
#include "state/pack_state.h"
#include "support/quiet_desktop.h"

namespace gandrola {
namespace {

using testing::QuietDesktop;

// Counts the gauge's repaints; the timer is played by hand below.
class CountingChooserWindows : public ChooserWindows {
 public:
  void ShowGauge() override {}
  void CloseChooser(bool) override {}
  void CloseGauge() override {}
  void SetTimerEnabled(bool) override {}
  void ShowProgress(int) override { ++repaints; }
  void BringMainWindowToFront() override {}
  std::size_t repaints = 0;
};

ChooserFiles AllSelected(std::size_t count) {
  ChooserFiles files{"/home/Ann/Music/Modules/../Modules", {}, std::vector<bool>(count, true)};
  files.names.reserve(count);
  for (std::size_t i = 0; i < count; ++i) files.names.push_back("Song" + std::to_string(i) + ".MOD");
  return files;
}

// OK on a directory of n files, all selected, into an empty list: directly, or through the progress dialog.
void BM_AddSelectedFiles(benchmark::State& state) {
  const ChooserFiles files = AllSelected(static_cast<std::size_t>(state.range(0)));
  const bool indicator = state.range(1) != 0;
  PosixFileSystem fs;
  QuietDesktop desktop;
  CountingChooserWindows windows;
  PackState packState;
  packState.ShowIndicator = indicator;
  std::unique_ptr<PackageList> list;
  for (auto _ : state) {
    state.PauseTiming();
    list = std::make_unique<PackageList>();  // the last list goes outside the timing
    ChooserLogic chooser(packState, *list, fs, desktop, windows, [] {});
    ChooserFiles taken = files;
    windows.repaints = 0;
    state.ResumeTiming();

    chooser.OkBtnClick(std::move(taken));
    if (indicator) {
      chooser.GaugeFormActivate();
      chooser.Timer1Timer();
    }
    benchmark::DoNotOptimize(list->Count());
  }
  state.counters["repaints"] = static_cast<double>(windows.repaints);
}
BENCHMARK(BM_AddSelectedFiles)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

// The same OK once more, as after reopening the chooser: every file is already in the list.
void BM_AddSelectedFilesAgain(benchmark::State& state) {
  const ChooserFiles files = AllSelected(static_cast<std::size_t>(state.range(0)));
  PosixFileSystem fs;
  QuietDesktop desktop;
  PackState packState;
  PackageList list;
  CountingChooserWindows windows;
  ChooserLogic chooser(packState, list, fs, desktop, windows, [] {});
  chooser.OkBtnClick(files);
  for (auto _ : state) {
    state.PauseTiming();
    ChooserFiles taken = files;
    state.ResumeTiming();
    chooser.OkBtnClick(std::move(taken));
  }
  if (list.Count() != files.names.size()) state.SkipWithError("a file was added twice");
}
BENCHMARK(BM_AddSelectedFilesAgain)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
