/*
 * Checks that PathLookup answers Resolve and IsOrdinaryFile exactly as the PosixFileSystem it
 * wraps does. The paths cover other letter cases, hidden names, symlinks that resolve or dangle,
 * missing entries, a trailing separator, "..", relative and empty paths, and an embedded NUL. A
 * counting subclass then shows that a hundred lookups in one directory cost two listings and one
 * single-path query.
 */
#include "platform/path_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::TempDir;

class PathLookupTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem fs;
};

// The real file system, counting how often a directory is listed and a single path asked.
class CountingFileSystem : public PosixFileSystem {
 public:
  // Each override counts the call, then defers to PosixFileSystem, so answers stay real.
  std::vector<std::string> DirectoryNames(const std::string& directory) override {
    ++listings;
    return PosixFileSystem::DirectoryNames(directory);
  }
  std::vector<std::string> OrdinaryFileNames(const std::string& directory) override {
    ++listings;
    return PosixFileSystem::OrdinaryFileNames(directory);
  }
  PathKind KindOf(const std::string& path) override {
    ++pathQueries;
    return PosixFileSystem::KindOf(path);
  }
  int listings = 0;
  int pathQueries = 0;
};

TEST_F(PathLookupTest, AnswersAsTheFileSystemListingEachDirectoryOnce) {
  std::filesystem::create_directories(dir.File("Music/Sub"));
  for (const char* name : {"Music/Track01.MOD", "Music/track02.mod", "Music/.Hidden.mod", "Music/a:b.mod", "Top.mod"}) {
    dir.Write(name, "x");
  }
  std::filesystem::create_symlink(dir.File("Music/Track01.MOD"), dir.File("Music/Link.mod"));
  std::filesystem::create_symlink(dir.File("Music/none"), dir.File("Music/Dangling.mod"));
  // Makes the relative paths "music/track01.mod" and "top.mod" start from the temporary directory.
  CurrentDirectoryScope inDir(dir.Path());
  const std::string paths[] = {
      dir.File("Music/Track01.MOD"),
      dir.File("music/track01.mod"),
      dir.File("MUSIC/TRACK02.MOD"),
      dir.File("music/.hidden.mod"),
      dir.File("music/sub"),
      dir.File("music/link.mod"),
      dir.File("music/dangling.mod"),
      dir.File("music/gone.mod"),
      dir.File("gone/track01.mod"),
      dir.File("music/A:B.MOD"),
      dir.File("music/"),
      dir.File("music/sub/.."),
      "music/track01.mod",
      "top.mod",
      "",
      "/",
      dir.File(std::string("music/track01.mod\0x", 19)),
  };
  PathLookup lookup(fs);
  for (int round = 0; round < 2; ++round) {  // the second round answers from what the first listed
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      // The file system's own answer is the reference, both in the round that lists directories
      // and in the round that answers from them.
      EXPECT_EQ(fs.Resolve(path), lookup.Resolve(path));
      EXPECT_EQ(fs.IsOrdinaryFile(path), lookup.IsOrdinaryFile(path));
    }
  }

  // A hundred files in one directory make any per-file query show in the counts.
  for (int i = 0; i < 100; ++i) dir.Write("Music/Many" + std::to_string(i) + ".MOD", "x");
  CountingFileSystem counting;
  PathLookup many(counting);
  for (int i = 0; i < 100; ++i) {
    // Lower-case names are asked; Resolve must return the on-disk spelling, "Many" and ".MOD".
    const std::string path = dir.File("Music/many" + std::to_string(i) + ".mod");
    EXPECT_TRUE(many.IsOrdinaryFile(path)) << path;
    EXPECT_EQ(dir.File("Music/Many" + std::to_string(i) + ".MOD"), many.Resolve(path));
  }
  // Its names and its ordinary files listed once each; only the first name asked about alone.
  EXPECT_EQ(2, counting.listings);
  EXPECT_EQ(1, counting.pathQueries);
}

}  // namespace
}  // namespace gandrola
