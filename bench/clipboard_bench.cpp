#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/list_package_logic.h"
#include "packlist/clipboard.h"
#include "packlist/package_list.h"
#include "platform/files.h"
#include "support/fake_windows.h"
#include "support/quiet_desktop.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::QuietDesktop;

// A directory of files whose paths, each followed by ";", fill the clipboard text to its last byte.
class FullClipboard {
 public:
  FullClipboard() {
    std::size_t used = 0;
    for (std::size_t i = 0;; ++i) {
      std::string name = "song" + std::to_string(i) + ".mod";
      if (used + directory_.File(name).size() + 1 > kClipboardTextBytes) break;
      used += directory_.File(name).size() + 1;
      names_.push_back(std::move(name));
    }
    // The last file's name takes up what is left, so that not one byte stays free.
    names_.back().insert(names_.back().size() - 4, kClipboardTextBytes - used, 'x');
    for (const std::string& name : names_) {
      directory_.Write(name, "x");
      paths.push_back(directory_.File(name));
      text += paths.back() + ";";
    }
  }

  std::vector<std::string> paths;
  std::string text;

 private:
  testing::TempDir directory_;
  std::vector<std::string> names_;
};

// Paste of the full clipboard into an empty list: the walk, an existence test per piece, the
// membership tests and the one batch into the list.
void BM_PasteFullClipboard(benchmark::State& state) {
  const FullClipboard clipboard;
  PosixFileSystem fs;
  QuietDesktop desktop;
  desktop.clipboard = clipboard.text;
  std::unique_ptr<PackageList> list;
  for (auto _ : state) {
    state.PauseTiming();
    list = std::make_unique<PackageList>();  // the last list goes outside the timing
    state.ResumeTiming();
    PasteFromClipboard(*list, fs, desktop);
  }
  if (list->Count() != clipboard.paths.size()) state.SkipWithError("not every file was pasted");
  state.counters["bytes"] = static_cast<double>(clipboard.text.size());
  state.counters["pieces"] = static_cast<double>(clipboard.paths.size());
}
BENCHMARK(BM_PasteFullClipboard)->Unit(benchmark::kMicrosecond);

// The bare cost of the same existence tests, the floor under the paste above.
void BM_ExistenceTestsOfFullClipboard(benchmark::State& state) {
  const FullClipboard clipboard;
  PosixFileSystem fs;
  for (auto _ : state) {
    for (const std::string& path : clipboard.paths) benchmark::DoNotOptimize(fs.IsOrdinaryFile(path));
  }
  state.counters["pieces"] = static_cast<double>(clipboard.paths.size());
}
BENCHMARK(BM_ExistenceTestsOfFullClipboard)->Unit(benchmark::kMicrosecond);

// Copy from a list of 100,000 entries with every n-th one selected: all of them (far more than the
// clipboard holds, so refused with a message), or every 250th (400 entries, about 20 KB of text).
void BM_Copy1Click(benchmark::State& state) {
  const auto every = static_cast<std::size_t>(state.range(0));
  PosixFileSystem fs;
  QuietDesktop desktop;
  testing::FakeWindows windows;
  ListPackageLogic logic(fs, desktop, windows);
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < 100'000; ++i) {
    entries.push_back("/home/ann/music/modules/" + std::to_string(i % 97) + "/song" + std::to_string(i) + ".mod");
  }
  logic.List().Add(entries);
  for (std::size_t i = 0; i < logic.List().Count(); i += every) logic.List().SetSelected(i, true);
  for (auto _ : state) logic.Copy1Click();
  state.counters["selected"] = static_cast<double>(logic.List().SelectedCount());
  state.counters["copied bytes"] = static_cast<double>(desktop.clipboard.size());
}
BENCHMARK(BM_Copy1Click)->Arg(1)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
