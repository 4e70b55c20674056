#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/list_package_logic.h"
#include "app/window_host.h"
#include "chooser/add_files.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace gandrola {
namespace {

class QuietDesktop : public Desktop {
 public:
  void ShowMessage(MessageKind, const std::string&) override {}
  bool Confirm(const std::string&) override { return true; }
  void ShowErrorBox(const std::string&) override {}
  std::optional<std::string> InputPrompt(const std::string&, const std::string&, const std::string&,
                                         std::size_t) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  bool ClipboardHasText() override { return false; }
  std::string ClipboardText() override { return {}; }
  void SetClipboardText(const std::string&) override {}
  void SetCursor(Cursor) override {}
  bool StartProgram(const LaunchRequest&) override { return true; }
  bool OpenDocument(const std::string&) override { return true; }
};

class QuietWindows : public WindowHost {
 public:
  void ShowChooserModal() override {}
  void ShowOptionsModal() override {}
  void ShowAboutModal() override {}
  void FocusList() override {}
  void CloseMainWindow() override {}
};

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
  QuietWindows host;
  CountingChooserWindows windows;
  std::unique_ptr<ListPackageLogic> logic;
  for (auto _ : state) {
    state.PauseTiming();
    logic = std::make_unique<ListPackageLogic>(fs, desktop, host);  // the last list goes outside the timing
    logic->State().ShowIndicator = indicator;
    ChooserLogic chooser(*logic, windows);
    ChooserFiles taken = files;
    windows.repaints = 0;
    state.ResumeTiming();

    chooser.OkBtnClick(std::move(taken));
    if (indicator) {
      chooser.GaugeFormActivate();
      chooser.Timer1Timer();
    }
    benchmark::DoNotOptimize(logic->List().Count());
  }
  state.counters["repaints"] = static_cast<double>(windows.repaints);
}
BENCHMARK(BM_AddSelectedFiles)->Args({100'000, 0})->Args({100'000, 1})->Unit(benchmark::kMillisecond);

// The same OK once more, as after reopening the chooser: every file is already in the list.
void BM_AddSelectedFilesAgain(benchmark::State& state) {
  const ChooserFiles files = AllSelected(static_cast<std::size_t>(state.range(0)));
  PosixFileSystem fs;
  QuietDesktop desktop;
  QuietWindows host;
  ListPackageLogic logic(fs, desktop, host);
  CountingChooserWindows windows;
  ChooserLogic chooser(logic, windows);
  chooser.OkBtnClick(files);
  for (auto _ : state) {
    state.PauseTiming();
    ChooserFiles taken = files;
    state.ResumeTiming();
    chooser.OkBtnClick(std::move(taken));
  }
  if (logic.List().Count() != files.names.size()) state.SkipWithError("a file was added twice");
}
BENCHMARK(BM_AddSelectedFilesAgain)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
