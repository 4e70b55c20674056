#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files.h"
#include "settings/read_settings.h"
#include "state/pack_state.h"
#include "support/temp_dir.h"

// ReadSettings at start over a settings file that is no settings file: line ends, or bytes of any kind;
// 10 MB (refused unread past the largest whole file) and 1 MiB (the largest read). The time and memory
// grow with the file's size, once per key read, never with its lines squared: each run here belongs well
// under a second.
namespace gandrola {
namespace {

std::string LineEnds(std::size_t size) {
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes += "\r\n";
  return bytes;
}

std::string AnyBytes(std::size_t size) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

void ReadSettingsOf(benchmark::State& benchmarkState, const std::string& bytes) {
  const testing::TempDir dir;
  PosixFileSystem fs;
  for (auto _ : benchmarkState) {
    benchmarkState.PauseTiming();
    // The repairs of the run before changed the file: each run starts from the same bytes.
    std::ofstream(dir.File("Gandrola.ini"), std::ios::binary) << bytes;
    PackState state;
    state.StartDir = dir.Path();
    benchmarkState.ResumeTiming();
    benchmark::DoNotOptimize(ReadSettings(state, fs, [](Format) {}));
  }
  benchmarkState.SetBytesProcessed(static_cast<int64_t>(benchmarkState.iterations() * bytes.size()));
}

std::size_t Size(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }
void BM_ReadSettingsOfLineEnds(benchmark::State& state) { ReadSettingsOf(state, LineEnds(Size(state))); }
void BM_ReadSettingsOfAnyBytes(benchmark::State& state) { ReadSettingsOf(state, AnyBytes(Size(state))); }

BENCHMARK(BM_ReadSettingsOfLineEnds)->Arg(10 << 20)->Arg(kLargestWholeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsOfAnyBytes)->Arg(10 << 20)->Arg(kLargestWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
