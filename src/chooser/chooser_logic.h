#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "packlist/entry_names.h"
#include "platform/file_filter.h"

namespace gandrola {

class Desktop;
class FileSystem;
class PackageList;
struct PackState;

// The chooser's three filters as one filter text (see ParseFilterText).
inline constexpr std::string_view kChooserFilterText =
    "Module Files (*.mod;etc.)|*.xm;*.s3m;*.mod;*.ult;*.it;*.nst;*.dmf;*.669;*.oct|"
    "Text Files (*.txt;*.doc)|*.txt;*.doc|All Files (*.*)|*.*";

// The full path of name in the absolute directory (an absolute name stands alone), with "." and ".." resolved by
// the text alone (links are not followed, as the user browsed through them).
std::string FullPath(std::string_view directory, std::string_view name);

// The entry for file name in the absolute directory: its full path upper-cased (Unicode, one character to one),
// then A-Z lowered; or why there is none.
std::variant<std::string, EntryRefusal> FormChooserEntry(std::string_view directory, std::string_view name);
// The entry of FormChooserEntry, nullopt where it refuses.
std::optional<std::string> ChooserEntry(std::string_view directory, std::string_view name);

// The gauge's value after item index of lastIndex + 1 items: 100 * (index + 1) / (lastIndex + 1), rounded to the
// nearest whole number with an exact half going to the even neighbour.
int ProgressAfter(std::int32_t index, std::int32_t lastIndex);

// The chooser's file list as it stood when OK was pressed.
struct ChooserFiles {
  std::string directory;           // the absolute directory the list shows
  std::vector<std::string> names;  // bare file names in list order
  std::vector<bool> selected;      // one flag per name
};

// What the adding asks of the chooser and the progress dialog.
class ChooserWindows {
 public:
  virtual ~ChooserWindows() = default;
  // Shows the progress dialog without waiting for it and brings it to the front.
  virtual void ShowGauge() = 0;
  // Closes the chooser with the OK or the Cancel result.
  virtual void CloseChooser(bool ok) = 0;
  virtual void CloseGauge() = 0;
  // Starts or stops the progress dialog's one-shot timer.
  virtual void SetTimerEnabled(bool enabled) = 0;
  // Sets the gauge to percent and repaints it at once; the event loop may turn, but handles no user input.
  virtual void ShowProgress(int percent) = 0;
  virtual void BringMainWindowToFront() = 0;
};

// The handlers of the file chooser and the progress dialog, free of any toolkit: files enter the package list
// here. updateStatus is the main window's UpdateStatus.
class ChooserLogic {
 public:
  ChooserLogic(PackState& state, PackageList& list, FileSystem& fs, Desktop& desktop, ChooserWindows& windows,
               std::function<void()> updateStatus);

  // OK: adds the selected files of files, directly or through the progress dialog as ShowIndicator says.
  void OkBtnClick(ChooserFiles files);
  void FileListBox1DblClick(ChooserFiles files) { OkBtnClick(std::move(files)); }
  // Closes the chooser, adding nothing, and brings the main window to the front.
  void CancelBtnClick();

  // Items dropped onto the package list, each as its URL: the ordinary local files among them are added as
  // OK adds the selected files; the others are passed over with one message that says how many. The checking
  // shows the desktop's progress; cancelled there, nothing is added or reported.
  void FilesDropped(const std::vector<std::string>& urls);
  // Files named on the command line, relative to the current directory: added as dropped files are.
  void FilesNamed(const std::vector<std::string>& names);

  // The progress dialog became active: gauge at 0, timer on.
  void GaugeFormActivate();
  // The timer's one tick: the adding with progress, then the dialog closes.
  void Timer1Timer();

  // Adds the entries of the selected items 0 to ChooserLastIndex of the list taken at OK, as one batch, skipping
  // those the list already holds. Returns the full paths refused, by the reason of the refusal. A full list
  // throws ListFullError after the entries before the refused one are added.
  std::array<std::vector<std::string>, kEntryRefusalCount> AddSelectedFiles(bool withProgress);

 private:
  // Where files that the chooser did not list come from, for the message about those passed over.
  enum class Outside { Drop, CommandLine };
  // Adds the ordinary files among the absolute paths as OK adds the selected files; the others are passed over,
  // after passedOver items already passed over.
  void AddOrdinaryFiles(std::vector<std::string> paths, std::size_t passedOver, Outside from);
  // Adds files, directly or through the progress dialog; closes the chooser when they were chosen there.
  void StartAdding(ChooserFiles files, bool inChooser);
  // The adding, then close, the default cursor and UpdateStatus; after a failure the same rest, then the error.
  void AddAndClose(bool withProgress, const std::function<void()>& close);
  void ReportRefused(const std::array<std::vector<std::string>, kEntryRefusalCount>& refused);
  void ReportPassedOver();

  PackState& state_;
  PackageList& list_;
  FileSystem& fs_;
  Desktop& desktop_;
  ChooserWindows& windows_;
  std::function<void()> updateStatus_;
  ChooserFiles files_;          // from OK until the adding is done
  std::size_t passedOver_ = 0;  // dropped or named items that are no ordinary file, reported when the adding is done
  Outside passedOverFrom_ = Outside::Drop;
  int shownProgress_ = 0;
};

}  // namespace gandrola
