#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <string>
#include <vector>

#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "platform/files.h"
#include "platform/qt/qt_desktop.h"
#include "qt_benchmarks.h"

namespace gandrola {
namespace {

std::vector<std::string> Paths(std::size_t count) {
  std::vector<std::string> paths;
  paths.reserve(count);
  for (std::size_t i = 0; i < count; ++i) paths.push_back("/home/ann/modules/song" + std::to_string(i * 7919 % count) + ".mod");
  return paths;
}

// The main window with 100,000 entries: a batch added, every other entry deleted, then undone,
// each followed by the view's repaint.
void BM_MainWindowAddDeleteUndo(benchmark::State& state) {
  PosixFileSystem fs;
  QtDesktop desktop;
  ProgramWindows windows(fs, desktop);
  ListPackageLogic& logic = windows.Logic();
  const auto paths = Paths(100'000);
  for (auto _ : state) {
    logic.List().Add(paths);
    QApplication::processEvents();
    for (std::size_t i = 0; i < logic.List().Count(); i += 2) logic.List().SetSelected(i, true);
    logic.DeleteBtnClick();
    QApplication::processEvents();
    logic.Undo1Click();
    QApplication::processEvents();
    state.PauseTiming();
    logic.List().Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainWindowAddDeleteUndo)->Unit(benchmark::kMillisecond);

// An entry added while every other one of 100,000 is selected: the view must take the
// scattered selection back after the change.
void BM_MainWindowAddKeepsScatteredSelection(benchmark::State& state) {
  PosixFileSystem fs;
  QtDesktop desktop;
  ProgramWindows windows(fs, desktop);
  ListPackageLogic& logic = windows.Logic();
  logic.List().Add(Paths(100'000));
  for (std::size_t i = 0; i < logic.List().Count(); i += 2) logic.List().SetSelected(i, true);
  for (auto _ : state) {
    logic.List().Add("/home/ann/modules/another.mod");
    QApplication::processEvents();
  }
}
BENCHMARK(BM_MainWindowAddKeepsScatteredSelection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

int main(int argc, char** argv) {
  return gandrola::RunQtBenchmarks(argc, argv);
}
