/*
 * Turns chosen, dropped or command-line files into package list entries. Dropped and named paths
 * go through AddOrdinaryFiles, which keeps only ordinary files under a cancellable progress. The
 * chooser's OK goes straight to StartAdding, and both routes set files_ and ChooserLastIndex
 * there. StartAdding either adds at once or shows the gauge, whose activation starts the timer
 * whose tick does the adding. AddAndClose then clears files_, closes the window and updates the
 * status, and only after that reports the refused entries and the items passed over.
 */
#include "chooser/chooser_logic.h"

#include <algorithm>
#include <utility>

#include "packlist/package_list.h"
#include "platform/desktop.h"
#include "platform/file_url.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/text.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

// Dropped or named files report their checking's progress, and may be cancelled, every this many files.
constexpr std::size_t kFilesCheckedPerStep = 256;

}  // namespace

// Example: directory "/home/a" with name "../b/./c" takes home, a, then pops a for "..", then
// takes b and c, giving "/home/b/c". A ".." at the root pops nothing, so "/.." gives "/".
std::string FullPath(std::string_view directory, std::string_view name) {
  std::vector<std::string_view> components;
  auto take = [&components](std::string_view path) {
    while (!path.empty()) {
      const auto slash = path.find('/');
      const std::string_view component = path.substr(0, slash);
      // A trailing slash leaves an empty rest, which ends the loop; doubled slashes give empty
      // components, and those are skipped.
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (component.empty() || component == ".") continue;
      if (component == "..") {
        if (!components.empty()) components.pop_back();
        continue;
      }
      components.push_back(component);
    }
  };
  if (!name.starts_with('/')) take(directory);
  take(name);
  if (components.empty()) return "/";
  std::string path;
  for (const std::string_view component : components) {
    path += '/';
    path += component;
  }
  return path;
}

std::variant<std::string, EntryRefusal> FormChooserEntry(std::string_view directory, std::string_view name) {
  const std::string path = FullPath(directory, name);
  if (const auto refusal = RefusalOfName(path)) return *refusal;
  // Upper-casing and then lowering only A-Z leaves ASCII letters lower and other letters upper:
  // "/Mu/ä.mod" becomes "/MU/Ä.MOD", then "/mu/Ä.mod".
  std::string entry = LowerAZ(UnicodeUpper(path));
  if (entry.size() > kShortTextBytes) return EntryRefusal::TooLong;
  return entry;
}

std::optional<std::string> ChooserEntry(std::string_view directory, std::string_view name) {
  auto formed = FormChooserEntry(directory, name);
  if (auto* entry = std::get_if<std::string>(&formed)) return std::move(*entry);
  return std::nullopt;
}

int ProgressAfter(std::int32_t index, std::int32_t lastIndex) {
  // Worked: with lastIndex 7, index 0 gives done 100 and all 8, so 12 rest 4; twiceRest equals all
  // and 12 is even, so the value stays 12. Index 2 gives 37 rest 4, and 37 is odd, so the value
  // becomes 38.
  const std::int64_t done = 100 * (static_cast<std::int64_t>(index) + 1);
  const std::int64_t all = static_cast<std::int64_t>(lastIndex) + 1;
  std::int64_t progress = done / all;
  const std::int64_t twiceRest = 2 * (done % all);
  if (twiceRest > all || (twiceRest == all && progress % 2 == 1)) ++progress;
  return static_cast<int>(progress);
}

ChooserLogic::ChooserLogic(PackState& state, PackageList& list, FileSystem& fs, Desktop& desktop,
                           ChooserWindows& windows, std::function<void()> updateStatus)
    : state_(state),
      list_(list),
      fs_(fs),
      desktop_(desktop),
      windows_(windows),
      updateStatus_(std::move(updateStatus)) {}

void ChooserLogic::OkBtnClick(ChooserFiles files) { StartAdding(std::move(files), true); }

void ChooserLogic::FilesDropped(const std::vector<std::string>& urls) {
  std::vector<std::string> paths;
  std::size_t remote = 0;
  for (const std::string& url : urls) {
    if (auto path = PathOfFileUrl(url)) {
      paths.push_back(std::move(*path));
    } else {
      ++remote;
    }
  }
  AddOrdinaryFiles(std::move(paths), remote, Outside::Drop);
}

void ChooserLogic::FilesNamed(const std::vector<std::string>& names) {
  const std::string directory = fs_.CurrentDirectory();
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(FullPath(directory, name));
  AddOrdinaryFiles(std::move(paths), 0, Outside::CommandLine);
}

void ChooserLogic::AddOrdinaryFiles(std::vector<std::string> paths, std::size_t passedOver, Outside from) {
  // Constructed, not assigned: GCC 12 sees a false overlap in assigning "/" (-Wrestrict).
  ChooserFiles files{.directory = "/", .names = {}, .selected = {}};
  // Set before the loop, so items the caller already passed over are counted together with those
  // that are not files.
  passedOver_ = passedOver;
  passedOverFrom_ = from;
  {
    // Many files take a while to check: the progress shows, and lets the user cancel, as a load does.
    const ProgressScope progress(desktop_, "Adding files...", "Checking the files");
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // Checked at i = 0, 256, 512 and so on; a false return is taken as a cancel.
      if (i % kFilesCheckedPerStep == 0 && !desktop_.Progress(i, paths.size())) {
        passedOver_ = 0;
        return;  // cancelled: nothing added, nothing reported
      }
      if (fs_.IsOrdinaryFile(paths[i])) {
        files.names.push_back(std::move(paths[i]));
      } else {
        ++passedOver_;
      }
    }
  }
  // With nothing to add, the items passed over are still reported here, since no adding will
  // report them.
  if (files.names.empty()) {
    ReportPassedOver();
    return;
  }
  files.selected.assign(files.names.size(), true);
  StartAdding(std::move(files), false);
}

void ChooserLogic::StartAdding(ChooserFiles files, bool inChooser) {
  desktop_.SetCursor(Cursor::Hourglass);
  files_ = std::move(files);
  // An empty list gives -1, so the adding loop does not run.
  state_.ChooserLastIndex = static_cast<std::int32_t>(files_.names.size()) - 1;
  // With the indicator on, the adding waits for the gauge to activate and the timer to tick; the
  // chooser closes now with OK.
  if (state_.ShowIndicator) {
    windows_.ShowGauge();
    if (inChooser) windows_.CloseChooser(true);
    return;
  }
  AddAndClose(false, [this, inChooser] {
    if (inChooser) windows_.CloseChooser(true);
  });
}

void ChooserLogic::CancelBtnClick() {
  windows_.CloseChooser(false);
  windows_.BringMainWindowToFront();
}

void ChooserLogic::GaugeFormActivate() {
  // Reset so that the first changed value is drawn.
  shownProgress_ = 0;
  windows_.ShowProgress(0);
  windows_.SetTimerEnabled(true);
}

void ChooserLogic::Timer1Timer() {
  windows_.SetTimerEnabled(false);
  AddAndClose(true, [this] { windows_.CloseGauge(); });
}

void ChooserLogic::AddAndClose(bool withProgress, const std::function<void()>& close) {
  std::array<std::vector<std::string>, kEntryRefusalCount> refused;
  try {
    refused = AddSelectedFiles(withProgress);
  } catch (...) {
    // A full list: the dialogs and the main window go back to rest before the error box shows.
    files_ = {};
    passedOver_ = 0;
    close();
    updateStatus_();
    throw;
  }
  files_ = {};
  ReturnFreedMemory();  // the chosen names and the new entries' making
  close();
  desktop_.SetCursor(Cursor::Default);
  updateStatus_();
  ReportRefused(refused);
  ReportPassedOver();
}

std::array<std::vector<std::string>, kEntryRefusalCount> ChooserLogic::AddSelectedFiles(bool withProgress) {
  const std::int32_t lastIndex = state_.ChooserLastIndex;
  const auto selectedCount = static_cast<std::size_t>(std::count(files_.selected.begin(), files_.selected.end(), true));
  std::vector<std::string> accepted;  // two names that differ only in case give one entry, added once
  accepted.reserve(selectedCount);
  std::array<std::vector<std::string>, kEntryRefusalCount> refused;
  for (std::int32_t i = 0; i <= lastIndex; ++i) {
    const auto item = static_cast<std::size_t>(i);
    // The bounds checks skip an index past the names or the flags, but that item still moves the
    // progress.
    if (item < files_.names.size() && item < files_.selected.size() && files_.selected[item]) {
      const std::string& name = files_.names[item];
      auto formed = FormChooserEntry(files_.directory, name);
      if (auto* entry = std::get_if<std::string>(&formed)) {
        accepted.push_back(std::move(*entry));
      } else {
        refused[static_cast<std::size_t>(std::get<EntryRefusal>(formed))].push_back(FullPath(files_.directory, name));
      }
    }
    // Only a changed value is drawn: 100,000 items cost at most 101 repaints.
    if (withProgress) {
      const int progress = ProgressAfter(i, lastIndex);
      if (progress != shownProgress_) {
        shownProgress_ = progress;
        windows_.ShowProgress(progress);
      }
    }
  }
  list_.AddMissing(std::move(accepted));
  return refused;
}

void ChooserLogic::ReportRefused(const std::array<std::vector<std::string>, kEntryRefusalCount>& refused) {
  for (std::size_t reason = 0; reason < kEntryRefusalCount; ++reason) {
    const std::vector<std::string>& paths = refused[reason];
    if (paths.empty()) continue;
    // One box per reason, giving the count and the first path.
    desktop_.ShowMessage(MessageKind::Error,
                         RefusalMessage(static_cast<EntryRefusal>(reason), paths.size(), paths.front()));
  }
}

void ChooserLogic::ReportPassedOver() {
  // Zeroed as it is read, so no count is reported twice.
  const std::size_t count = std::exchange(passedOver_, 0);
  if (count == 0) return;
  struct Wording {
    const char* one;
    const char* many;
    const char* rule;
  };
  // Example: one dropped item gives "1 dropped item was passed over: ...", and three give "3
  // dropped items were passed over: ...".
  const Wording wording =
      passedOverFrom_ == Outside::CommandLine
          ? Wording{" file named on the command line was", " files named on the command line were",
                    "only files that exist are added to the list, not directories or hidden files."}
          : Wording{" dropped item was", " dropped items were",
                    "only local files are added to the list, not directories, hidden files or remote items."};
  desktop_.ShowMessage(MessageKind::Error, std::to_string(count) + (count == 1 ? wording.one : wording.many) +
                                               " passed over: " + wording.rule);
}

}  // namespace gandrola
