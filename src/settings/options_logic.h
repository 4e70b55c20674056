#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/pack_state.h"

namespace gandrola {

class Desktop;
class FileSystem;

// The compression radio buttons of GroupBox1: one exclusive group, each captioned with its level.
enum class CompressionBtn : std::uint8_t { MaximumBtn, NormalBtn, FastBtn, StoreBtn };
inline constexpr std::array<CompressionBtn, 4> kCompressionBtns = {
    CompressionBtn::MaximumBtn, CompressionBtn::NormalBtn, CompressionBtn::FastBtn, CompressionBtn::StoreBtn};

// The compression level a radio button stands for: its caption.
std::string_view LevelOf(CompressionBtn button);
// The radio button of an exactly equal level, or nullopt for any other text.
std::optional<CompressionBtn> ButtonOf(std::string_view level);

// Edit2's background as UpdateCommentControls sets it; the window maps it to its colour scheme.
enum class FieldColour { Disabled, Window };

// Where a handler moved the keyboard focus: into Edit2, or out of every control of the dialog.
enum class OptionsFocus { Edit2, NoControl };

// How a handler ended the dialog's modal showing.
enum class ModalResult { Ok, Cancel };

inline constexpr std::string_view kGroupBox1Caption = "Compression Type for ";
inline constexpr std::string_view kLabel1Caption = "Additional switches for ";

// GroupBox1's caption while format is the current one.
std::string GroupBox1CaptionOf(std::string_view format);

// What the options dialog's controls hold. The dialog lives as long as the program, so this
// lasts from one showing to the next; the window shows it and reports the user's changes.
struct OptionsControls {
  std::string GroupBox1 = std::string(kGroupBox1Caption);  // its caption
  std::string Label2;                                      // its caption
  bool CheckBox1 = false;                                  // checked: "Edit Parameter Line before Pack"
  bool CheckBox2 = false;                                  // checked: "Comment File (-z Switch)"
  bool CheckBox3 = false;                                  // checked: "Show Progress indicator ..."
  std::string Edit1;                                       // text: one line of at most 255 bytes
  std::string Edit2;
  std::optional<CompressionBtn> CompressionBtnChecked;  // none when the dialog is built
  bool Edit2Enabled = true;
  bool SpeedButton1Enabled = true;
  FieldColour Edit2Colour = FieldColour::Window;
  bool operator==(const OptionsControls&) const = default;
};

// The options dialog's handlers, free of any toolkit: it edits the current format's switches and
// compression level and the global options in state, and writes them to the settings file on OK.
class OptionsLogic {
 public:
  OptionsLogic(PackState& state, FileSystem& fs, Desktop& desktop);

  const OptionsControls& Controls() const { return controls_; }

  // The user's changes to the controls. The edit fields hold one line: line breaks at either end
  // are dropped, a text with one inside is refused with a message and the field keeps what it
  // held, and the text is cut to 255 bytes.
  void SetCheckBox1(bool checked) { controls_.CheckBox1 = checked; }
  // Runs CheckBox2Click when the state changes.
  void SetCheckBox2(bool checked);
  void SetCheckBox3(bool checked) { controls_.CheckBox3 = checked; }
  void SetEdit1Text(std::string_view text);
  void SetEdit2Text(std::string_view text);
  void CheckCompressionBtn(CompressionBtn button) { controls_.CompressionBtnChecked = button; }

  // Once per showing: loads the controls from state for the current format.
  void FormActivate();
  // Edit2 and SpeedButton1 enabled, and Edit2's colour, from CheckBox2.
  void UpdateCommentControls();
  void CheckBox2Click() { UpdateCommentControls(); }
  // Browse: OpenDialog1 starts with the name it returned last; the chosen path goes into Edit2.
  // A path Edit2 cannot hold exactly (a line break, more than 255 bytes) is refused with a message.
  void SpeedButton1Click();
  // Copies the controls into state and writes the seven settings, in order. The showing ends
  // whether or not they were written: a refused write throws SettingsWriteError, and what was
  // set before it stays set.
  void OKBtnClick();
  // Ends the showing; nothing changes.
  void CancelBtnClick();

  // Where the last handler moved the focus, once; nullopt when it moved none.
  std::optional<OptionsFocus> TakeFocusMove();
  // How the last handler ended the showing, once; nullopt while it goes on.
  std::optional<ModalResult> TakeModalResult();

 private:
  PackState& state_;
  FileSystem& fs_;
  Desktop& desktop_;
  OptionsControls controls_;
  std::string openDialog1FileName_;  // what OpenDialog1 returned last
  std::optional<OptionsFocus> focusMove_;
  std::optional<ModalResult> modalResult_;
};

}  // namespace gandrola
