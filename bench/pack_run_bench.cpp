#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/pack_state.h"
#include "packing/pack_run.h"
#include "packlist/package_list.h"
#include "platform/files.h"

namespace gandrola {
namespace {

constexpr std::size_t kFiles = 100'000;

// 100,000 files in "<tmp>/Music", made once and removed at exit.
class MusicDirectory {
 public:
  MusicDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gandrola-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    std::filesystem::create_directory(base_ + "/Music");
    for (std::size_t i = 0; i < kFiles; ++i) {
      const int fd = ::open(File("Music", i).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) throw std::runtime_error("cannot create the files");
      ::close(fd);
    }
  }
  ~MusicDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }

  std::string File(const std::string& directory, std::size_t i) const {
    char name[32];
    std::snprintf(name, sizeof name, "/track%06zu.mod", i);
    return base_ + "/" + directory + name;
  }
  const std::string& Base() const { return base_; }

 private:
  std::string base_;
};

const MusicDirectory& Music() {
  static const MusicDirectory music;
  return music;
}

// Writes the temporary list for 100,000 entries, as a pack run does, with every entry resolved.
// Arg 0: entries spelled as on disk; arg 1: entries lower-cased as the chooser stores them, so
// the directory "Music" must be found without regard to case.
void BM_WriteTempList(benchmark::State& state) {
  const std::string directory = state.range(0) == 0 ? "Music" : "music";
  PackageList list;
  std::vector<std::string> entries;
  entries.reserve(kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) entries.push_back(Music().File(directory, i));
  list.Add(entries);
  PackState packState;
  packState.TempListName = Music().Base() + "/Tmp_tmp.tmp";
  PosixFileSystem fs;
  for (auto _ : state) WriteTempList(packState, list, fs);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFiles));
}
BENCHMARK(BM_WriteTempList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
