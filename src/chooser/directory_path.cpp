/*
 * Splits an absolute path into steps and rebuilds absolute paths from them, either for a step or
 * for a directory inside the shown one.
 */
#include "chooser/directory_path.h"

#include <algorithm>

namespace gandrola {

DirectoryPath::DirectoryPath(const std::string& directory) : directory_(directory), steps_{"/"} {
  for (std::size_t start = 1; start < directory.size();) {
    const std::size_t slash = std::min(directory.find('/', start), directory.size());
    // "/a//b/" gives the steps "/", "a", "b": empty pieces add no step.
    if (slash > start) steps_.push_back(directory.substr(start, slash - start));
    start = slash + 1;
  }
}

std::string DirectoryPath::PathOfStep(std::size_t depth) const {
  std::string path;
  for (std::size_t i = 1; i <= depth && i < steps_.size(); ++i) path += "/" + steps_[i];
  // Depth 0 joins nothing, so it yields "/".
  return path.empty() ? "/" : path;
}

std::string DirectoryPath::PathInside(std::size_t index) const {
  const std::string shown = PathOfStep(steps_.size() - 1);
  return (shown == "/" ? "" : shown) + "/" + inside_.at(index);
}

}  // namespace gandrola
