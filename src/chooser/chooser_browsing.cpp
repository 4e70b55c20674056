#include "chooser/chooser_browsing.h"

#include <exception>
#include <utility>

#include "chooser/chooser_logic.h"
#include "chooser/file_list.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/show_errors.h"
#include "platform/text.h"

namespace gandrola {
namespace {

constexpr int kInvalidFilename = 3;

}  // namespace

ChooserBrowsing::ChooserBrowsing(FileSystem& fs, Desktop& desktop)
    : fs_(fs), desktop_(desktop), filters_(ParseFilterText(kChooserFilterText)) {
  state_.mask = filters_.front().patterns;
}

ChooserRefresh ChooserBrowsing::FormShow() {
  state_.volumes = OrderVolumes(desktop_.MountedVolumes());
  if (state_.directory.empty()) {
    std::string current = "/";
    RunShowingErrors(desktop_, [this, &current] { current = fs_.CurrentDirectory(); });
    return ChooseDirectory(current);
  }
  state_.volume = VolumeIndexOf(state_.directory, state_.volumes);
  // What is inside may have changed since the last showing.
  return {.directories = true};
}

ChooserRefresh ChooserBrowsing::ChooseFilter(std::size_t index) {
  if (index >= filters_.size() || filters_[index].patterns == state_.mask) return {};
  state_.mask = filters_[index].patterns;
  // A fresh reading of the file list makes its directory the current one; refused, the list is still read.
  RunShowingErrors(desktop_, [this] { Enter(state_.directory); });
  return {.files = FileListReading::Again};
}

ChooserRefresh ChooserBrowsing::ChooseDirectory(const std::string& path) {
  bool entered = false;
  RunShowingErrors(desktop_, [this, &path, &entered] {
    Enter(path);
    entered = true;
  });
  if (entered) return Shown(FullPath("/", path));
  // The chooser never shows no directory, or a later reading would list whatever is current.
  if (state_.directory.empty()) return ShowNearestParent(path);
  return {.directoryRow = true};
}

ChooserRefresh ChooserBrowsing::ChooseVolume(std::size_t index) {
  if (index >= state_.volumes.size()) return {};
  return ChooseDirectory(state_.volumes[index]);
}

void ChooserBrowsing::Enter(const std::string& path) {
  // The lists show names through the toolkit, which cannot name such a directory again as shown.
  if (!IsValidUtf8(path)) throw IoError(kInvalidFilename);
  fs_.ChangeDirectory(path);
}

ChooserRefresh ChooserBrowsing::Shown(std::string directory) {
  state_.directory = std::move(directory);
  state_.volume = VolumeIndexOf(state_.directory, state_.volumes);
  return {.files = FileListReading::Fresh, .directories = true, .directoryRow = true};
}

ChooserRefresh ChooserBrowsing::ShowNearestParent(const std::string& path) {
  std::string parent = FullPath("/", path);
  // Said once already, for the directory asked for: each parent is tried without a word.
  while (parent != "/") {
    parent = FullPath(parent, "..");
    try {
      Enter(parent);
      break;
    } catch (const std::exception&) {
      // the next parent is tried
    }
  }
  return Shown(std::move(parent));
}

}  // namespace gandrola
