/*
 * Checks DirectoryPath against a table of directories. Each row builds a path from a directory
 * string and gives it two inside names. It then compares the step names, the full path of each
 * step from the root down, and the paths of the two inside entries. A second test checks that
 * Shows matches only the exact directory text and that Inside starts empty.
 */
#include "chooser/directory_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gandrola {
namespace {

TEST(DirectoryPath, GivesEachRowItsPath) {
  struct Row {
    const char* name;
    std::string directory;
    std::vector<std::string> steps;
    std::vector<std::string> stepPaths;  // of each step, from the root down
    std::vector<std::string> insidePaths;  // of "a" and "b" inside
  };
  const Row rows[] = {
      {"the root", "/", {"/"}, {"/"}, {"/a", "/b"}},
      {"one level", "/home", {"/", "home"}, {"/", "/home"}, {"/home/a", "/home/b"}},
      {"names with blanks and dots", "/home/Ann Lee/.mods/v1.2",
       {"/", "home", "Ann Lee", ".mods", "v1.2"},
       {"/", "/home", "/home/Ann Lee", "/home/Ann Lee/.mods", "/home/Ann Lee/.mods/v1.2"},
       {"/home/Ann Lee/.mods/v1.2/a", "/home/Ann Lee/.mods/v1.2/b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DirectoryPath path(row.directory);
    path.SetInside({"a", "b"});
    EXPECT_EQ(row.steps, path.Steps());
    std::vector<std::string> stepPaths;
    // Each depth from 0 to Steps().size() - 1 yields one path; for "/home" the steps are "/" and
    // "home", so depth 1 gives "/home" with no doubled slash after the root.
    for (std::size_t depth = 0; depth < path.Steps().size(); ++depth) stepPaths.push_back(path.PathOfStep(depth));
    EXPECT_EQ(row.stepPaths, stepPaths);
    EXPECT_EQ(row.insidePaths, (std::vector<std::string>{path.PathInside(0), path.PathInside(1)}));
  }
}

TEST(DirectoryPath, BelongsOnlyToTheDirectoryItShows) {
  DirectoryPath path("/home/ann");
  EXPECT_TRUE(path.Shows("/home/ann"));
  EXPECT_FALSE(path.Shows("/home"));  // a reading that came after the user moved on
  // The match is on exact text, so a trailing slash makes it a different directory.
  EXPECT_FALSE(path.Shows("/home/ann/"));
  EXPECT_TRUE(path.Inside().empty());  // nothing inside until read
}

}  // namespace
}  // namespace gandrola
