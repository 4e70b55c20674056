#include "chooser/chooser_browsing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "chooser/chooser_logic.h"
#include "platform/files.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::TempDir;

constexpr ChooserRefresh kNewDirectory{.files = FileListReading::Fresh, .directories = true, .directoryRow = true};

class ChooserBrowsingTest : public ::testing::Test {
 protected:
  ChooserBrowsingTest() {
    std::filesystem::create_directories(dir.File("Songs/Old"));
    std::filesystem::create_directories(dir.File("caf\xE9/Inner"));  // a name that is not UTF-8
    dir.Write("notes.txt", "");
  }

  static std::vector<std::string> Patterns(std::size_t filter) {
    return ParseFilterText(kChooserFilterText).at(filter).patterns;
  }
  // The state of a chooser on the fake's one volume, "/".
  static ChooserState Showing(const std::string& directory, std::size_t filter) {
    return {.directory = directory, .mask = Patterns(filter), .volumes = {"/"}, .volume = 0};
  }

  TempDir dir;
  CurrentDirectoryScope inDir{dir.Path()};
  PosixFileSystem fs;
  FakeDesktop desktop;
};

TEST_F(ChooserBrowsingTest, TheFirstShowingShowsTheCurrentDirectoryOrTheNearestOneThatCanBeEntered) {
  struct Row {
    const char* name;
    std::string current;   // made the current directory before the showing
    bool removed;          // and then removed
    const char* refusal;   // the one error box, or nullptr
    std::string shown;
  };
  const Row rows[] = {
      {"the current directory", dir.File("Songs/Old"), false, nullptr, dir.File("Songs/Old")},
      {"not UTF-8: its parent", dir.File("caf\xE9"), false, "Invalid filename", dir.Path()},
      {"inside one not UTF-8: the parents are tried without a word", dir.File("caf\xE9/Inner"), false,
       "Invalid filename", dir.Path()},
      {"removed since: the root", dir.File("Songs/Old"), true, "Invalid filename", "/"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::create_directories(row.current);
    fs.ChangeDirectory(row.current);
    if (row.removed) std::filesystem::remove(row.current);
    if (row.refusal != nullptr) desktop.ExpectErrorBox(row.refusal);
    ChooserBrowsing browsing(fs, desktop);
    EXPECT_EQ(kNewDirectory, browsing.FormShow());
    EXPECT_EQ(Showing(row.shown, 0), browsing.State());
    EXPECT_EQ(row.shown, fs.CurrentDirectory());
    EXPECT_TRUE(desktop.ScriptDone());
  }
}

// Path cleaning, and a refused change that leaves directory and mask as they were.
TEST_F(ChooserBrowsingTest, ChoosingADirectoryShowsItCleanOrLeavesEverythingAsItWas) {
  struct Row {
    const char* name;
    std::string path;
    const char* refusal;  // the error box, or nullptr
    std::optional<std::string> shown;
  };
  const Row rows[] = {
      {"a subdirectory", dir.File("Songs"), nullptr, dir.File("Songs")},
      {"dot-dot resolved", dir.File("Songs/Old/.."), nullptr, dir.File("Songs")},
      {"dots, doubled and trailing slashes", dir.Path() + "//Songs/./Old/", nullptr, dir.File("Songs/Old")},
      {"the root", "/", nullptr, "/"},
      {"above the root stays at the root", "/../..", nullptr, "/"},
      {"gone", dir.File("gone"), "Invalid filename", std::nullopt},
      {"a file", dir.File("notes.txt"), "Invalid filename", std::nullopt},
      {"not UTF-8", dir.File("caf\xE9"), "Invalid filename", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs.ChangeDirectory(dir.Path());
    ChooserBrowsing browsing(fs, desktop);
    browsing.FormShow();
    browsing.ChooseFilter(1);
    const ChooserState before = browsing.State();
    if (row.refusal != nullptr) desktop.ExpectErrorBox(row.refusal);
    const ChooserRefresh refresh = browsing.ChooseDirectory(row.path);
    EXPECT_TRUE(desktop.ScriptDone());
    if (row.shown) {
      EXPECT_EQ(kNewDirectory, refresh);
      EXPECT_EQ(Showing(*row.shown, 1), browsing.State());
      EXPECT_EQ(*row.shown, fs.CurrentDirectory());
    } else {
      EXPECT_EQ(ChooserRefresh{.directoryRow = true}, refresh);  // the list goes back to the shown directory
      EXPECT_EQ(before, browsing.State());
      EXPECT_EQ(dir.Path(), fs.CurrentDirectory());
    }
  }
}

// Only a changed mask reads the file list again, and that reading makes the shown directory current.
TEST_F(ChooserBrowsingTest, AFilterReadsTheFileListAgainOnlyWhenTheMaskChanges) {
  struct Step {
    const char* name;
    std::size_t filter;
    FileListReading reading;
  };
  const Step steps[] = {
      {"the first showing's filter", 0, FileListReading::None},
      {"text files", 1, FileListReading::Again},
      {"text files again", 1, FileListReading::None},
      {"all files", 2, FileListReading::Again},
      {"back to module files", 0, FileListReading::Again},
      {"no such filter", 3, FileListReading::None},
  };
  fs.ChangeDirectory(dir.File("Songs"));
  ChooserBrowsing browsing(fs, desktop);
  browsing.FormShow();
  std::size_t chosen = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    fs.ChangeDirectory("/");
    EXPECT_EQ(ChooserRefresh{.files = step.reading}, browsing.ChooseFilter(step.filter));
    if (step.reading != FileListReading::None) chosen = step.filter;
    EXPECT_EQ(Showing(dir.File("Songs"), chosen), browsing.State());
    EXPECT_EQ(step.reading == FileListReading::None ? "/" : dir.File("Songs"), fs.CurrentDirectory());
  }

  // The shown directory went away: said so, and the list is still read (and comes back empty).
  std::filesystem::remove_all(dir.File("Songs"));
  desktop.ExpectErrorBox("Invalid filename");
  EXPECT_EQ(ChooserRefresh{.files = FileListReading::Again}, browsing.ChooseFilter(1));
  EXPECT_TRUE(desktop.ScriptDone());
}

TEST_F(ChooserBrowsingTest, TheVolumesComeFromTheDesktopAtEachShowing) {
  desktop.volumes = {dir.File("Songs"), "/", dir.Path(), dir.File("Songs")};
  fs.ChangeDirectory(dir.File("Songs/Old"));
  ChooserBrowsing browsing(fs, desktop);
  EXPECT_EQ(kNewDirectory, browsing.FormShow());
  const std::vector<std::string> ordered = {"/", dir.Path(), dir.File("Songs")};  // the root first, each once
  EXPECT_EQ(ordered, browsing.State().volumes);
  EXPECT_EQ(2u, browsing.State().volume);  // the deepest that holds the directory

  EXPECT_EQ(kNewDirectory, browsing.ChooseVolume(1));
  EXPECT_EQ(dir.Path(), browsing.State().directory);
  EXPECT_EQ(dir.Path(), fs.CurrentDirectory());
  EXPECT_EQ(1u, browsing.State().volume);
  EXPECT_EQ(ChooserRefresh{}, browsing.ChooseVolume(3));
  EXPECT_EQ(dir.Path(), browsing.State().directory);

  // A later showing lists the volumes afresh (one was unmounted meanwhile), keeps the directory and its
  // mask, moves nothing, and reads only what is inside the directory again.
  desktop.volumes = {dir.File("Songs")};
  browsing.ChooseFilter(2);
  fs.ChangeDirectory("/");
  EXPECT_EQ(ChooserRefresh{.directories = true}, browsing.FormShow());
  EXPECT_EQ((ChooserState{.directory = dir.Path(), .mask = Patterns(2), .volumes = {"/", dir.File("Songs")},
                          .volume = 0}),
            browsing.State());
  EXPECT_EQ("/", fs.CurrentDirectory());
}

}  // namespace
}  // namespace gandrola
