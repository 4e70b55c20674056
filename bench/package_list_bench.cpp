#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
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

// 100,000 paths of about 35 bytes, as a directory of modules gives them.
std::vector<std::string> ShortPaths() {
  std::mt19937 random(2);
  std::vector<std::string> paths(100'000);
  for (std::string& path : paths) path = "/home/ann/modules/" + std::to_string(random() % 1'000'000'000) + "-song.mod";
  return paths;
}

// Large blocks are mapped apart from the heap proper.
std::size_t HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

enum class Way { OneBatch, BatchesOf100, DeletedAndUndone };

// What the list holds on the heap for 100,000 entries, beside the floor, the bytes of their texts:
// added in one batch, in batches of 100 (growth leaves room unused), and after every other entry
// was deleted and put back (the deleted texts must not stay behind).
void BM_Memory(benchmark::State& state, Way way) {
  for (auto _ : state) {
    const std::size_t before = HeapBytes();
    auto list = std::make_unique<PackageList>();
    auto texts = ShortPaths();
    std::size_t floor = 0;
    for (const std::string& text : texts) floor += text.size();
    if (way == Way::BatchesOf100) {
      for (std::size_t first = 0; first < texts.size(); first += 100) {
        list->Add(std::vector<std::string>(std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(first)),
                                           std::make_move_iterator(texts.begin() + static_cast<std::ptrdiff_t>(first + 100))));
      }
      std::vector<std::string>().swap(texts);
    } else {
      list->Add(std::move(texts));
    }
    if (way == Way::DeletedAndUndone) {
      for (std::size_t i = 0; i < list->Count(); i += 2) list->SetSelected(i, true);
      list->Add(list->DeleteSelected());
    }
    const auto held = static_cast<double>(HeapBytes() - before);
    const auto entries = static_cast<double>(list->Count());
    state.counters["bytes_per_entry"] = held / entries;
    state.counters["floor_per_entry"] = static_cast<double>(floor) / entries;
    state.counters["ratio"] = held / static_cast<double>(floor);
    state.counters["list_MiB"] = held / (1024.0 * 1024.0);
  }
}
BENCHMARK_CAPTURE(BM_Memory, one_batch, Way::OneBatch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memory, batches_of_100, Way::BatchesOf100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memory, deleted_and_undone, Way::DeletedAndUndone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
