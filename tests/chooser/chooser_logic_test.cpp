/*
 * Tests how ChooserLogic turns files chosen in the chooser, dropped onto the list or named on the
 * command line into entries of the main window's PackageList. A Harness wires a real
 * ListPackageLogic and ChooserLogic to a PosixFileSystem, a FakeDesktop and FakeChooserWindows,
 * which all write to the desktop's one log, so the order of cursor, dialog, gauge and timer steps
 * can be compared. With ShowIndicator set, OK only opens the gauge, and the adding happens when
 * the test plays the gauge's activation and the timer's tick by hand through RunEventLoop. Without
 * it, the adding is done inside the click. Each adding case runs both ways and must give the same
 * list, messages and closed dialogs.
 */
#include "chooser/chooser_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "app/list_package_logic.h"
#include "platform/files.h"
#include "platform/show_errors.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/list_texts.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::FakeWindows;
using testing::TempDir;

// The two dialogs, writing what they are asked into the desktop's log so that the order of all steps shows.
class FakeChooserWindows : public ChooserWindows {
 public:
  // The log is held by reference, so it must outlive this object. Harness declares desktop before
  // windows for that reason.
  explicit FakeChooserWindows(std::vector<std::string>& log) : log_(log) {}

  void ShowGauge() override {
    gaugeShown = true;
    log_.push_back("show gauge");
  }
  void CloseChooser(bool ok) override {
    chooserShown = false;
    log_.push_back(ok ? "close chooser OK" : "close chooser Cancel");
  }
  void CloseGauge() override {
    gaugeShown = false;
    log_.push_back("close gauge");
  }
  void SetTimerEnabled(bool enabled) override {
    timerEnabled = enabled;
    log_.push_back(enabled ? "timer on" : "timer off");
  }
  // Every percent shown is kept in order, so the gauge test can compare the whole sequence.
  void ShowProgress(int percent) override {
    progress.push_back(percent);
    log_.push_back("gauge " + std::to_string(percent));
  }
  void BringMainWindowToFront() override { log_.push_back("main window to front"); }

  bool chooserShown = true;  // the chooser is open when its buttons are pressed
  bool gaugeShown = false;
  bool timerEnabled = false;
  std::vector<int> progress;

 private:
  // A reference to a log this class does not own.
  std::vector<std::string>& log_;
};

// The main window's logic with the chooser's, and an event loop played by hand.
struct Harness {
  // Replaces the list with one of the given capacity, so a row can make it fill up after a few
  // entries.
  explicit Harness(bool showIndicator, std::size_t capacity = PackageList::kDefaultCapacity) {
    logic.State().ShowIndicator = showIndicator;
    logic.List() = PackageList(capacity);
  }

  // OK, then what the event loop brings: the progress dialog's activation and its timer's tick.
  void PressOk(ChooserFiles files) {
    // OkBtnClick runs under RunShowingErrors, so a failure becomes the expected error box instead
    // of ending the test.
    RunShowingErrors(desktop, [&] { chooser.OkBtnClick(std::move(files)); });
    RunEventLoop();
  }
  // Plays at most one activation and then one tick. The tests expect that single tick to finish
  // all the adding, because the gauge is closed afterwards.
  void RunEventLoop() {
    if (windows.gaugeShown) RunShowingErrors(desktop, [this] { chooser.GaugeFormActivate(); });
    if (windows.timerEnabled) RunShowingErrors(desktop, [this] { chooser.Timer1Timer(); });
  }
  std::vector<std::string> Entries() { return testing::TextsOf(logic.List()); }

  PosixFileSystem fs;
  FakeDesktop desktop;
  FakeWindows host;
  // The declaration order matters: logic needs fs, desktop and host, windows needs desktop.log,
  // and chooser takes references to logic's state and list, so each is built before what uses it.
  ListPackageLogic logic{fs, desktop, host};
  FakeChooserWindows windows{desktop.log};
  // The callback lets the chooser refresh the main window's status once it is done.
  ChooserLogic chooser{logic.State(), logic.List(), fs, desktop, windows, [this] { logic.UpdateStatus(); }};
};

struct Item {
  std::string name;
  bool selected;
};

// Builds parallel names and selected vectors from the items, in the same order, under one
// directory.
ChooserFiles Files(const std::string& directory, const std::vector<Item>& items) {
  ChooserFiles files{directory, {}, {}};
  for (const Item& item : items) {
    files.names.push_back(item.name);
    files.selected.push_back(item.selected);
  }
  return files;
}

// An entry is the directory and file joined, with dot and dot-dot resolved. It is upper-cased in
// full, then only A to Z are lowered. For example, "/home/Ann/Mods" with "Intro.MOD" becomes
// "/HOME/ANN/MODS/INTRO.MOD" and then "/home/ann/mods/intro.mod", while an "é" stays "É".
TEST(ChooserEntry, IsTheFullPathUpperCasedThenLoweredAToZ) {
  // "/d/" plus 252 bytes is exactly 255. One more byte makes 256, which is refused.
  const std::string a252(252, 'x');
  std::string turnedA;  // U+0250, two bytes, whose upper-case form U+2C6F takes three
  // "/" plus 127 pairs makes 255 bytes, but upper-casing grows this to 1 + 381 = 382 bytes, so the
  // limit is applied after upper-casing.
  for (int i = 0; i < 127; ++i) turnedA += "\xC9\x90";
  struct Row {
    const char* name;
    std::string directory;
    std::string file;
    std::optional<std::string> entry;
  };
  const Row rows[] = {
      {"plain path", "/home/Ann/Mods", "Intro.MOD", "/home/ann/mods/intro.mod"},
      {"accented letters keep their upper-case form", "/home/ann/\xC3\xA9mile",
       "\xC3\xA7"
       "a.mod",
       "/home/ann/\xC3\x89mile/\xC3\x87"
       "a.mod"},
      {"sharp s has no one-letter upper case and stays", "/tmp",
       "Stra\xC3\x9F"
       "e.mod",
       "/tmp/stra\xC3\x9F"
       "e.mod"},
      {"dot and dot-dot resolved", "/home/ann/mods/../Songs/.", "a.it", "/home/ann/songs/a.it"},
      {"dot-dot above the root stays at the root", "/../..", "X.MOD", "/x.mod"},
      {"the root directory", "/", "A.MOD", "/a.mod"},
      {"exactly 255 bytes", "/d", a252, "/d/" + a252},
      {"256 bytes refused", "/d", a252 + "x", std::nullopt},
      {"255 bytes that upper-casing makes longer", "/", turnedA, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.entry, ChooserEntry(row.directory, row.file));
  }
}

TEST(ChooserFilters, ComeFromTheOneFilterTextInOrder) {
  const std::vector<FileFilter> expected = {
      {"Module Files (*.mod;etc.)", {"*.xm", "*.s3m", "*.mod", "*.ult", "*.it", "*.nst", "*.dmf", "*.669", "*.oct"}},
      {"Text Files (*.txt;*.doc)", {"*.txt", "*.doc"}},
      {"All Files (*.*)", {"*"}},
  };
  EXPECT_EQ(expected, ParseFilterText(kChooserFilterText));
}

// For i of n items the gauge shows round(i * 100 / n), half to even, and repaints only when that
// value changes.
TEST(ChooserProgress, GaugeShowsEachRoundedValueOnceUpTo100) {
  std::vector<int> everyPercent(101);
  std::iota(everyPercent.begin(), everyPercent.end(), 0);
  struct Row {
    const char* name;
    int items;
    std::vector<int> shown;  // from the activation's 0 on
  };
  // For eight items, 12.5 gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88. For three
  // items, 33.3 gives 33 and 66.7 gives 67.
  const Row rows[] = {
      {"no item: the gauge stays at 0", 0, {0}},
      {"one item", 1, {0, 100}},
      {"eight items, halves to the even neighbour", 8, {0, 12, 25, 38, 50, 62, 75, 88, 100}},
      {"three items", 3, {0, 33, 67, 100}},
      {"1000 items: 101 repaints, not 1000", 1000, everyPercent},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Harness harness(true);
    std::vector<Item> items;
    // No name is selected, so nothing is added, but the gauge still runs over every item.
    for (int i = 0; i < row.items; ++i) items.push_back({"f" + std::to_string(i), false});

    harness.PressOk(Files("/m", items));

    EXPECT_EQ(row.shown, harness.windows.progress);
    // ChooserLastIndex is the item count minus one, which is -1 for no items.
    EXPECT_EQ(row.items - 1, harness.logic.State().ChooserLastIndex);
    EXPECT_TRUE(harness.Entries().empty());  // nothing was selected
    EXPECT_FALSE(harness.windows.gaugeShown);
  }
}

// Each row is pressed once directly and once through the gauge and timer, and both must end
// identically.
TEST(ChooserAdding, GivesTheSameListWithAndWithoutTheIndicator) {
  const std::string longName(300, 'x');
  struct Row {
    const char* name;
    ChooserFiles files;
    std::vector<std::string> after;
    std::vector<std::string> before = {};
    std::size_t capacity = PackageList::kDefaultCapacity;
    std::string errorBox = "";  // the standard error box's text, if one comes
    std::string message = "";   // an error message's text, if one comes
  };
  // Duplicates are matched on the finished entry, so "A.MOD" and "a.mod" give one entry. A refused
  // name is reported, and the others are still added. Several refusals of one kind give a single
  // message with the count and the first path.
  const Row rows[] = {
      {.name = "nothing selected", .files = Files("/m", {{"a.mod", false}, {"b.mod", false}}), .after = {}},
      {.name = "an empty file list", .files = Files("/m", {}), .after = {}},
      {.name = "two of three selected",
       .files = Files("/home/Ann/Mods", {{"Intro.MOD", true}, {"b.xm", false}, {"Zed.s3m", true}}),
       .after = {"/home/ann/mods/intro.mod", "/home/ann/mods/zed.s3m", "/other"},
       .before = {"/other"}},
      {.name = "one already in the list",
       .files = Files("/m", {{"A.MOD", true}, {"b.mod", true}}),
       .after = {"/m/a.mod", "/m/b.mod"},
       .before = {"/m/a.mod"}},
      {.name = "names that differ only in case give one entry",
       .files = Files("/m", {{"A.MOD", true}, {"a.mod", true}}),
       .after = {"/m/a.mod"}},
      {.name = "a path too long is refused with a message, the rest added",
       .files = Files("/m", {{"a.mod", true}, {longName, true}}),
       .after = {"/m/a.mod"},
       .message = "Not added to the list, the path is longer than 255 bytes:\n/m/" + longName},
      {.name = "several paths too long",
       .files = Files("/m", {{longName, true}, {longName + "y", true}}),
       .after = {},
       .message = "2 files not added to the list, their paths are longer than 255 bytes. The first:\n/m/" + longName},
      {.name = "a name holding a line break is refused: the archiver's list would read two names",
       .files = Files("/m", {{"evil\nvictim.mod", true}, {"a.mod", true}}),
       .after = {"/m/a.mod"},
       .message = "Not added to the list, the name holds a line break, which would make two names of it for the "
                  "archiver:\n/m/evil\nvictim.mod"},
      {.name = "a name holding a Ctrl-Z is refused: a saved list would end there",
       .files = Files("/m", {{"b\x1A"
                              "b.mod",
                              true},
                             {"a.mod", true}}),
       .after = {"/m/a.mod"},
       .message = "Not added to the list, the name holds an end-of-file mark (Ctrl-Z), at which a saved list would "
                  "end:\n/m/b\x1A"
                  "b.mod"},
      {.name = "names that are not UTF-8 are refused: they could not be shown or kept as they are",
       .files = Files("/m", {{"caf\xE9.mod", true}, {"\xFF.mod", true}}),
       .after = {},
       .message = "2 files not added to the list, their names are not UTF-8 text and could not be kept as they "
                  "are. The first:\n/m/caf\xE9.mod"},
      {.name = "a full list keeps the entries before the refused one",
       .files = Files("/m", {{"a", true}, {"b", true}, {"c", true}}),
       .after = {"/m/0", "/m/a"},
       .before = {"/m/0"},
       .capacity = 2,
       .errorBox = "Unable to insert a line"},
  };
  for (const Row& row : rows) {
    for (const bool indicator : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (indicator ? ", with the indicator" : ", directly"));
      Harness harness(indicator, row.capacity);
      harness.logic.List().Add(row.before);
      // The expected box and message are registered before the press, because FakeDesktop checks
      // them as they come.
      if (!row.errorBox.empty()) harness.desktop.ExpectErrorBox(row.errorBox);
      if (!row.message.empty()) harness.desktop.ExpectMessage(MessageKind::Error, row.message);

      harness.PressOk(row.files);

      EXPECT_EQ(row.after, harness.Entries());
      // The cast to int32 makes an empty file list give -1, not a wrapped unsigned value.
      EXPECT_EQ(static_cast<std::int32_t>(row.files.names.size()) - 1, harness.logic.State().ChooserLastIndex);
      // Also after a failure both dialogs are closed, the cursor is back and the count is shown.
      EXPECT_FALSE(harness.windows.chooserShown);
      EXPECT_FALSE(harness.windows.gaugeShown);
      EXPECT_FALSE(harness.windows.timerEnabled);
      EXPECT_EQ(Cursor::Default, harness.desktop.cursor);
      // The count is shown even after a failure, so UpdateStatus still ran. Nothing in the list is
      // selected, hence the 0.
      EXPECT_EQ("Files: 0/" + std::to_string(row.after.size()), harness.logic.Window().header[0]);
    }
  }
}

TEST(ChooserSteps, RunInTheirOrder) {
  struct Row {
    const char* name;
    bool indicator;
    std::function<void(ChooserLogic&, ChooserFiles)> press;
    std::vector<std::string> log;
    bool updateStatus;
  };
  const Row rows[] = {
      {"OK without the indicator",
       false,
       [](ChooserLogic& chooser, ChooserFiles files) { chooser.OkBtnClick(files); },
       {"cursor hourglass", "close chooser OK", "cursor default", "cursor default"},
       true},
      {"a double-click does what OK does",
       false,
       [](ChooserLogic& chooser, ChooserFiles files) { chooser.FileListBox1DblClick(files); },
       {"cursor hourglass", "close chooser OK", "cursor default", "cursor default"},
       true},
      {"OK with the indicator: the hourglass stays until the adding is done",
       true,
       [](ChooserLogic& chooser, ChooserFiles files) { chooser.OkBtnClick(files); },
       {"cursor hourglass", "show gauge", "close chooser OK", "gauge 0", "timer on", "timer off", "gauge 50",
        "gauge 100", "close gauge", "cursor default", "cursor default"},
       true},
      {"Cancel adds nothing and runs no UpdateStatus",
       false,
       [](ChooserLogic& chooser, ChooserFiles) { chooser.CancelBtnClick(); },
       {"close chooser Cancel", "main window to front"},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Harness harness(row.indicator);
    // Only a.mod is selected, so OK or a double-click adds exactly that one entry.
    RunShowingErrors(harness.desktop, [&] { row.press(harness.chooser, Files("/m", {{"a.mod", true}, {"b.mod", false}})); });
    harness.RunEventLoop();
    EXPECT_EQ(row.log, harness.desktop.log);
    EXPECT_EQ(row.updateStatus ? std::vector<std::string>{"/m/a.mod"} : std::vector<std::string>{}, harness.Entries());
    // The header stays empty after Cancel, which shows that UpdateStatus did not run.
    EXPECT_EQ(row.updateStatus ? "Files: 0/1" : "", harness.logic.Window().header[0]);
  }
}

// Files dropped onto the list from a file manager, in a directory of their own.
class ChooserDropTest : public ::testing::Test {
 protected:
  // Creates each file together with its parent directories. "Folder/x" is what makes Folder a
  // directory.
  ChooserDropTest() {
    for (const std::string name :
         {"Song.MOD", "song.mod", "Sub/Intro.XM", ".hidden.mod", "Folder/x", kLong.c_str(), "a\nb.mod",
          "a\x1A"
          "b.mod"}) {
      std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
      dir.Write(name, "x");
    }
  }
  // Gives the entry expected for a file in the test directory. LowerAZ lowers only A to Z, the
  // same last step as ChooserEntry.
  std::string Entry(const std::string& name) const { return LowerAZ(dir.File(name)); }
  // A file whose path is longer than 255 bytes, although each of its names is shorter.
  inline static const std::string kLong = "long/" + std::string(236, 'x') + ".mod";
  // The shared tail of the passed-over message. The count and "item was" or "items were" come
  // before it.
  static constexpr const char* kPassedOver =
      " passed over: only local files are added to the list, not directories, hidden files or remote items.";

  TempDir dir;
};

TEST_F(ChooserDropTest, AddsTheLocalFilesByTheChoosersRulesAndPassesOverTheRest) {
  struct Row {
    const char* name;
    std::vector<std::string> dropped;  // file URLs of names below the test's directory; "" for a remote item
    std::vector<std::string> after;    // entries, as names below the test's directory
    std::vector<std::string> messages;
    std::vector<std::string> before = {};
  };
  const std::string tooLong = "Not added to the list, the path is longer than 255 bytes:\n";
  // In the second row, the four passed over are the directory, the remote item, the hidden file
  // and the missing one, and Song.MOD alone is added.
  const Row rows[] = {
      {"files of two directories, upper-cased then lowered A to Z",
       {"Sub/Intro.XM", "Song.MOD"},
       {"song.mod", "sub/intro.xm"},
       {}},
      {"a directory, a remote item, a hidden file and a missing one: one message",
       {"Folder", "", ".hidden.mod", "Song.MOD", "gone.mod"},
       {"song.mod"},
       {std::string("4 dropped items were") + kPassedOver}},
      {"escapes in a URL are decoded", {"%53ong.MOD", "Sub/Intro%2exm"}, {"song.mod", "sub/intro.xm"}, {}},
      {"a directory alone: the message, nothing added",
       {"Folder"},
       {},
       {std::string("1 dropped item was") + kPassedOver}},
      {"names that differ in case, one of them listed already",
       {"Song.MOD", "song.mod", "Sub/Intro.XM"},
       {"song.mod", "sub/intro.xm"},
       {},
       {"song.mod"}},
      {"a line break and a Ctrl-Z, escaped in their URLs, are refused",
       {"a%0Ab.mod", "a%1Ab.mod", "Song.MOD"},
       {"song.mod"},
       {"Not added to the list, the name holds a line break, which would make two names of it for the archiver:\n"
        "{dir}/a\nb.mod",
        "Not added to the list, the name holds an end-of-file mark (Ctrl-Z), at which a saved list would end:\n"
        "{dir}/a\x1A"
        "b.mod"}},
      {"a path too long, and a directory",
       {kLong, "Folder"},
       {},
       {tooLong + "{dir}/" + kLong, std::string("1 dropped item was") + kPassedOver}},
  };
  for (const Row& row : rows) {
    for (const bool indicator : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (indicator ? ", with the indicator" : ", directly"));
      Harness harness(indicator);
      std::vector<std::string> before;
      for (const std::string& name : row.before) before.push_back(Entry(name));
      harness.logic.List().Add(before);
      for (const std::string& message : row.messages) {
        std::string text = message;
        // Replaces the first "{dir}" with the test directory's path.
        if (const auto at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, dir.Path());
        harness.desktop.ExpectMessage(MessageKind::Error, text);
      }
      std::vector<std::string> dropped;
      for (const std::string& name : row.dropped) {
        // A remote item is given as an https URL. Every other item is a file URL under the test
        // directory.
        dropped.push_back(name.empty() ? "https://example.org/song.mod" : "file://" + dir.File(name));
      }

      RunShowingErrors(harness.desktop, [&] { harness.chooser.FilesDropped(dropped); });
      harness.RunEventLoop();

      std::vector<std::string> after;
      for (const std::string& name : row.after) after.push_back(Entry(name));
      EXPECT_EQ(after, harness.Entries());
      EXPECT_TRUE(harness.desktop.ScriptDone());
      EXPECT_FALSE(harness.windows.gaugeShown);
      EXPECT_TRUE(harness.windows.chooserShown);  // a drop has nothing to do with the chooser
      EXPECT_EQ(Cursor::Default, harness.desktop.cursor);
    }
  }
}

// In both modes the passed-over message comes last, after the dialogs are closed and the cursor is
// reset.
TEST_F(ChooserDropTest, StepsRunInTheirOrder) {
  const std::string passedOver = std::string("message Error: 1 dropped item was") + kPassedOver;
  struct Row {
    bool indicator;
    std::vector<std::string> log;
  };
  const Row rows[] = {
      {false, {"cursor hourglass", "cursor default", "cursor default", passedOver}},
      {true,
       {"cursor hourglass", "show gauge", "gauge 0", "timer on", "timer off", "gauge 50", "gauge 100", "close gauge",
        "cursor default", "cursor default", passedOver}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.indicator ? "with the indicator" : "directly");
    Harness harness(row.indicator);
    harness.desktop.ExpectMessage(MessageKind::Error, std::string("1 dropped item was") + kPassedOver);
    RunShowingErrors(harness.desktop, [&] {
      harness.chooser.FilesDropped(
          {"file://" + dir.File("Song.MOD"), "file://" + dir.File("Folder"), "file://" + dir.File("Sub/Intro.XM")});
    });
    harness.RunEventLoop();
    EXPECT_EQ(row.log, harness.desktop.log);
    // Folder is passed over before the adding starts, so the gauge counts only the two files,
    // giving last index 1.
    EXPECT_EQ(1, harness.logic.State().ChooserLastIndex);  // the gauge runs over the two files
    EXPECT_EQ("Files: 0/2", harness.logic.Window().header[0]);
  }
}

// The dropped files are checked under the desktop's progress; a cancel there leaves the list as it was and
// reports nothing, neither the items passed over nor any refused name.
TEST_F(ChooserDropTest, ACancelWhileTheFilesAreCheckedAddsNothing) {
  // A cancelAt of 0 lets the checking run to the end, while 1 cancels at the desktop's first
  // progress step.
  for (const std::size_t cancelAt : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(cancelAt == 0 ? "checked to the end" : "cancelled");
    Harness harness(true);
    harness.desktop.cancelAtProgressStep = cancelAt;
    // The passed-over message is expected only when the checking is not cancelled.
    if (cancelAt == 0) harness.desktop.ExpectMessage(MessageKind::Error, std::string("1 dropped item was") + kPassedOver);
    RunShowingErrors(harness.desktop, [&] {
      harness.chooser.FilesDropped({"file://" + dir.File("Song.MOD"), "file://" + dir.File("Folder")});
    });
    harness.RunEventLoop();
    EXPECT_EQ(cancelAt == 0 ? std::vector<std::string>{Entry("Song.MOD")} : std::vector<std::string>{},
              harness.Entries());
    EXPECT_TRUE(harness.desktop.ScriptDone());
    // The desktop's progress is begun once and ended once in both cases, also when it is
    // cancelled.
    EXPECT_EQ(std::vector<std::string>{"Adding files...: Checking the files"}, harness.desktop.progressBegun);
    EXPECT_EQ(1u, harness.desktop.progressEnded);
    // A cancel leaves the log empty: no hourglass and no gauge. A full run logs its steps.
    EXPECT_EQ(cancelAt != 0, harness.desktop.log.empty());  // no hourglass, no gauge
  }
}

TEST_F(ChooserDropTest, FilesNamedOnTheCommandLineAreAddedAsDroppedOnes) {
  struct Row {
    const char* name;
    std::vector<std::string> named;  // relative to the test's directory, or "{dir}/..." for an absolute name
    std::vector<std::string> after;  // entries, as names below the test's directory
    std::vector<std::string> messages;
    std::string header;  // the status's count: unchanged ("") when no named file was found
  };
  // The command line's wording differs from a drop's because named files cannot be remote items.
  const std::string passedOver =
      " passed over: only files that exist are added to the list, not directories or hidden files.";
  // In the third row, the three passed over are Folder, gone.mod and .hidden.mod. With a directory
  // alone the count stays unchanged, while a found but too-long path still refreshes it to "Files:
  // 0/0".
  const Row rows[] = {
      {"relative, absolute and upper-case names; a name given twice is added once",
       {"Song.MOD", "{dir}/Sub/Intro.XM", "SONG.mod"},
       {"song.mod", "sub/intro.xm"},
       {},
       "Files: 0/2"},
      {"names with . and .. are taken to their full path",
       {"./Sub/../Sub/./Intro.XM"},
       {"sub/intro.xm"},
       {},
       "Files: 0/1"},
      {"a directory, a missing file and a hidden one: one message",
       {"Folder", "Song.MOD", "gone.mod", ".hidden.mod"},
       {"song.mod"},
       {"3 files named on the command line were" + passedOver},
       "Files: 0/1"},
      {"a directory alone", {"Folder"}, {}, {"1 file named on the command line was" + passedOver}, ""},
      {"a path too long is refused by name",
       {kLong, "Folder"},
       {},
       {"Not added to the list, the path is longer than 255 bytes:\n{dir}/" + kLong,
        "1 file named on the command line was" + passedOver},
       "Files: 0/0"},
  };
  const auto withDir = [this](std::string text) {
    if (const auto at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, dir.Path());
    return text;
  };
  // Relative names are resolved against the test directory, which is made current for every row.
  CurrentDirectoryScope inDir(dir.Path());
  for (const Row& row : rows) {
    for (const bool indicator : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (indicator ? ", with the indicator" : ", directly"));
      Harness harness(indicator);
      for (const std::string& message : row.messages)
        harness.desktop.ExpectMessage(MessageKind::Error, withDir(message));
      std::vector<std::string> named;
      for (const std::string& name : row.named) named.push_back(withDir(name));

      RunShowingErrors(harness.desktop, [&] { harness.chooser.FilesNamed(named); });
      harness.RunEventLoop();

      std::vector<std::string> after;
      for (const std::string& name : row.after) after.push_back(Entry(name));
      EXPECT_EQ(after, harness.Entries());
      EXPECT_TRUE(harness.desktop.ScriptDone());
      EXPECT_FALSE(harness.windows.gaugeShown);
      EXPECT_EQ(Cursor::Default, harness.desktop.cursor);
      EXPECT_EQ(row.header, harness.logic.Window().header[0]);
    }
  }
}

}  // namespace
}  // namespace gandrola
