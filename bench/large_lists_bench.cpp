// The program's windows on large lists, each figure beside a floor measured in the same run, so
// that a change that slows one shows at once on a shared, noisy machine:
//   chooser: the file chooser shows a directory of 100,000 files; floor: listing and sorting the
//            names bare (readdir, byte order). Also the longest pause of the user interface meanwhile.
//   adding:  OK with all of them selected, until the main window lists them; floor: stat-ing each
//            file and sorting the paths bare.
//   delete, undo: every other entry of 100,000 deleted, and undone, each with its repaint.
//   memory:  what the chooser holds for the directory, and what the entries add to the program,
//            beside the bytes of their texts.
// Run under an accessibility bus with a client listening (QT_QPA_PLATFORM=xcb,
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) and without, the adding's ratio shows what assistive
// technology costs.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "platform/files.h"
#include "qt_benchmarks.h"
#include "support/quiet_desktop.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

constexpr std::size_t kFiles = 100'000;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A directory of 100,000 module files, made once for the whole run.
const testing::TempDir& BigDirectory() {
  static const auto* directory = [] {
    auto* made = new testing::TempDir;
    for (std::size_t i = 0; i < kFiles; ++i) {
      const std::string name = made->File("Song" + std::to_string(i * 7919 % kFiles) + " - Track.mod");
      std::ofstream{name};
    }
    return made;
  }();
  return *directory;
}

std::vector<std::string> ListAndSortBare(const std::string& directory) {
  std::vector<std::string> names;
  DIR* handle = opendir(directory.c_str());
  while (const dirent* entry = readdir(handle)) names.emplace_back(entry->d_name);
  closedir(handle);
  std::sort(names.begin(), names.end());
  return names;
}

void StatAndSortBare(const std::string& directory, const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) {
    struct stat info {};
    std::string path = directory + "/" + name;
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) paths.push_back(std::move(path));
  }
  std::sort(paths.begin(), paths.end());
  benchmark::DoNotOptimize(paths.data());
}

// Runs the event loop until done() holds; the longest stretch in which the user interface did not
// get to run a 1 ms timer, in ms.
double RunUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer probe;
  probe.setInterval(1);
  auto last = Clock::now();
  double longest = 0;
  QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
    const auto now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    if (done()) loop.quit();
  });
  probe.start();
  loop.exec();
  return std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - last).count());
}

// Lets a view lay out its rows again and paints it, as the user then sees it.
void ShowNow(QListView& view) {
  QApplication::processEvents();
  view.viewport()->repaint();
}

// The program's windows in a start directory of their own, the chooser on the big directory.
struct Program {
  Program() : inStartDir(startDir.Path()), windows(fs, desktop) {
    RunUntil([this] { return windows.ListPackage().isVisible(); });
    fs.ChangeDirectory(BigDirectory().Path());
    windows.ChoseFile();
  }
  QListView& FileList() { return *windows.ChoseFile().findChild<QListView*>("FileListBox1"); }
  QListView& PackageList() { return *windows.ListPackage().findChild<QListView*>("ListBox1"); }
  // Shows the chooser, without waiting for it, as the Add button does.
  void ShowChooser() { windows.ChoseFile().open(); }
  bool ChooserShowsAll() { return FileList().model()->rowCount() == static_cast<int>(kFiles); }
  void PressOkOnAll() {
    FileList().selectAll();
    windows.ChoseFile().findChild<QAbstractButton*>("OkBtn")->click();
  }
  bool ListHoldsAll() {
    return windows.Logic().List().Count() == kFiles && !windows.GaugeDlg().isVisible() &&
           PackageList().model()->rowCount() == static_cast<int>(kFiles);
  }

  testing::TempDir startDir;
  testing::CurrentDirectoryScope inStartDir;
  PosixFileSystem fs;
  testing::QuietDesktop desktop;
  ProgramWindows windows;
};

// Sums of a figure and its floor over the iterations, reported as the figure's ratio to the floor.
struct Beside {
  double figure = 0;
  double floor = 0;

  void Report(benchmark::State& state, const char* name) const {
    const auto runs = static_cast<double>(state.iterations());
    state.counters[std::string(name) + "_ms"] = figure / runs;
    state.counters["floor_ms"] = floor / runs;
    state.counters["ratio"] = floor > 0 ? figure / floor : 0;
  }
};

// First, while the heap is fresh: what the chooser holds for the directory, and what 100,000 entries add.
void BM_Memory(benchmark::State& state) {
  for (auto _ : state) {
    Program program;
    RunUntil([] { return true; });
    const double started = ResidentMiB();
    program.ShowChooser();
    RunUntil([&] { return program.ChooserShowsAll(); });
    const double chooser = ResidentMiB();
    program.FileList().selectAll();
    const double selected = ResidentMiB();
    program.PressOkOnAll();
    RunUntil([&] { return program.ListHoldsAll(); });
    const double list = ResidentMiB() - selected;
    // Beside the floor: the bytes of the texts the list holds.
    std::size_t texts = 0;
    for (std::size_t i = 0; i < program.windows.Logic().List().Count(); ++i) {
      texts += program.windows.Logic().List().Text(i).size();
    }
    const double textsMiB = static_cast<double>(texts) / (1024.0 * 1024.0);
    state.counters["chooser_MiB"] = chooser - started;
    state.counters["list_MiB"] = list;
    state.counters["texts_MiB"] = textsMiB;
    state.counters["ratio"] = list / textsMiB;
  }
}
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ChooserShowsDirectory(benchmark::State& state) {
  Beside shown;
  double pause = 0;
  for (auto _ : state) {
    auto program = std::make_unique<Program>();
    auto start = Clock::now();
    benchmark::DoNotOptimize(ListAndSortBare(BigDirectory().Path()).data());
    shown.floor += MsSince(start);

    start = Clock::now();
    program->ShowChooser();
    pause = std::max(pause, RunUntil([&] { return program->ChooserShowsAll(); }));
    const double ms = MsSince(start);
    shown.figure += ms;
    state.SetIterationTime(ms / 1000);
  }
  shown.Report(state, "shown");
  state.counters["longest_pause_ms"] = pause;
}
BENCHMARK(BM_ChooserShowsDirectory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_AddChosenFiles(benchmark::State& state) {
  Beside added;
  double pause = 0;
  for (auto _ : state) {
    auto program = std::make_unique<Program>();
    program->ShowChooser();
    RunUntil([&] { return program->ChooserShowsAll(); });
    auto start = Clock::now();
    StatAndSortBare(BigDirectory().Path(), ListAndSortBare(BigDirectory().Path()));
    added.floor += MsSince(start);

    start = Clock::now();
    program->PressOkOnAll();
    pause = std::max(pause, RunUntil([&] { return program->ListHoldsAll(); }));
    const double ms = MsSince(start);
    added.figure += ms;
    state.SetIterationTime(ms / 1000);
  }
  added.Report(state, "added");
  state.counters["longest_pause_ms"] = pause;
}
BENCHMARK(BM_AddChosenFiles)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The main window with 100,000 entries, every other one selected: Delete, then Undo, each until repainted.
void BM_DeleteAndUndoHalf(benchmark::State& state) {
  Program program;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < kFiles; ++i)
    paths.push_back("/home/ann/modules/song" + std::to_string(i * 7919 % kFiles) + ".mod");
  auto* deleteButton = program.windows.ListPackage().findChild<QAbstractButton*>("DeleteBtn");
  auto* undo = program.windows.ListPackage().findChild<QAction*>("Undo1");
  double deleteMs = 0;
  double undoMs = 0;
  for (auto _ : state) {
    PackageList& list = program.windows.Logic().List();
    list.Clear();
    list.Add(paths);
    for (std::size_t i = 0; i < list.Count(); i += 2) list.SetSelected(i, true);
    program.windows.Logic().UpdateStatus();
    RunUntil([] { return true; });

    auto start = Clock::now();
    deleteButton->click();
    ShowNow(program.PackageList());
    const double deleted = MsSince(start);
    start = Clock::now();
    undo->trigger();
    ShowNow(program.PackageList());
    const double undone = MsSince(start);
    deleteMs += deleted;
    undoMs += undone;
    state.SetIterationTime((deleted + undone) / 1000);
  }
  state.counters["delete_ms"] = deleteMs / static_cast<double>(state.iterations());
  state.counters["undo_ms"] = undoMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DeleteAndUndoHalf)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

int main(int argc, char** argv) {
  gandrola::BigDirectory();  // made before any benchmark times anything
  return gandrola::RunQtBenchmarks(argc, argv);
}
