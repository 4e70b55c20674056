#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "brief_run.h"
#include "listfiles/list_file.h"
#include "listfiles/list_file_logic.h"
#include "packlist/package_list.h"
#include "platform/files.h"
#include "platform/text.h"
#include "state/pack_state.h"
#include "support/quiet_desktop.h"

// Loading and saving a list file of 100,000 entries, each beside the cost it cannot go below: one
// stat of each of its paths for the load, one write of the same bytes for the save. Run the pairs in
// the same run and compare them (the machine is shared: read the ratios, not the times).
namespace gandrola {
namespace {

const std::size_t kFiles = FilesForRun(100'000);
constexpr std::size_t kPerAlbum = 1'000;

// 100,000 files in 100 album directories under a temporary directory, spelled with capitals
// ("Music/Album-007/Track-007123.MOD"), and two list files naming them: "exact.gdl" spelled as on
// disk, "lowered.gdl" lower-cased as the file chooser stores entries. Made once, removed at exit.
class Collection {
 public:
  Collection() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gandrola-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    paths_.reserve(kFiles);
    for (std::size_t i = 0; i < kFiles; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "/Music/Album-%03zu/Track-%06zu.MOD", i / kPerAlbum, i);
      paths_.push_back(base_ + name);
      if (i % kPerAlbum == 0) {
        albums_.push_back(std::filesystem::path(paths_.back()).parent_path().string());
        std::filesystem::create_directories(albums_.back());
      }
      const int fd = ::open(paths_.back().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) throw std::runtime_error("cannot create the files");
      ::close(fd);
    }
    PackageList exact;
    exact.Add(paths_);
    Write(ListFile(false), ListFileBytes(kListHeader, exact));
    PackageList lowered;
    std::vector<std::string> entries;
    for (const std::string& path : paths_) entries.push_back(LowerAZ(path));
    lowered.Add(std::move(entries));
    bytes_ = ListFileBytes(kListHeader, lowered);
    Write(ListFile(true), bytes_);
  }
  ~Collection() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }

  const std::vector<std::string>& Paths() const { return paths_; }
  const std::vector<std::string>& Albums() const { return albums_; }
  const std::string& Bytes() const { return bytes_; }  // the lower-cased list file's bytes
  std::string ListFile(bool lowered) const { return base_ + (lowered ? "/lowered.gdl" : "/exact.gdl"); }
  std::string Scratch(const char* name) const { return base_ + "/" + name; }

 private:
  static void Write(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("cannot write a list file");
    }
    ::close(fd);
  }

  std::string base_;
  std::vector<std::string> paths_;
  std::vector<std::string> albums_;
  std::string bytes_;
};

const Collection& Files() {
  static const Collection files;
  return files;
}

// The list-file commands over a list, with a desktop that says Yes to the overwrite question.
struct Commands {
  explicit Commands(const std::string& fileName) : openDialog1FileName(fileName), saveDialog1FileName(fileName) {
    state.ListHeader = kListHeader;
  }
  PackState state;
  PackageList list;
  std::string packName, openDialog1FileName, saveDialog1FileName, openDialog2FileName;
  bool quickListEnabled = false;
  PosixFileSystem fs;
  testing::QuietDesktop desktop;
  ListFileLogic logic{state,
                      list,
                      {packName, openDialog1FileName, saveDialog1FileName, openDialog2FileName, quickListEnabled},
                      fs,
                      desktop,
                      [] {},
                      [](const std::string&) {}};
};

// Arg 0: the list file spelled as on disk; arg 1: lower-cased, so that every name is found by
// listing its directory.
void BM_LoadListFile(benchmark::State& state) {
  Commands commands(Files().ListFile(state.range(0) == 1));
  for (auto _ : state) {
    commands.logic.LoadListFile();
    if (commands.list.Count() != kFiles) state.SkipWithError("not every entry was loaded");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFiles));
}
BENCHMARK(BM_LoadListFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor of a load: one stat of each path as spelled on disk, nothing read, nothing kept. Arg 1
// also reads each directory once, which finding names spelled otherwise cannot do without.
void BM_StatEachPath(benchmark::State& state) {
  for (auto _ : state) {
    if (state.range(0) == 1) {
      for (const std::string& album : Files().Albums()) {
        DIR* handle = opendir(album.c_str());
        while (readdir(handle) != nullptr) {
        }
        closedir(handle);
      }
    }
    std::size_t regular = 0;
    for (const std::string& path : Files().Paths()) {
      struct stat info {};
      if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ++regular;
    }
    if (regular != kFiles) state.SkipWithError("a file is missing");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFiles));
}
BENCHMARK(BM_StatEachPath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A list file of 1,000,000 lines naming no file, read through: the load holds a piece of it at a
// time, never the whole file. Run alone (--benchmark_filter=Million) for a fair peak_growth_MiB, the
// growth of the process's peak memory, beside the file's file_MiB.
void BM_LoadMillionLinesNamingNothing(benchmark::State& state) {
  constexpr std::size_t kLines = 1'000'000;
  const std::string path = Files().Scratch("million.gdl");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::size_t fileBytes = 0;
  for (std::size_t i = 0; i < kLines; ++i) {
    char line[80];
    const int length = std::snprintf(line, sizeof line, "/nowhere/album-%04zu/a-track-that-is-not-there-%07zu.mod\r\n",
                                     i / kPerAlbum, i);
    if (::write(fd, line, static_cast<std::size_t>(length)) != length) state.SkipWithError("cannot write");
    fileBytes += static_cast<std::size_t>(length);
  }
  ::close(fd);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  Commands commands(path);
  for (auto _ : state) commands.logic.LoadListFile();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["file_MiB"] = static_cast<double>(fileBytes) / (1 << 20);
  state.counters["peak_growth_MiB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadMillionLinesNamingNothing)->Unit(benchmark::kMillisecond);

void BM_SaveListFile(benchmark::State& state) {
  Commands commands(Files().Scratch("saved.gdl"));
  std::vector<std::string> entries;
  for (const std::string& path : Files().Paths()) entries.push_back(LowerAZ(path));
  commands.list.Add(std::move(entries));
  for (auto _ : state) commands.logic.SaveListFile();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Files().Bytes().size()));
}
BENCHMARK(BM_SaveListFile)->Unit(benchmark::kMillisecond);

// The floor of a save: the same bytes into the file with one write. Arg 1 also flushes them to the
// disk, as a save that must survive a crash does before it takes the old file's place.
void BM_WriteOnce(benchmark::State& state) {
  const std::string path = Files().Scratch("written.gdl");
  const std::string& bytes = Files().Bytes();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        (state.range(0) == 1 && fsync(fd) != 0)) {
      state.SkipWithError("the write failed");
    }
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gandrola

BENCHMARK_MAIN();
