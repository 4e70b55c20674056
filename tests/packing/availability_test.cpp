/*
 * Tests how the archivers for the three formats are found. FindArchivers reports which ones are
 * present, ArchiverInfoText turns that into a message cut at 255 bytes, and ArchiverOf names the
 * program a pack run would start and whether its switches are translated. Each row builds a fresh
 * StartDir and a search-path directory, fills them with files or executable scripts, and checks
 * all three functions against texts in which Filled replaces the "{dir}" and "{path}" marks. A
 * second test shows that ArchiverOf sees an archiver added to StartDir after FindArchivers has
 * run.
 */
#include "packing/availability.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

// "{dir}" in a text stands for StartDir, "{path}" for the directory on the search path.
std::string Filled(std::string text, const std::string& startDir, const std::string& searchDir) {
  // The two marks are replaced one after the other, each everywhere it occurs.
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{dir}", startDir}, {"{path}", searchDir}}) {
    // Each search goes on past the text just inserted, so a value that itself holds a mark is
    // never replaced again.
    for (auto pos = text.find(mark); pos != std::string::npos; pos = text.find(mark, pos + value.size())) {
      text.replace(pos, mark.size(), value);
    }
  }
  return text;
}

TEST(ArchiverAvailability, FindsTheArchiversAndInfoSaysWhereTheyAreOrBelong) {
  struct Row {
    const char* name;
    std::vector<std::string> files;         // in StartDir; a trailing "/" makes a directory
    std::vector<std::string> onSearchPath;  // executables in the directory on the search path
    std::array<bool, 3> present;            // ARJ, RAR, ZIP
    std::string info;                       // the whole text before the cut at 255 bytes
    std::array<std::string, 3> programs;    // what a pack run of each format starts, before the case look-up
    std::size_t startDirBytes = 0;          // StartDir padded to this length when not 0
    std::array<bool, 3> translated = {};    // whether each program gets the line's words translated
  };
  const std::string noArj = "ARJ.EXE not in '{dir}'-directory...";
  const std::string noRar = "RAR.EXE not in '{dir}'-directory...";
  const std::string noZip = "ZIP.EXE not in '{dir}'-directory...";
  // The expected paths are in lower case because the programs field holds them before the case
  // look-up, so an "ARJ.EXE" on disk still expects "{dir}/arj.exe".
  const std::array<std::string, 3> inStartDir = {"{dir}/arj.exe", "{dir}/rar.exe", "{dir}/pkzip.exe"};
  const Row rows[] = {
      {"all present, any letter case",
       {"ARJ.EXE", "Rar.exe", "pkzip.exe"},
       {},
       {true, true, true},
       "ARJ-packing enabled.\r\rRAR-packing enabled.\r\rZIP-packing enabled.",
       inStartDir},
      {"none present", {}, {}, {false, false, false}, noArj + "\r\r" + noRar + "\r\r" + noZip, inStartDir},
      {"a mix",
       {"arj.exe", "rar.exe"},
       {},
       {true, true, false},
       "ARJ-packing enabled.\r\rRAR-packing enabled.\r\r" + noZip,
       inStartDir},
      {"a directory and a hidden file do not count",
       {"arj.exe/", ".pkzip.exe", "rar.exe"},
       {},
       {false, true, false},
       noArj + "\r\rRAR-packing enabled.\r\r" + noZip,
       inStartDir},
      {"a long StartDir cuts the ZIP line",
       {},
       {},
       {false, false, false},
       noArj + "\r\r" + noRar + "\r\r" + noZip,
       inStartDir,
       80},
      {"StartDir holds none: the Linux programs on the search path, pkzip before Info-ZIP's zip",
       {"arj.exe/"},
       {"arj", "rar", "zip", "pkzip"},
       {true, true, true},
       "ARJ-packing enabled, with '{path}/arj' from the search path.\r\r"
       "RAR-packing enabled, with '{path}/rar' from the search path.\r\r"
       "ZIP-packing enabled, with '{path}/pkzip' from the search path.",
       {"{path}/arj", "{path}/rar", "{path}/pkzip"}},
      {"Info-ZIP's zip serves ZIP through the translation",
       {},
       {"zip", "pkzip.exe"},
       {false, false, true},
       noArj + "\r\r" + noRar +
           "\r\rZIP-packing enabled, with Info-ZIP's '{path}/zip' from the search path, the line's switches "
           "translated.",
       {"{dir}/arj.exe", "{dir}/rar.exe", "{path}/zip"},
       0,
       {false, false, true}},
      {"StartDir's pkzip.exe comes before zip", {"PKZIP.EXE"}, {"zip"}, {false, false, true},
       noArj + "\r\r" + noRar + "\r\rZIP-packing enabled.", inStartDir},
      {"StartDir's archiver comes first",
       {"Arj.Exe"},
       {"arj"},
       {true, false, false},
       "ARJ-packing enabled.\r\r" + noRar + "\r\r" + noZip,
       inStartDir},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    TempDir searchDir;
    PackState state;
    state.StartDir = dir.Path();
    // StartDir is padded with one directory of 'd's so that the whole path is startDirBytes long:
    // with 80 bytes and a 20-byte temp path that is 80 - 20 - 1 = 59 letters after the slash. When
    // the temp path is already that long, nothing is added.
    if (row.startDirBytes > state.StartDir.size() + 1) {
      state.StartDir += "/" + std::string(row.startDirBytes - state.StartDir.size() - 1, 'd');
      std::filesystem::create_directory(state.StartDir);
    }
    for (const std::string& file : row.files) {
      if (file.ends_with('/')) {
        std::filesystem::create_directory(state.StartDir + "/" + file);
      } else {
        std::ofstream(state.StartDir + "/" + file) << "x";
      }
    }
    for (const std::string& program : row.onSearchPath) {
      searchDir.Write(program, "#!/bin/sh\n");
      // Mode 0755 makes each script executable, as the field requires of its entries.
      chmod(searchDir.File(program).c_str(), 0755);
    }
    // The search path starts with a directory that does not exist, so the look-up has to get past
    // a missing entry before it reaches searchDir.
    PosixFileSystem fs("/nonexistent:" + searchDir.Path());

    EXPECT_EQ(row.present, FindArchivers(state, fs));
    const std::string info = Filled(row.info, state.StartDir, searchDir.Path());
    // Only the first 255 bytes are compared, since ArchiverInfoText cuts its text there; the
    // padded row makes the full text run past that point.
    EXPECT_EQ(info.substr(0, 255), ArchiverInfoText(state, row.present));
    if (row.startDirBytes != 0) {
      EXPECT_GT(info.size(), 255u) << "the row must reach past the cut";
    }
    for (const Format format : kAllFormats) {
      // The program is checked for every format, not only the present ones, because a pack run of
      // any format resolves to some path.
      const Archiver archiver = ArchiverOf(format, state, fs);
      EXPECT_EQ(Filled(row.programs[IndexOf(format)], state.StartDir, searchDir.Path()), archiver.program)
          << InfoOf(format).name;
      EXPECT_EQ(row.translated[IndexOf(format)], archiver.translated) << InfoOf(format).name;
    }
  }
}

// Availability is settled at start-up; a pack run takes StartDir's archiver whenever it is there.
TEST(ArchiverAvailability, APackRunPrefersAnArchiverPutIntoStartDirLater) {
  TempDir dir;
  TempDir searchDir;
  searchDir.Write("arj", "#!/bin/sh\n");
  chmod(searchDir.File("arj").c_str(), 0755);
  PosixFileSystem fs(searchDir.Path());
  PackState state;
  state.StartDir = dir.Path();
  // FindArchivers runs once before the file is added, as it does at start-up.
  FindArchivers(state, fs);
  EXPECT_EQ(searchDir.File("arj"), ArchiverOf(Format::ARJ, state, fs).program);
  dir.Write("ARJ.EXE", "x");
  // With no second FindArchivers call, the next ArchiverOf already returns StartDir's program, in
  // lower case, ahead of the one on the search path.
  EXPECT_EQ(dir.File("arj.exe"), ArchiverOf(Format::ARJ, state, fs).program);
}

}  // namespace
}  // namespace gandrola
