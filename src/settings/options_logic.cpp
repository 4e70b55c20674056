#include "settings/options_logic.h"

#include <utility>

#include "platform/desktop.h"
#include "platform/text.h"
#include "settings/ini_file.h"
#include "state/settings_keys.h"

namespace gandrola {
namespace {

// The format whose name is exactly text; a hand-edited settings file may name none.
std::optional<Format> FormatNamed(std::string_view text) {
  for (const Format format : kAllFormats) {
    if (InfoOf(format).name == text) return format;
  }
  return std::nullopt;
}

// What a one-line field holds of a text: its line breaks (CR LF, CR or LF) dropped at either end, as a
// pasted line brings its own, and at most 255 bytes. nullopt for a line break inside: joined, the
// lines would be another text (a path "/a" LF "b" is no "/a b").
std::optional<std::string> OneLine(std::string_view text) {
  constexpr std::string_view kBreaks = "\r\n";
  const auto first = text.find_first_not_of(kBreaks);
  if (first == std::string_view::npos) return std::string();
  text = text.substr(first, text.find_last_not_of(kBreaks) - first + 1);
  if (text.find_first_of(kBreaks) != std::string_view::npos) return std::nullopt;
  return CutText(text);
}

constexpr std::string_view kHoldsLineBreak = "Not taken as comment file, the path holds a line break:\n";
constexpr std::string_view kSwitchesHoldLineBreak = "Not taken as switches, the text holds a line break:\n";

}  // namespace

std::string GroupBox1CaptionOf(std::string_view format) {
  return std::string(kGroupBox1Caption) + std::string(format) + ":";
}

std::string_view LevelOf(CompressionBtn button) {
  switch (button) {
    case CompressionBtn::MaximumBtn: return kMaximum;
    case CompressionBtn::NormalBtn: return kNormal;
    case CompressionBtn::FastBtn: return kFast;
    case CompressionBtn::StoreBtn: return kStore;
  }
  return kNormal;
}

std::optional<CompressionBtn> ButtonOf(std::string_view level) {
  for (const CompressionBtn button : kCompressionBtns) {
    if (LevelOf(button) == level) return button;
  }
  return std::nullopt;
}

OptionsLogic::OptionsLogic(PackState& state, FileSystem& fs, Desktop& desktop)
    : state_(state), fs_(fs), desktop_(desktop) {}

void OptionsLogic::SetCheckBox2(bool checked) {
  if (controls_.CheckBox2 == checked) return;
  controls_.CheckBox2 = checked;
  CheckBox2Click();
}

void OptionsLogic::SetEdit1Text(std::string_view text) {
  if (auto line = OneLine(text)) {
    controls_.Edit1 = std::move(*line);
  } else {
    desktop_.ShowMessage(MessageKind::Error, std::string(kSwitchesHoldLineBreak) + std::string(text));
  }
}

void OptionsLogic::SetEdit2Text(std::string_view text) {
  if (auto line = OneLine(text)) {
    controls_.Edit2 = std::move(*line);
  } else {
    desktop_.ShowMessage(MessageKind::Error, std::string(kHoldsLineBreak) + std::string(text));
  }
}

void OptionsLogic::FormActivate() {
  controls_.GroupBox1 = GroupBox1CaptionOf(state_.CurrentFormat);
  state_.OptionsCompression = state_.Compression[state_.FormatIndex];
  // A level that is none of the four leaves the group as it was.
  if (const auto button = ButtonOf(state_.OptionsCompression)) controls_.CompressionBtnChecked = button;
  controls_.CheckBox1 = state_.EditComLine;
  SetCheckBox2(state_.DoCommentFile);
  controls_.CheckBox3 = state_.ShowIndicator;
  if (const auto format = FormatNamed(state_.CurrentFormat)) controls_.Edit1 = state_.Switches[IndexOf(*format)];
  controls_.Label2 = state_.CurrentFormat + ":";
  controls_.Edit2Enabled = true;
  focusMove_ = OptionsFocus::Edit2;
  controls_.Edit2 = state_.CommentFileName;
  UpdateCommentControls();
}

void OptionsLogic::UpdateCommentControls() {
  controls_.Edit2Enabled = controls_.CheckBox2;
  controls_.SpeedButton1Enabled = controls_.CheckBox2;
  controls_.Edit2Colour = controls_.Edit2Enabled ? FieldColour::Window : FieldColour::Disabled;
  // Disabled while it holds the focus, Edit2 loses it, and no other control takes it.
  if (!controls_.Edit2Enabled && focusMove_ == OptionsFocus::Edit2) focusMove_ = OptionsFocus::NoControl;
}

void OptionsLogic::SpeedButton1Click() {
  FileDialogRequest request;
  request.title = "Select Comment File";
  request.filter = "All Files (*.*)|*.*";
  request.fileName = openDialog1FileName_;
  request.fileMustExist = false;
  const auto chosen = desktop_.OpenFileDialog(request);
  if (!chosen) return;
  openDialog1FileName_ = *chosen;
  // A cut or joined path would name another file.
  if (chosen->find_first_of("\r\n") != std::string::npos) {
    desktop_.ShowMessage(MessageKind::Error, std::string(kHoldsLineBreak) + *chosen);
    return;
  }
  if (chosen->size() > kShortTextBytes) {
    desktop_.ShowMessage(MessageKind::Error,
                         "Not taken as comment file, the path is " + LongerThanShortText() + ":\n" + *chosen);
    return;
  }
  focusMove_ = OptionsFocus::Edit2;
  controls_.Edit2 = *chosen;
}

void OptionsLogic::OKBtnClick() {
  // Set first: pressing OK ends the showing once this handler returns, finished or not.
  modalResult_ = ModalResult::Ok;
  state_.EditComLine = controls_.CheckBox1;
  state_.DoCommentFile = controls_.CheckBox2;
  state_.ShowIndicator = controls_.CheckBox3;
  state_.CommentFileName = controls_.Edit2;
  if (controls_.CompressionBtnChecked) state_.OptionsCompression = LevelOf(*controls_.CompressionBtnChecked);
  if (const auto format = FormatNamed(state_.CurrentFormat)) state_.Switches[IndexOf(*format)] = controls_.Edit1;

  // One replacing of the file: the seven keys land together or not at all, with one wait for the disk.
  const IniText texts[] = {
      {kFormatKey.section, kFormatKey.key, state_.CurrentFormat},
      {kEditComLineKey.section, kEditComLineKey.key, FlagText(state_.EditComLine)},
      // The current format's section, spelled as CurrentFormat is: the file finds "ARJ" as "Arj".
      {state_.CurrentFormat, kSwitchesKey, controls_.Edit1},
      {state_.CurrentFormat, kCompressionKey, state_.OptionsCompression},
      {kCommentFileKey.section, kCommentFileKey.key, controls_.Edit2},
      {kDoCommentFileKey.section, kDoCommentFileKey.key, FlagText(controls_.CheckBox2)},
      {kIndicatorWrittenKey.section, kIndicatorWrittenKey.key, FlagText(controls_.CheckBox3)},
  };
  TIniFile(fs_, SettingsPath(state_)).WriteTexts(texts);
  state_.Compression[state_.FormatIndex] = state_.OptionsCompression;
}

void OptionsLogic::CancelBtnClick() { modalResult_ = ModalResult::Cancel; }

std::optional<OptionsFocus> OptionsLogic::TakeFocusMove() { return std::exchange(focusMove_, std::nullopt); }

std::optional<ModalResult> OptionsLogic::TakeModalResult() { return std::exchange(modalResult_, std::nullopt); }

}  // namespace gandrola
