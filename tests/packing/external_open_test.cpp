/*
 * Checks EditApp1Click against a table of cases. Each row builds a fresh list over real files in a
 * temporary directory, selects some entries, and sets whether the fake desktop's open succeeds. It
 * then compares the desktop's log with the row's expected lines. Expected message and error-box
 * lines are registered with the fake desktop before the click.
 */
#include "packing/external_open.h"

#include <gtest/gtest.h>

#include "app/list_package_logic.h"
#include "platform/files.h"
#include "platform/show_errors.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::FakeWindows;
using testing::TempDir;

TEST(EditApp1Click, OpensTheFirstSelectedEntryOrSaysItCannot) {
  const std::string cannot = "message Error: Error Finding/Executing Application for specified file...";
  struct Row {
    const char* name;
    std::vector<std::size_t> selected;
    bool openSucceeds;
    std::vector<std::string> log;  // "{dir}" stands for StartDir
  };
  // The list, sorted: {dir}/gone.xm, {dir}/notes.txt, {dir}/song.mod, song.mod
  const Row rows[] = {
      {"several selected: the first opens under its on-disk name", {3, 2}, true, {"open {dir}/Song.MOD"}},
      {"a relative entry is taken against StartDir", {3}, true, {"open {dir}/Song.MOD"}},
      {"no such file", {0, 1}, true, {cannot}},
      {"the desktop refuses", {1}, false, {"open {dir}/notes.txt", cannot}},
      {"nothing selected", {}, true, {"error box: List index out of bounds", "cursor default"}},
  };
  TempDir dir;
  // On disk the name is "Song.MOD" while the list entries say "song.mod". The expected "open"
  // lines use the on-disk spelling.
  dir.Write("Song.MOD", "x");
  dir.Write("notes.txt", "x");
  TempDir elsewhere;
  // Moving the working directory away makes the relative entry "song.mod" resolve only through
  // StartDir.
  CurrentDirectoryScope inElsewhere(elsewhere.Path());
  PosixFileSystem fs;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop desktop;
    desktop.openSucceeds = row.openSucceeds;
    FakeWindows windows;
    ListPackageLogic logic(fs, desktop, windows);
    logic.State().StartDir = dir.Path();
    logic.List().Add({dir.File("notes.txt"), dir.File("song.mod"), dir.File("gone.xm"), "song.mod"});
    for (const std::size_t index : row.selected) logic.List().SetSelected(index, true);
    std::vector<std::string> log;
    for (std::string line : row.log) {
      // Only the first "{dir}" is replaced. The 5 is the length of "{dir}".
      if (const auto pos = line.find("{dir}"); pos != std::string::npos) line.replace(pos, 5, dir.Path());
      // The expected message text is what follows ": ", here "Error Finding/Executing Application
      // for specified file...".
      if (line == cannot) desktop.ExpectMessage(MessageKind::Error, line.substr(line.find(": ") + 2));
      if (line.starts_with("error box: ")) desktop.ExpectErrorBox(line.substr(11));
      log.push_back(line);
    }

    // RunShowingErrors lets a failure with nothing selected end as the logged error box.
    RunShowingErrors(desktop, [&] { logic.EditApp1Click(); });

    EXPECT_EQ(log, desktop.log);
  }
}

}  // namespace
}  // namespace gandrola
