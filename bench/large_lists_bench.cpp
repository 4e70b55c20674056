// The program's windows on large lists, each figure beside a floor measured in the same run, so
// that a change that slows one shows at once on a shared, noisy machine:
//   chooser: the file chooser shows a directory of 100,000 files; floor: listing and sorting the
//            names bare (readdir, byte order). Also the longest pause of the user interface meanwhile.
//   adding:  OK with all of them selected, until the main window lists them; floor: stat-ing each
//            file and sorting the paths bare.
//   delete, undo: every other entry of 100,000 deleted, and undone, each with its repaint.
//   memory:  what the chooser holds for the directory, and what the entries add to the program,
//            beside the bytes of their texts.
//   hold-ups: the longest stretch without a turn of the event loop while 100,000 entries come in
//            (chooser, list file, paste, drop), are deleted, undone and cleared by New package;
//            beside the goal of 50 ms.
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
#include <QUrl>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brief_run.h"
#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "platform/files.h"
#include "platform/qt/qt_desktop.h"
#include "qt_benchmarks.h"
#include "support/quiet_desktop.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

const std::size_t kFiles = FilesForRun(100'000);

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

// Runs operation from the event loop; the longest hold-up of the loop until done() holds and a
// while after, so that the views' delayed layout and the repaint are counted too.
double HoldUp(const std::function<void()>& operation, const std::function<bool()>& done) {
  bool started = false;
  QTimer::singleShot(0, [&] {
    started = true;
    operation();
  });
  std::optional<Clock::time_point> doneAt;
  const auto start = Clock::now();
  return RunUntil([&] {
    if (MsSince(start) > 60'000) return true;  // stuck: shows as a minute's hold-up
    if (!started || !done()) return false;
    if (!doneAt) doneAt = Clock::now();
    return MsSince(*doneAt) > 30;
  });
}

// Answers the file dialog with a chosen file and offers clipboard URLs; the progress shows as the
// program's own desktop shows it, which lets the event loop run once the dialog is up.
class BenchDesktop : public testing::QuietDesktop {
 public:
  std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return openAnswer; }
  bool ClipboardHasUrls() override { return !urls.empty(); }
  std::vector<std::string> ClipboardUrls() override { return urls; }
  void BeginProgress(const std::string& caption, const std::string& label) override {
    shown.BeginProgress(caption, label);
  }
  bool Progress(std::uint64_t done, std::uint64_t total) override { return shown.Progress(done, total); }
  void EndProgress() override { shown.EndProgress(); }

  std::optional<std::string> openAnswer;
  std::vector<std::string> urls;
  QtDesktop shown;
};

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
  BenchDesktop desktop;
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

// The longest hold-up of the event loop for each way 100,000 entries come and go, through the real window.
void BM_LongestHoldUp(benchmark::State& state) {
  std::vector<std::string> paths;
  for (const std::string& name : ListAndSortBare(BigDirectory().Path())) {
    if (name != "." && name != "..") paths.push_back(BigDirectory().Path() + "/" + name);
  }
  std::vector<std::string> urls;
  for (const std::string& path : paths) {
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString());
  }
  struct Worst {
    const char* name;
    double ms = 0;
  };
  std::array<Worst, 7> worst{{{"add"}, {"delete"}, {"undo"}, {"new_package"}, {"load_list"}, {"paste"}, {"drop"}}};
  for (auto _ : state) {
    Program program;
    PackageList& list = program.windows.Logic().List();
    QWidget& window = program.windows.ListPackage();
    const auto action = [&](const char* name) { return window.findChild<QAction*>(name); };
    const auto holds = [&](std::size_t count) {
      return [&list, &program, count] { return list.Count() == count && !program.windows.GaugeDlg().isVisible(); };
    };
    const auto record = [&](std::size_t which, double ms) { worst[which].ms = std::max(worst[which].ms, ms); };

    program.ShowChooser();
    RunUntil([&] { return program.ChooserShowsAll(); });
    program.FileList().selectAll();
    record(0, HoldUp([&] { program.windows.ChoseFile().findChild<QAbstractButton*>("OkBtn")->click(); },
                     holds(kFiles)));

    for (std::size_t i = 0; i < list.Count(); i += 2) list.SetSelected(i, true);
    program.windows.Logic().UpdateStatus();
    record(1, HoldUp([&] { window.findChild<QAbstractButton*>("DeleteBtn")->click(); }, holds(kFiles / 2)));
    record(2, HoldUp([&] { action("Undo1")->trigger(); }, holds(kFiles)));
    record(3, HoldUp([&] { action("Newpackage1")->trigger(); }, holds(0)));

    const std::string listFile = program.startDir.File("big.lst");
    {
      std::ofstream out(listFile);
      out << "Gandrola-Listfile\r\n";
      for (const std::string& path : paths) out << path << "\r\n";
    }
    program.desktop.openAnswer = listFile;
    record(4, HoldUp([&] { action("LoadList1")->trigger(); }, holds(kFiles)));
    program.desktop.openAnswer.reset();

    list.Clear();
    program.desktop.urls = urls;
    program.windows.Logic().UpdateStatus();
    record(5, HoldUp([&] { action("Paste1")->trigger(); }, holds(kFiles)));
    program.desktop.urls.clear();

    list.Clear();
    // As the window hands a drop on once the file manager is done with it.
    record(6, HoldUp([&] { program.windows.AddDroppedFiles(urls); }, holds(kFiles)));
  }
  for (const Worst& each : worst) state.counters[std::string(each.name) + "_ms"] = each.ms;
  state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_LongestHoldUp)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

int main(int argc, char** argv) {
  gandrola::BigDirectory();  // made before any benchmark times anything
  return gandrola::RunQtBenchmarks(argc, argv);
}
