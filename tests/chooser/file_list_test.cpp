#include "chooser/file_list.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

const std::vector<std::string> kAll = {"*"};

// The chooser's order, as a person reads names: letter case aside, runs of digits by value, equal
// names by their bytes.
TEST(ChooserOrder, ListsFilesAsAPersonReadsThem) {
  struct Row {
    const char* name;
    std::vector<std::string> expected;  // the names, in the order the list shows them
  };
  const Row rows[] = {
      {"case aside", {"alpha", "Beta", "gamma", "ZETA"}},
      {"digits by value", {"song2.mod", "song10.mod", "Song11.mod", "song100.mod"}},
      {"equal values by their bytes", {"t0", "t00", "t01", "t1"}},
      {"equal but for case, by bytes", {"ABC", "AbC", "abc"}},
      {"beyond ASCII, folded", {"\xC3\xA4pfel", "\xC3\x84rger", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89S"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::vector<std::string> shuffled = row.expected;
    std::reverse(shuffled.begin(), shuffled.end());
    for (const std::string& name : shuffled) dir.Write(name, "");
    PosixFileSystem fs;
    EXPECT_EQ(row.expected, ListChooserFiles(fs, dir.Path(), kAll));
  }
}

// However the names mix case, digits and letters beyond ASCII, the list's order is that of ComesBefore.
TEST(ChooserOrder, MatchesComesBeforeOnMixedNames) {
  const std::vector<std::string> pieces = {
      "a", "A", "b", "Z", "0", "7", "10", "007", "\xC3\xA4", "\xC3\x84", "\xC4\xB1", "I", "\xE2\x84\xAA",
      "k", "-", "_", " "};
  // Names that share a long beginning differ only past what the sort looks at first.
  const std::vector<std::string> beginnings = {"n", "N", "a common beginning longer than most names 0",
                                               "A Common Beginning Longer Than Most Names 00"};
  std::mt19937 random(11);
  TempDir dir;
  std::vector<std::string> names;
  for (int i = 0; i < 400; ++i) {
    std::string name = beginnings[random() % beginnings.size()];
    for (int length = 1 + static_cast<int>(random() % 5); length > 0; --length)
      name += pieces[random() % pieces.size()];
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
    dir.Write(name, "");
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return ComesBefore(a, b); });
  PosixFileSystem fs;
  EXPECT_EQ(names, ListChooserFiles(fs, dir.Path(), kAll));
}

// A filter's patterns take a name as fnmatch does, without regard to letter case.
TEST(ChooserOrder, FiltersAsFnmatchDoes) {
  const std::vector<std::string> namePieces = {"a", "B", ".", "mod", "MOD", "x", "xm", "1", "\xC3\xA9", "?"};
  const std::vector<std::string> patternPieces = {"*", "?", "a", "b", ".", "mod", "Mod", "x", "\xC3\x89", "*.*"};
  std::mt19937 random(5);
  auto make = [&random](const std::vector<std::string>& pieces) {
    std::string text;
    for (int length = 1 + static_cast<int>(random() % 5); length > 0; --length)
      text += pieces[random() % pieces.size()];
    return text;
  };
  TempDir dir;
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "n" + make(namePieces);
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
    dir.Write(name, "");
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return ComesBefore(a, b); });
  PosixFileSystem fs;
  std::size_t taken = 0;
  for (int i = 0; i < 60; ++i) {
    const std::string pattern = make(patternPieces);
    SCOPED_TRACE(pattern);
    std::vector<std::string> expected;
    for (const std::string& name : names) {
      if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) expected.push_back(name);
    }
    EXPECT_EQ(expected, ListChooserFiles(fs, dir.Path(), {pattern}));
    taken += expected.size();
  }
  // Some patterns take names and others leave them.
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, 60 * names.size());
}

// The directory list shows the directories inside one, links to directories too, in the chooser's
// order; no file, no hidden directory.
TEST(ChooserOrder, ListsTheDirectoriesInside) {
  TempDir dir;
  for (const char* name : {"sub10", "Sub9", "alpha", ".hidden"}) std::filesystem::create_directory(dir.File(name));
  dir.Write("file.mod", "");
  std::filesystem::create_directory_symlink(dir.File("alpha"), dir.File("link"));
  std::filesystem::create_symlink(dir.File("file.mod"), dir.File("file link"));
  PosixFileSystem fs;
  EXPECT_EQ((std::vector<std::string>{"alpha", "link", "Sub9", "sub10"}), ListChooserDirectories(fs, dir.Path()));
  EXPECT_EQ(std::vector<std::string>{}, ListChooserDirectories(fs, dir.File("missing")));
}

}  // namespace
}  // namespace gandrola
