#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "packing/output_screen.h"
#include "packing/qt/t_output_window.h"
#include "platform/qt/qt_desktop.h"
#include "qt_benchmarks.h"

namespace gandrola {
namespace {

// A script in a fresh temporary directory, removed when it goes.
class ScriptFile {
 public:
  explicit ScriptFile(const std::string& body) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gandrola-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    std::ofstream(Path()) << "#!/bin/sh\n" << body << "\n";
    chmod(Path().c_str(), 0755);
  }
  ~ScriptFile() { std::filesystem::remove_all(dir_); }
  std::string Path() const { return dir_ + "/arj.exe"; }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The longest time the event loop was held up between two of its turns: on the clock, and in
// the thread's own processor time, which other programs on a busy machine do not inflate.
struct Pause {
  double wallMs = 0;
  double cpuMs = 0;
};

// Runs the event loop as the companion does until done says so, with a precise 1 ms beat.
Pause RunLoopUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  QElapsedTimer sinceBeat;
  double cpuAtBeat = ThreadCpuMilliseconds();
  Pause longest;
  QObject::connect(&heartbeat, &QTimer::timeout, &loop, [&] {
    const double cpu = ThreadCpuMilliseconds();
    longest.wallMs = std::max(longest.wallMs, static_cast<double>(sinceBeat.nsecsElapsed()) / 1e6);
    longest.cpuMs = std::max(longest.cpuMs, cpu - cpuAtBeat);
    sinceBeat.restart();
    cpuAtBeat = cpu;
    if (done()) loop.quit();
  });
  sinceBeat.start();
  heartbeat.start(1);
  loop.exec();
  return longest;
}

// The renderer alone: output lines with progress overwrites.
void BM_OutputScreenFeed(benchmark::State& state) {
  std::string chunk;
  while (chunk.size() < 1 << 20) chunk += "Adding    /home/ann/music/song.mod   12%\r 99%\r\n";
  for (auto _ : state) {
    OutputScreen screen;
    screen.Feed(chunk);
    benchmark::DoNotOptimize(screen.EndedBytes());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunk.size()));
}
BENCHMARK(BM_OutputScreenFeed)->Unit(benchmark::kMillisecond);

// 20 MB of output as fast as a program can write it, through the pseudo-terminal into the
// window's view, with the event loop's longest hold-up (a 1 ms beat included).
void BM_OutputWindowTwentyMegabytes(benchmark::State& state) {
  const ScriptFile script("yes 'Adding    /home/ann/music/a long name.mod   12%' | head -c 20000000");
  QtDesktop desktop;
  Pause longest;
  for (auto _ : state) {
    TOutputWindow window({script.Path(), {}, script.Dir(), "bench"}, desktop);
    window.show();
    const Pause pause = RunLoopUntil([&] { return !window.Run().Running(); });
    longest = {std::max(longest.wallMs, pause.wallMs), std::max(longest.cpuMs, pause.cpuMs)};
  }
  state.counters["longest_pause_ms"] = longest.wallMs;
  state.counters["longest_pause_cpu_ms"] = longest.cpuMs;
  state.SetBytesProcessed(state.iterations() * 20000000);
}
BENCHMARK(BM_OutputWindowTwentyMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A line's way from the program's terminal to the view: the text typed into the input line is
// echoed by the terminal and appears in the view.
void BM_OutputWindowLatency(benchmark::State& state) {
  const ScriptFile script("while read line; do :; done");
  QtDesktop desktop;
  TOutputWindow window({script.Path(), {}, script.Dir(), "bench"}, desktop);
  window.show();
  auto* input = window.findChild<QLineEdit*>("InputEdit");
  auto* view = window.findChild<QPlainTextEdit*>("OutputView");
  double longest = 0;
  int line = 0;
  for (auto _ : state) {
    const QString text = "line " + QString::number(++line);
    QElapsedTimer sent;
    sent.start();
    input->setText(text);
    emit input->returnPressed();
    RunLoopUntil([&] { return view->toPlainText().endsWith(text + '\n'); });
    const double milliseconds = static_cast<double>(sent.nsecsElapsed()) / 1e6;
    state.SetIterationTime(milliseconds / 1000);
    longest = std::max(longest, milliseconds);
  }
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_OutputWindowLatency)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

}  // namespace
}  // namespace gandrola

int main(int argc, char** argv) {
  return gandrola::RunQtBenchmarks(argc, argv);
}
