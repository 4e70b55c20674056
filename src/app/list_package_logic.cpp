/*
 * Carries the main window's behaviour without any widgets. Each click, key or focus handler
 * changes the shared PackState, PackageList and window model, then calls UpdateStatus, which
 * recomputes the enabled flags and the four header sections from them. List-file commands go to
 * ListFiles, which holds references to the window's name fields and a callback to UpdateStatus;
 * packing, clipboard and archiver lookups go to free functions. FormCreate runs first: it fills
 * the state from the settings file and disables each format whose archiver is missing.
 */
#include "app/list_package_logic.h"

#include "app/window_host.h"
#include "packing/availability.h"
#include "packing/external_open.h"
#include "packing/pack_run.h"
#include "packlist/clipboard.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/text.h"
#include "settings/ini_file.h"
#include "settings/read_settings.h"

namespace gandrola {

// For example, 3 selected of 10 entries gives "Files: 3/10".
std::string FilesSection(std::size_t selected, std::size_t count) {
  return "Files: " + std::to_string(selected) + "/" + std::to_string(count);
}

std::string MethodSection(std::string_view format) { return std::string(format) + " Method "; }

// Both texts are 21 characters, padded with spaces, so the section keeps its width when validity
// changes.
std::string PackNameSection(bool valid) { return valid ? " Pack name valid     " : " Pack name NOT valid "; }

std::string QuickListSection(bool selected, std::string_view quickListFile) {
  return selected ? " Quicklist=" + std::string(NamePart(quickListFile)) : " No Quicklist selected ";
}

// Gives the widest text each header section can show, for sizing it. These are the files count
// with both numbers at the default capacity, every format's method text, both pack-name texts, and
// the no-quicklist text, since a chosen QuickList's name has no fixed width.
std::array<std::vector<std::string>, 4> WidestHeaderTexts() {
  std::array<std::vector<std::string>, 4> widest;
  widest[0] = {FilesSection(PackageList::kDefaultCapacity, PackageList::kDefaultCapacity)};
  for (const Format format : kAllFormats) widest[1].push_back(MethodSection(InfoOf(format).name));
  widest[2] = {PackNameSection(true), PackNameSection(false)};
  widest[3] = {QuickListSection(false, "")};
  return widest;
}

// listFiles_ keeps references into window_ and state_. Its two callbacks refresh the status and
// store a chosen QuickList path under kQuickLoadKey in the settings file, which is opened anew on
// each write.
ListPackageLogic::ListPackageLogic(FileSystem& fs, Desktop& desktop, WindowHost& windows)
    : fs_(fs),
      desktop_(desktop),
      windows_(windows),
      listFiles_(
          state_, list_,
          {window_.packName, window_.openDialog1FileName, window_.saveDialog1FileName, window_.openDialog2FileName,
           window_.enabled[static_cast<std::size_t>(Control::QuickList)]},
          fs_, desktop_, [this] { UpdateStatus(); },
          [this](const std::string& path) { TIniFile(fs_, SettingsPath(state_)).WriteText(kQuickLoadKey, path); }) {}

void ListPackageLogic::FormCreate() {
  desktop_.SetCursor(Cursor::Hourglass);
  state_.TempListName = kTempListName;
  state_.UndoList.clear();
  window_.header = {"count", "method", "packname", "quicklist"};
  state_.ListHeader = kListHeader;
  // Kept whole: a cut directory would name another place.
  state_.StartDir = fs_.CurrentDirectory();
  // The callback checks each format the settings name; the three explicit calls below then set
  // every format by CurrentFormat, so the group ends up matching the stored format.
  const auto refused = ReadSettings(state_, fs_, [this](Format format) { SetFormatChecked(format, true); });
  SetFormatChecked(Format::ARJ, state_.CurrentFormat == InfoOf(Format::ARJ).name);
  SetFormatChecked(Format::ZIP, state_.CurrentFormat == InfoOf(Format::ZIP).name);
  SetFormatChecked(Format::RAR, state_.CurrentFormat == InfoOf(Format::RAR).name);
  window_.SetEnabled(Control::QuickList, !state_.QuickListFile.empty());
  // Checked in the order ARJ, ZIP, RAR; only ever disables.
  const auto present = FindArchivers(state_, fs_);
  for (const Format format : {Format::ARJ, Format::ZIP, Format::RAR}) {
    if (present[IndexOf(format)]) continue;
    window_.SetEnabled(RadioButtonOf(format), false);
    window_.SetEnabled(TypeMenuItemOf(format), false);
  }
  // A refusal from ReadSettings is rethrown only after the window is fully set up, so the form is
  // usable when the caller reports it.
  if (refused) throw *refused;
}

void ListPackageLogic::FormActivate() {
  windows_.FocusList();
  UpdateStatus();
}

// The settings file is named, not held open: nothing to release or write on the way out.
void ListPackageLogic::FormClose() {}

bool ListPackageLogic::PackNameValid() const {
  const std::string& name = window_.packName;
  // A pack name must be non-empty and hold no dot and no slash of either kind: "backup" is valid,
  // "backup.zip" and "a/b" are not.
  return !name.empty() && name.find_first_of(".\\/") == std::string::npos;
}

void ListPackageLogic::UpdateStatus() {
  window_.SetEnabled(Control::Undo1, !state_.UndoList.empty());
  const bool anySelected = list_.SelectedCount() > 0;
  window_.SetEnabled(Control::Cut1, anySelected);
  window_.SetEnabled(Control::EditApp1, anySelected);
  window_.SetEnabled(Control::SpdCut1, anySelected);
  // Files copied in a file manager paste too.
  const bool pasteable = desktop_.ClipboardHasText() || desktop_.ClipboardHasUrls();
  window_.SetEnabled(Control::Paste1, pasteable);
  window_.SetEnabled(Control::SpdPaste1, pasteable);
  window_.SetEnabled(Control::Copy1, anySelected);
  window_.SetEnabled(Control::SpdCopy1, anySelected);
  window_.SetEnabled(Control::DeleteBtn, anySelected);
  const bool anyArchiver =
      window_.IsEnabled(Control::ArjBtn) || window_.IsEnabled(Control::ZipBtn) || window_.IsEnabled(Control::RarBtn);
  // Pack needs at least one archiver button still enabled, at least one entry and a valid pack
  // name.
  window_.SetEnabled(Control::OKBtn, anyArchiver && list_.Count() > 0 && PackNameValid());

  // The checked format becomes CurrentFormat and FormatIndex; were more than one checked, the last
  // in kAllFormats would win.
  for (const Format format : kAllFormats) {
    if (!window_.IsChecked(format)) continue;
    state_.CurrentFormat = InfoOf(format).name;
    state_.FormatIndex = static_cast<std::uint8_t>(IndexOf(format));
  }

  window_.header[1] = MethodSection(state_.CurrentFormat);
  window_.header[2] = PackNameSection(PackNameValid());
  window_.header[3] = QuickListSection(window_.IsEnabled(Control::QuickList), state_.QuickListFile);
  window_.header[0] = FilesSection(list_.SelectedCount(), list_.Count());
  // Every handler that set the hourglass gets the default cursor back here.
  desktop_.SetCursor(Cursor::Default);
  if (statusListener_) statusListener_();
}

void ListPackageLogic::SetFormatChecked(Format format, bool checked) {
  bool& current = window_.formatChecked[IndexOf(format)];
  // Unchecking a format, or checking the one already checked, only stores the flag and runs no
  // handler. SetFormatChecked(ZIP, true) with ARJ checked clears ARJ, checks ZIP and runs
  // ZipBtnClick.
  if (!checked || current) {
    current = checked;
    return;
  }
  window_.formatChecked.fill(false);  // one group: checking one unchecks the others
  current = true;
  FormatBtnClick(format);
}

void ListPackageLogic::FormatBtnClick(Format format) {
  switch (format) {
    case Format::ARJ: ArjBtnClick(); break;
    case Format::RAR: RarBtnClick(); break;
    case Format::ZIP: ZipBtnClick(); break;
  }
}

void ListPackageLogic::Newpackage1Click() {
  desktop_.SetCursor(Cursor::Hourglass);
  // The settings are reread before the list is cleared, restoring the formats and texts they hold;
  // a refusal is thrown only after the window is reset.
  const auto refused = ReadSettings(state_, fs_, [this](Format format) { SetFormatChecked(format, true); });
  list_.Clear();
  window_.openDialog1FileName.clear();
  window_.saveDialog1FileName.clear();
  window_.packName.clear();
  state_.UndoList.clear();
  UpdateStatus();
  if (refused) throw *refused;
}

void ListPackageLogic::LoadList1Click() { listFiles_.LoadList1Click(); }
void ListPackageLogic::MergeList1Click() { listFiles_.MergeList1Click(); }
void ListPackageLogic::SaveList2Click() { listFiles_.SaveList2Click(); }
void ListPackageLogic::SelectQuickList1Click() { listFiles_.SelectQuickList1Click(); }
void ListPackageLogic::QuickListClick() { listFiles_.QuickListClick(); }

bool ListPackageLogic::CopySelected() {
  desktop_.SetCursor(Cursor::Hourglass);
  const ClipboardCopy copy = SelectedClipboardText(list_);
  if (copy.text) desktop_.SetClipboardText(*copy.text);
  UpdateStatus();
  // After UpdateStatus: the message shows with the default cursor.
  if (!copy.refusal.empty()) desktop_.ShowMessage(MessageKind::Error, copy.refusal);
  return copy.text.has_value();
}

void ListPackageLogic::Copy1Click() { CopySelected(); }

void ListPackageLogic::Cut1Click() {
  // Entries are deleted only when the copy put text on the clipboard, so a refused copy loses
  // nothing.
  if (CopySelected()) DeleteBtnClick();
  UpdateStatus();
}

void ListPackageLogic::Paste1Click() {
  desktop_.SetCursor(Cursor::Hourglass);
  PasteFromClipboard(list_, fs_, desktop_);
  UpdateStatus();
}

void ListPackageLogic::Quit1Click() {
  state_.UndoList.clear();
  windows_.CloseMainWindow();
}

void ListPackageLogic::SpdClose1Click() { windows_.CloseMainWindow(); }

void ListPackageLogic::Undo1Click() {
  if (state_.UndoList.empty()) return;
  desktop_.SetCursor(Cursor::Hourglass);
  // Puts back the entries of the last delete, which the list sorts into place.
  list_.Add(state_.UndoList);
  state_.UndoList.clear();
  UpdateStatus();
}

void ListPackageLogic::AddBtnClick() { windows_.ShowChooserModal(); }

void ListPackageLogic::DeleteBtnClick() {
  desktop_.SetCursor(Cursor::Hourglass);
  // The undo list is replaced, not extended: only the last delete can be undone, and a delete with
  // nothing selected empties it and disables Undo.
  state_.UndoList = list_.DeleteSelected();
  UpdateStatus();
}

void ListPackageLogic::MenuDel1Click() {
  DeleteBtnClick();
  UpdateStatus();
}

void ListPackageLogic::ListBox1Click() {
  // A click on an empty list opens the chooser to add files.
  if (list_.Count() == 0) windows_.ShowChooserModal();
  UpdateStatus();
}

void ListPackageLogic::ListBox1DragDrop(const std::vector<std::string>& urls) { windows_.AddDroppedFiles(urls); }

void ListPackageLogic::ListBox1MouseUp(MouseButton button) {
  if (button == MouseButton::Primary) ListBox1Click();
}

bool ListPackageLogic::ListBox1KeyPress(char key) {
  // Returns true only when Enter started a pack, so the caller knows the key was used.
  if (key != '\r' || !window_.IsEnabled(Control::OKBtn)) return false;
  OKBtnClick();
  return true;
}

void ListPackageLogic::ListBox1KeyUp(bool selectionChanged) {
  if (selectionChanged) ListBox1Click();
}

void ListPackageLogic::Edit2KeyPress(char key) {
  if (key != '\r') return;
  UpdateStatus();
  windows_.FocusList();
}

void ListPackageLogic::Edit2Exit() { UpdateStatus(); }

void ListPackageLogic::Edit2FocusLost(FocusLoss loss) {
  // Losing focus to another window does not count as leaving the field.
  if (loss == FocusLoss::ToAnotherControl) Edit2Exit();
}

void ListPackageLogic::Options1Click() { windows_.ShowOptionsModal(); }

void ListPackageLogic::OKBtnClick() {
  // Three independent tests of the checked state; the group lets at most one run take place.
  const PackRequest pack{state_, list_, window_.packName, fs_, desktop_};
  if (window_.IsChecked(Format::ARJ)) PackWithArj(pack);
  if (window_.IsChecked(Format::ZIP)) PackWithZip(pack);
  if (window_.IsChecked(Format::RAR)) PackWithRar(pack);
}

void ListPackageLogic::InfoBtnClick() {
  desktop_.ShowMessage(MessageKind::Information, ArchiverInfoText(state_, window_.FormatsEnabled()));
}

void ListPackageLogic::EditApp1Click() { OpenFirstSelected(state_, list_, fs_, desktop_); }

void ListPackageLogic::About1Click() { windows_.ShowAboutModal(); }

}  // namespace gandrola
