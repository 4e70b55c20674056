#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/file_filter.h"

namespace gandrola {

class Desktop;
class FileSystem;

// What the chooser's browsing controls show; the window binds them to this.
struct ChooserState {
  std::string directory;             // the directory the lists show: absolute, clean; empty until first shown
  std::vector<std::string> mask;     // FileListBox1's patterns
  std::vector<std::string> volumes = {"/"};  // DriveComboBox1's items, "/" first
  std::size_t volume = 0;            // the item that holds directory

  bool operator==(const ChooserState&) const = default;
};

// How the file list is to be read after a step.
enum class FileListReading {
  None,
  Again,  // the same directory under another mask: the names shown stay until the new ones come
  Fresh,  // another directory: the names shown go at once
};

// What the window is to do after a step, besides showing the state.
struct ChooserRefresh {
  FileListReading files = FileListReading::None;
  bool directories = false;  // read the directories inside the shown one again
  // The directory list's current row is put on the shown directory: the list moved there, or a refused
  // change goes back.
  bool directoryRow = false;

  bool operator==(const ChooserRefresh&) const = default;
};

// The browsing of the file chooser, free of any toolkit: which directory the lists show, under which mask,
// on which volume, and when each list is read again. Browsing makes the shown directory the process's
// current directory. A refusal is shown in the standard error box; no step throws.
class ChooserBrowsing {
 public:
  ChooserBrowsing(FileSystem& fs, Desktop& desktop);

  const ChooserState& State() const { return state_; }
  // The filter box's filters, in order; the first is chosen when the chooser is built.
  const std::vector<FileFilter>& Filters() const { return filters_; }

  // The chooser is about to show: the volumes are listed afresh. The first showing shows the current
  // directory (the nearest of its parents that can be entered, when it cannot be); a later one keeps the
  // directory and reads what is inside it again.
  ChooserRefresh FormShow();
  // The filter at index is chosen, or the chooser became active with it chosen: the mask becomes its
  // patterns, and only a changed mask reads the file list again (which makes the directory current).
  ChooserRefresh ChooseFilter(std::size_t index);
  // A directory list row or a volume was chosen: path (absolute) is entered and shown. A refused one
  // leaves the state as it was.
  ChooserRefresh ChooseDirectory(const std::string& path);
  ChooserRefresh ChooseVolume(std::size_t index);

 private:
  // Makes path the current directory.
  void Enter(const std::string& path);
  ChooserRefresh Shown(std::string directory);
  // After path could not be entered as the first directory: the nearest of its parents that can be, "/" at
  // the last.
  ChooserRefresh ShowNearestParent(const std::string& path);

  FileSystem& fs_;
  Desktop& desktop_;
  std::vector<FileFilter> filters_;
  ChooserState state_;
};

}  // namespace gandrola
