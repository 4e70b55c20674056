#include "settings/read_settings.h"

#include <vector>

#include "platform/files.h"
#include "settings/ini_file.h"
#include "state/settings_keys.h"

namespace gandrola {
namespace {

// The repairs, written in one replacing of the file once every step is done: a first start makes
// the file with one wait for the disk, not one per key. A refused write is kept for the caller.
class RepairWriter {
 public:
  void Write(std::string_view section, std::string_view key, std::string_view value) {
    repairs_.push_back({std::string(section), std::string(key), std::string(value)});
  }
  // Where a text key read back as missing: the field takes the repaired value, then it is written.
  void Repair(std::string_view section, std::string_view key, std::string& field, std::string_view repaired) {
    if (field != kMissingText) return;
    field = repaired;
    Write(section, key, repaired);
  }
  std::optional<SettingsWriteError> WriteAll(TIniFile& ini) const {
    if (repairs_.empty()) return std::nullopt;
    std::vector<IniText> texts;
    for (const PendingText& repair : repairs_) texts.push_back({repair.section, repair.key, repair.value});
    try {
      ini.WriteTexts(texts);
    } catch (const SettingsWriteError& error) {
      return error;
    }
    return std::nullopt;
  }

 private:
  struct PendingText {
    std::string section, key, value;
  };
  std::vector<PendingText> repairs_;
};

}  // namespace

std::optional<SettingsWriteError> ReadSettings(PackState& state, FileSystem& fs,
                                               const std::function<void(Format)>& checkFormatButton) {
  TIniFile ini(fs, SettingsPath(state));
  RepairWriter writer;

  // Every key in one reading of the file, in the order of the steps below.
  std::vector<IniKey> keys;
  for (const SettingsKey key : {kIndicatorKey, kFormatKey, kQuickLoadKey, kEditComLineKey, kDoCommentFileKey,
                                kCommentFileKey}) {
    keys.push_back({key.section, key.key});
  }
  for (const std::string_view key : {kSwitchesKey, kBasicKey, kCompressionKey}) {
    for (const Format format : kAllFormats) keys.push_back({InfoOf(format).section, key});
  }
  const std::vector<std::optional<std::string>> values = ini.ReadValues(keys);
  std::size_t next = 0;
  const auto text = [&] { return values[next++].value_or(std::string(kMissingText)); };
  const auto flag = [&](bool defaultFlag) { return ParseFlag(values[next++].value_or("")).value_or(defaultFlag); };

  state.ShowIndicator = flag(true);
  state.CurrentFormat = text();
  state.QuickListFile = text();
  state.EditComLine = flag(false);
  state.DoCommentFile = flag(false);
  state.CommentFileName = text();
  if (state.CommentFileName == kMissingText) {
    state.DoCommentFile = false;
    state.CommentFileName.clear();
    writer.Write(kDoCommentFileKey.section, kDoCommentFileKey.key, FlagText(false));
    writer.Write(kCommentFileKey.section, kCommentFileKey.key, "");
  }

  for (const Format format : kAllFormats) state.Switches[IndexOf(format)] = text();
  for (const Format format : kAllFormats) state.BasicArgs[IndexOf(format)] = text();
  for (const Format format : kAllFormats) state.Compression[IndexOf(format)] = text();

  for (const Format format : {Format::ZIP, Format::RAR, Format::ARJ}) {
    writer.Repair(InfoOf(format).section, kCompressionKey, state.Compression[IndexOf(format)], kNormal);
  }
  for (const Format format : kAllFormats) {
    writer.Repair(InfoOf(format).section, kBasicKey, state.BasicArgs[IndexOf(format)], InfoOf(format).defaultBasic);
  }
  for (const Format format : kAllFormats) {
    writer.Repair(InfoOf(format).section, kSwitchesKey, state.Switches[IndexOf(format)], "");
  }

  if (state.QuickListFile == kMissingText) {
    writer.Repair(kQuickLoadKey.section, kQuickLoadKey.key, state.QuickListFile, "");
  } else if (!fs.IsOrdinaryFile(state.QuickListFile)) {
    state.QuickListFile.clear();  // the stale name stays stored
  }

  writer.Repair(kFormatKey.section, kFormatKey.key, state.CurrentFormat, InfoOf(Format::ARJ).name);

  const auto refused = writer.WriteAll(ini);
  for (const Format format : kAllFormats) {
    if (state.CurrentFormat == InfoOf(format).name) checkFormatButton(format);
  }
  return refused;
}

}  // namespace gandrola
