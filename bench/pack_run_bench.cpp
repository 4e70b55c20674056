#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "brief_run.h"
#include "packing/pack_run.h"
#include "packlist/package_list.h"
#include "platform/files.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

const std::size_t kFiles = FilesForRun(100'000);

// 100,000 files in "<tmp>/Music" and as many with capitals in "<tmp>/Capitals", made once and
// removed at exit.
class MusicDirectory {
 public:
  MusicDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gandrola-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    std::filesystem::create_directory(base_ + "/Music");
    std::filesystem::create_directory(base_ + "/Capitals");
    for (std::size_t i = 0; i < kFiles; ++i) {
      for (const std::string& path : {File("Music", i), File("Capitals", i, "/Track%06zu.MOD")}) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) throw std::runtime_error("cannot create the files");
        ::close(fd);
      }
    }
  }
  ~MusicDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }

  std::string File(const std::string& directory, std::size_t i, const char* format = "/track%06zu.mod") const {
    char name[32];
    std::snprintf(name, sizeof name, format, i);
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
// Arg 0: entries spelled as on disk; arg 1: the directory "Music" spelled "music"; arg 2: entries
// lower-cased as the chooser stores them, under "Capitals" with names such as "Track000001.MOD".
void BM_WriteTempList(benchmark::State& state) {
  PackageList list;
  std::vector<std::string> entries;
  entries.reserve(kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) {
    switch (state.range(0)) {
      case 0: entries.push_back(Music().File("Music", i)); break;
      case 1: entries.push_back(Music().File("music", i)); break;
      default: entries.push_back(Music().File("capitals", i)); break;
    }
  }
  list.Add(entries);
  PackState packState;
  packState.TempListName = Music().Base() + "/" + kTempListName;
  PosixFileSystem fs;
  for (auto _ : state) WriteTempList(packState, list, fs);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFiles));
}
BENCHMARK(BM_WriteTempList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
