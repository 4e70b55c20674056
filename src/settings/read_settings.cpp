#include "settings/read_settings.h"

#include "platform/files.h"

namespace gandrola {
namespace {

// Read with this default, a text key counts as missing.
constexpr std::string_view kMissing = "error";

// Where a text key read back as missing, writes the repair and takes it into the field.
void Repair(TIniFile& ini, std::string_view section, std::string_view key, std::string& field,
            std::string_view repaired) {
  if (field != kMissing) return;
  ini.WriteText(section, key, repaired);
  field = repaired;
}

}  // namespace

std::string SettingsPath(const PackState& state) {
  return state.StartDir + "/" + std::string(kSettingsFileName);
}

void ReadSettings(PackState& state, FileSystem& fs, const std::function<void(Format)>& checkFormatButton) {
  state.IniFile = std::make_unique<TIniFile>(fs, SettingsPath(state));
  TIniFile& ini = *state.IniFile;

  state.ShowIndicator = ini.ReadFlag("global", "Indicator", true);
  state.CurrentFormat = ini.ReadText("global", "format", kMissing);
  state.QuickListFile = ini.ReadText("global", "quickload", kMissing);
  state.EditComLine = ini.ReadFlag("global", "EditComLine", false);
  state.DoCommentFile = ini.ReadFlag("CommentFile", "DoCommentFile", false);
  state.CommentFileName = ini.ReadText("CommentFile", "CommentFile", kMissing);
  if (state.CommentFileName == kMissing) {
    ini.WriteFlag("CommentFile", "DoCommentFile", false);
    ini.WriteText("CommentFile", "CommentFile", "");
    state.DoCommentFile = false;
    state.CommentFileName.clear();
  }

  for (const Format format : kAllFormats) {
    state.Switches[IndexOf(format)] = ini.ReadText(InfoOf(format).section, "Switches", kMissing);
  }
  for (const Format format : kAllFormats) {
    state.BasicArgs[IndexOf(format)] = ini.ReadText(InfoOf(format).section, "Basic", kMissing);
  }
  for (const Format format : kAllFormats) {
    state.Compression[IndexOf(format)] = ini.ReadText(InfoOf(format).section, "Compression", kMissing);
  }

  for (const Format format : {Format::ZIP, Format::RAR, Format::ARJ}) {
    Repair(ini, InfoOf(format).section, "Compression", state.Compression[IndexOf(format)], kNormal);
  }
  for (const Format format : kAllFormats) {
    Repair(ini, InfoOf(format).section, "Basic", state.BasicArgs[IndexOf(format)], InfoOf(format).defaultBasic);
  }
  for (const Format format : kAllFormats) {
    Repair(ini, InfoOf(format).section, "Switches", state.Switches[IndexOf(format)], "");
  }

  if (state.QuickListFile == kMissing) {
    Repair(ini, "global", "quickload", state.QuickListFile, "");
  } else if (!fs.IsOrdinaryFile(state.QuickListFile)) {
    state.QuickListFile.clear();  // the stale name stays stored
  }

  Repair(ini, "global", "format", state.CurrentFormat, "ARJ");

  for (const Format format : kAllFormats) {
    if (state.CurrentFormat == InfoOf(format).name) checkFormatButton(format);
  }
}

}  // namespace gandrola
