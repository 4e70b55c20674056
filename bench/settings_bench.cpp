#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files.h"
#include "settings/read_settings.h"
#include "state/pack_state.h"
#include "support/temp_dir.h"

// ReadSettings at start over a settings file of 10 MB that is no settings file: line ends, or bytes of
// any kind. The time and memory grow with the file's size, once per key read, never with its lines
// squared: each run here belongs well under a second.
namespace gandrola {
namespace {

constexpr std::size_t kSize = 10 << 20;

std::string LineEnds() {
  std::string bytes;
  bytes.reserve(kSize);
  while (bytes.size() < kSize) bytes += "\r\n";
  return bytes;
}

std::string AnyBytes() {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(kSize, '\0');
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

void BM_ReadSettingsOfTenMegabytesOfLineEnds(benchmark::State& state) { ReadSettingsOf(state, LineEnds()); }
void BM_ReadSettingsOfTenMegabytesOfAnyBytes(benchmark::State& state) { ReadSettingsOf(state, AnyBytes()); }

BENCHMARK(BM_ReadSettingsOfTenMegabytesOfLineEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSettingsOfTenMegabytesOfAnyBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
