#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "packlist/package_list.h"

namespace gandrola {
namespace {

std::vector<std::string> Paths(std::size_t count) {
  std::mt19937 random(1);
  std::vector<std::string> paths;
  paths.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    paths.push_back("/home/ann/music/modules/" + std::to_string(random()) + "/song" + std::to_string(i) + ".mod");
  }
  return paths;
}

void BM_AddBatch(benchmark::State& state) {
  const auto paths = Paths(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    PackageList list;
    list.Add(paths);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_AddBatch)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Entries added one at a time into a list that already holds many.
void BM_AddOneByOne(benchmark::State& state) {
  const auto paths = Paths(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    PackageList list;
    for (const auto& path : paths) list.Add(path);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_AddOneByOne)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_IsInList(benchmark::State& state) {
  const auto paths = Paths(100'000);
  PackageList list;
  list.Add(paths);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(list.IsInList(paths[i++ % paths.size()]));
}
BENCHMARK(BM_IsInList);

// Deleting every other entry of 100,000, then putting them back as Undo does.
void BM_DeleteAndUndo(benchmark::State& state) {
  const auto paths = Paths(100'000);
  for (auto _ : state) {
    state.PauseTiming();
    PackageList list;
    list.Add(paths);
    for (std::size_t i = 0; i < list.Count(); i += 2) list.SetSelected(i, true);
    state.ResumeTiming();
    const auto removed = list.DeleteSelected();
    list.Add(removed);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_DeleteAndUndo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
