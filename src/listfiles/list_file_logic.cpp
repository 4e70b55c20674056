#include "listfiles/list_file_logic.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "listfiles/list_file.h"
#include "packlist/entry_names.h"
#include "platform/files.h"
#include "platform/path_lookup.h"
#include "platform/text.h"
#include "platform/text_lines.h"

namespace gandrola {
namespace {

constexpr std::string_view kLoadTitle = "Load Gandrola-list";
constexpr std::string_view kMergeTitle = "Merge Gandrola-list";
constexpr std::string_view kSaveTitle = "Save Gandrola-list";
constexpr std::string_view kQuickListTitle = "Select QuickLoad-List";

FileDialogRequest ListFileDialog(std::string_view title, const std::string& fileName, bool fileMustExist) {
  return {std::string(title),
          std::string(kListFileFilter),
          std::string(kListFileExtension),
          std::string(kListFileDirectory),
          fileName,
          fileMustExist};
}

// Every load command ends with MergeMode off, also when its dialog was cancelled or the load failed.
class MergeModeOffAtEnd {
 public:
  explicit MergeModeOffAtEnd(PackState& state) : state_(state) {}
  MergeModeOffAtEnd(const MergeModeOffAtEnd&) = delete;
  MergeModeOffAtEnd& operator=(const MergeModeOffAtEnd&) = delete;
  ~MergeModeOffAtEnd() { state_.MergeMode = false; }

 private:
  PackState& state_;
};

// Said of a chosen path that names something other than an ordinary file, what (a FIFO, a directory).
std::string NotOrdinary(std::string_view notDone, std::string_view what, std::string_view path) {
  return std::string(notDone) + ", the path names " + std::string(what) + ", not an ordinary file:\r" +
         std::string(path);
}

}  // namespace

ListFileLogic::ListFileLogic(PackState& state, PackageList& list, ListFileFields fields, FileSystem& fs,
                             Desktop& desktop, std::function<void()> updateStatus,
                             std::function<void(const std::string&)> writeQuickLoad)
    : state_(state),
      list_(list),
      fields_(fields),
      fs_(fs),
      desktop_(desktop),
      updateStatus_(std::move(updateStatus)),
      writeQuickLoad_(std::move(writeQuickLoad)) {}

FileDialogRequest ListFileLogic::OpenDialog1() const {
  return ListFileDialog(state_.MergeMode ? kMergeTitle : kLoadTitle, fields_.openDialog1FileName, true);
}

FileDialogRequest ListFileLogic::SaveDialog1() const {
  return ListFileDialog(kSaveTitle, fields_.saveDialog1FileName, false);
}

FileDialogRequest ListFileLogic::OpenDialog2() const {
  return ListFileDialog(kQuickListTitle, fields_.openDialog2FileName, true);
}

ListFileLogic::LoadEnd ListFileLogic::LoadListFile() {
  const std::string name = fields_.openDialog1FileName;
  if (!fs_.IsOrdinaryFile(name)) {
    const std::string what = fs_.WhatIsThere(name);
    desktop_.ShowMessage(MessageKind::Error,
                         what.empty() ? "File doesn't exist" : NotOrdinary("Not loaded", what, name));
    return LoadEnd::Finished;
  }
  desktop_.SetCursor(Cursor::Hourglass);
  const auto file = fs_.OpenForReading(name);
  TextLineReader reader(*file);
  std::string line;
  // One byte past the header tells that a line is not the header, however long it is.
  reader.ReadLine(line, state_.ListHeader.size() + 1);
  if (line != state_.ListHeader) {
    desktop_.SetCursor(Cursor::Default);
    if (!desktop_.Confirm(MessageKind::Error, "File is not a Gandrola-list.\rTry to load it anyway?")) {
      return LoadEnd::Finished;
    }
  }
  // One batch, so that the list sorts and the view updates once however long the file is; only the
  // lines kept are held, never the whole file. The list changes only once the file is read: a
  // cancelled load leaves it as it was.
  std::vector<std::string> batch;
  PathLookup lookup(fs_);  // lines of one directory share its lookup
  std::size_t tooLong = 0;
  std::string firstTooLong;
  std::size_t linesAfterEndMark = 0;
  try {
    const ProgressScope progress(desktop_, std::string(state_.MergeMode ? kMergeTitle : kLoadTitle),
                                 "Reading " + std::string(NamePart(name)));
    reader.AskBeforeEachPiece(
        [this, size = file->Size()](std::uint64_t bytesRead) { return desktop_.Progress(bytesRead, size); });
    while (reader.ReadLine(line) && !reader.Stopped()) {
      // Cut, a line would name another file: it is passed over, and said so.
      if (reader.LineWasCut()) {
        if (tooLong++ == 0) firstTooLong = line;
        continue;
      }
      if (lookup.IsOrdinaryFile(line)) batch.push_back(LowerAZ(line));
    }
    linesAfterEndMark = reader.CountLinesAfterEndMark();
    if (reader.Stopped()) {
      desktop_.SetCursor(Cursor::Default);
      return LoadEnd::Cancelled;
    }
  } catch (...) {
    // What was read before the failure stays loaded.
    if (!state_.MergeMode) list_.Clear();
    list_.Add(std::move(batch));
    throw;
  }
  if (!state_.MergeMode) list_.Clear();
  list_.Add(std::move(batch));
  ReportLinesAfterEndMark(linesAfterEndMark);
  if (tooLong == 0) return LoadEnd::Finished;
  const std::string limit = LongerThanShortText();
  desktop_.ShowMessage(MessageKind::Error, (tooLong == 1 ? "A line not loaded, it is " + limit + "; it begins:\r"
                                                         : std::to_string(tooLong) + " lines not loaded, they are " +
                                                               limit + "; the first begins:\r") +
                                               firstTooLong);
  return LoadEnd::Finished;
}

void ListFileLogic::ReportLinesAfterEndMark(std::size_t lines) {
  if (lines == 0) return;
  desktop_.ShowMessage(MessageKind::Error,
                       lines == 1
                           ? "1 line after an end-of-file mark (Ctrl-Z) was not loaded."
                           : std::to_string(lines) + " lines after an end-of-file mark (Ctrl-Z) were not loaded.");
}

void ListFileLogic::SaveListFile() {
  const std::string name = fields_.saveDialog1FileName;
  // Loaded, the list would end at the mark, and every entry after it would be lost.
  for (std::size_t i = 0; i < list_.Count(); ++i) {
    if (list_.Text(i).find(kEndOfFileMark) == std::string::npos) continue;
    desktop_.ShowMessage(MessageKind::Error,
                         "Not saved, an entry holds an end-of-file mark (Ctrl-Z), at which the list would end when "
                         "loaded:\r" +
                             std::string(list_.Text(i)));
    return;
  }
  // A hidden file is no ordinary file, but it is not overwritten unasked either.
  const bool exists = fs_.IsOrdinaryFile(name) || (NamePart(name).starts_with('.') && fs_.Resolve(name));
  if (exists && !desktop_.Confirm(MessageKind::Confirmation, "File already exists.. Overwrite?")) return;
  desktop_.SetCursor(Cursor::Hourglass);
  // Written whole to a new file that then takes the old one's place: a full disk or a crash leaves
  // the old list as it was.
  fs_.ReplaceFile(name, ListFileBytes(state_.ListHeader, list_));
}

bool ListFileLogic::Fits(const std::string& chosen, std::string_view notDone) {
  if (chosen.size() <= kShortTextBytes) return true;
  desktop_.ShowMessage(MessageKind::Error,
                       std::string(notDone) + ", the path is " + LongerThanShortText() + ":\r" + chosen);
  return false;
}

void ListFileLogic::LoadOrSaveChosen(const std::optional<std::string>& chosen, std::string_view notDone,
                                     std::string& dialogFileName, const std::function<LoadEnd()>& loadOrSave) {
  if (!chosen || !Fits(*chosen, notDone)) return;
  std::string lastName = std::exchange(dialogFileName, *chosen);
  const std::string packName = PackNameOf(*chosen);
  if (loadOrSave() == LoadEnd::Cancelled) {
    dialogFileName = std::move(lastName);
    return;
  }
  fields_.packName = packName;
  updateStatus_();
}

void ListFileLogic::LoadList1Click() {
  const MergeModeOffAtEnd mergeModeOff(state_);
  LoadOrSaveChosen(desktop_.OpenFileDialog(OpenDialog1()), "Not loaded", fields_.openDialog1FileName,
                   [this] { return LoadListFile(); });
}

void ListFileLogic::MergeList1Click() {
  state_.MergeMode = true;
  LoadList1Click();
}

void ListFileLogic::SaveList2Click() {
  // Once a list was loaded, merged or taken as the QuickList, saving offers that file.
  if (!fields_.openDialog1FileName.empty()) fields_.saveDialog1FileName = fields_.openDialog1FileName;
  LoadOrSaveChosen(desktop_.SaveFileDialog(SaveDialog1()), "Not saved", fields_.saveDialog1FileName, [this] {
    SaveListFile();
    return LoadEnd::Finished;
  });
}

void ListFileLogic::SelectQuickList1Click() {
  fields_.openDialog2FileName = state_.QuickListFile;
  const auto chosen = desktop_.OpenFileDialog(OpenDialog2());
  if (!chosen || !Fits(*chosen, "Not chosen as the QuickList")) return;
  fields_.openDialog2FileName = *chosen;
  if (!fs_.IsOrdinaryFile(*chosen)) {
    const std::string what = fs_.WhatIsThere(*chosen);
    desktop_.ShowMessage(MessageKind::Error, what.empty() ? "File doesn't exist."
                                                          : NotOrdinary("Not chosen as the QuickList", what, *chosen));
    return;
  }
  // Written as it stands, a line break would end the settings line and start another.
  if (chosen->find_first_of("\r\n") != std::string::npos) {
    desktop_.ShowMessage(MessageKind::Error,
                         "Not chosen as the QuickList, the path holds a line break, which the settings file cannot "
                         "store.");
    return;
  }
  state_.QuickListFile = *chosen;
  writeQuickLoad_(state_.QuickListFile);
  fields_.quickListEnabled = !state_.QuickListFile.empty();
  if (desktop_.Confirm(MessageKind::Confirmation, "Load Quicklist now ?")) QuickListClick();
}

void ListFileLogic::QuickListClick() {
  const std::string name = state_.QuickListFile;
  std::string lastName = std::exchange(fields_.openDialog1FileName, name);
  if (LoadListFile() == LoadEnd::Cancelled) {
    fields_.openDialog1FileName = std::move(lastName);
    return;
  }
  fields_.packName = PackNameOf(name);
  updateStatus_();
}

}  // namespace gandrola
