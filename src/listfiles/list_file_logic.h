#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "packlist/package_list.h"
#include "platform/desktop.h"
#include "state/pack_state.h"

namespace gandrola {

class FileSystem;

// The main window's fields that the list-file commands read and set.
struct ListFileFields {
  std::string& packName;             // Edit2
  std::string& openDialog1FileName;  // the file names the dialogs hold between uses
  std::string& saveDialog1FileName;
  std::string& openDialog2FileName;
  bool& quickListEnabled;  // the QuickList button
};

// Load, merge and save of list files, and the QuickList, free of any toolkit. updateStatus is the
// main window's UpdateStatus; writeQuickLoad stores a QuickList path in the settings file and throws
// SettingsWriteError when the file refuses the write.
class ListFileLogic {
 public:
  ListFileLogic(PackState& state, PackageList& list, ListFileFields fields, FileSystem& fs, Desktop& desktop,
                std::function<void()> updateStatus, std::function<void(const std::string&)> writeQuickLoad);

  // How a load ended: run through (the header question's No included), or cancelled by the user while
  // the file was read, which leaves the list as it was.
  enum class LoadEnd { Finished, Cancelled };

  // Reads the list file that OpenDialog1 names into the list, emptying the list first unless
  // MergeMode is on: the header is tested, then every line that names an ordinary file enters the
  // list lower-cased, all in one batch. The reading shows its progress and can be cancelled. After
  // a read failure the list is emptied as for a load and the lines read before it stay added. Lines
  // after a Ctrl-Z, which ends the file, are not loaded, and said so.
  LoadEnd LoadListFile();
  // Replaces the file that SaveDialog1 names by the header and the list, one entry per line, after
  // asking whether to overwrite an existing file. A failure leaves the old file whole. A list with
  // an entry holding a Ctrl-Z is not saved; the message names the entry.
  void SaveListFile();

  // Load command: OpenDialog1, then LoadListFile and the pack name. Ends with MergeMode off,
  // whatever happened.
  void LoadList1Click();
  // The load command with MergeMode on: the list is not emptied.
  void MergeList1Click();
  // Save command: SaveDialog1, offering the name OpenDialog1 holds, then SaveListFile and the pack name.
  void SaveList2Click();
  // Chooses the QuickList through OpenDialog2, stores it in the settings file, enables its button
  // and offers to load it.
  void SelectQuickList1Click();
  // Loads the QuickList in place of the list.
  void QuickListClick();

  // The dialogs as they are run.
  FileDialogRequest OpenDialog1() const;
  FileDialogRequest SaveDialog1() const;
  FileDialogRequest OpenDialog2() const;

 private:
  // Whether a chosen name fits the dialogs' 255 bytes; a longer one is refused with a message (cut,
  // it would name another file).
  bool Fits(const std::string& chosen, std::string_view notDone);
  // The message of a load that left lines after a Ctrl-Z; none when there were none.
  void ReportLinesAfterEndMark(std::size_t lines);
  // What follows a list-file dialog: unless it was cancelled, the dialog holds the chosen name, the
  // file is loaded or saved, the pack name follows the name, and UpdateStatus.
  // A cancelled load keeps the pack name, and the dialog's name of the last list loaded. Saving
  // never cancels.
  void LoadOrSaveChosen(const std::optional<std::string>& chosen, std::string_view notDone, std::string& dialogFileName,
                        const std::function<LoadEnd()>& loadOrSave);

  PackState& state_;
  PackageList& list_;
  ListFileFields fields_;
  FileSystem& fs_;
  Desktop& desktop_;
  std::function<void()> updateStatus_;
  std::function<void(const std::string&)> writeQuickLoad_;
};

}  // namespace gandrola
