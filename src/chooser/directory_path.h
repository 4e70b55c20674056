#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace gandrola {

// The rows of the chooser's directory list: "/", each directory down to the shown one, then the
// directories right inside it. The user sees where the list is and where it can go, and nothing else
// of the file system is held.
class DirectoryPath {
 public:
  // The path of directory (absolute, clean), with nothing inside it yet.
  explicit DirectoryPath(const std::string& directory = "/");

  const std::string& Directory() const { return directory_; }
  // "/" and the name of each directory down to the shown one: one row per depth.
  const std::vector<std::string>& Steps() const { return steps_; }
  // The names of the directories right inside the shown one, as last read.
  const std::vector<std::string>& Inside() const { return inside_; }

  // Whether a reading of directory belongs here: a reading that comes after the user moved on is
  // for another directory.
  bool Shows(const std::string& directory) const { return directory == directory_; }
  // The names read inside the shown directory, in the order to show.
  void SetInside(std::vector<std::string> names) { inside_ = std::move(names); }

  // The absolute path of the step at depth (0 is "/").
  std::string PathOfStep(std::size_t depth) const;
  // The absolute path of the directory at index of Inside().
  std::string PathInside(std::size_t index) const;

 private:
  std::string directory_;
  std::vector<std::string> steps_;
  std::vector<std::string> inside_;
};

}  // namespace gandrola
