/*
 * Tests OptionsLogic, the options dialog's behaviour without a window, together with ReadSettings
 * and the settings file. Program reads a file into PackState as a start would, takes a checked
 * format and hosts the dialog with a RecordingFileSystem and a FakeDesktop that scripts message
 * boxes and file dialogs. Each test drives the dialog as a user would: FormActivate, the setters,
 * the buttons. It then compares the Controls, the focus move and modal result taken from the
 * dialog, the PackState fields, the file's bytes and what a fresh ReadSettings reads. OK writes
 * seven keys in one write; Cancel leaves both fields and file alone.
 */
#include "settings/options_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "platform/errors.h"
#include "platform/show_errors.h"
#include "settings/read_settings.h"
#include "support/fake_desktop.h"
#include "support/recording_file_system.h"
#include "support/replaced.h"
#include "support/temp_dir.h"

namespace gandrola {

// Lets gtest print controls on a mismatch. The checked button is shown by its level name, or
// "none".
void PrintTo(const OptionsControls& c, std::ostream* out) {
  *out << "{GroupBox1=" << c.GroupBox1 << " Label2=" << c.Label2 << " CheckBox1=" << c.CheckBox1
       << " CheckBox2=" << c.CheckBox2 << " CheckBox3=" << c.CheckBox3 << " Edit1=" << c.Edit1 << " Edit2=" << c.Edit2
       << " checked=" << (c.CompressionBtnChecked ? std::string(LevelOf(*c.CompressionBtnChecked)) : "none")
       << " Edit2Enabled=" << c.Edit2Enabled << " SpeedButton1Enabled=" << c.SpeedButton1Enabled
       << " Edit2Colour=" << (c.Edit2Colour == FieldColour::Window ? "window" : "disabled") << "}";
}

namespace {

using testing::FakeDesktop;
using testing::RecordingFileSystem;
using testing::Replaced;
using testing::TempDir;

// A settings file as a start leaves it, with values that differ from format to format.
const std::string kStored =
    "[global]\r\nformat=ARJ\r\nquickload=\r\n"
    "[CommentFile]\r\nDoCommentFile=0\r\nCommentFile=/home/ann/note.txt\r\n"
    "[Arj]\r\nSwitches=-r\r\nBasic=a -e -y -v1440\r\nCompression=Normal\r\n"
    "[Rar]\r\nSwitches=-s\r\nBasic=a -ep -y -v1440\r\nCompression=Fast\r\n"
    "[Zip]\r\nSwitches=\r\nBasic=-a\r\nCompression=Maximum\r\n";

// The fields of PackState that the dialog reads or writes, as one comparable value.
struct Fields {
  // The defaults are the values kStored gives with ARJ current. ShowIndicator defaults to true
  // because kStored has no Indicator key.
  std::string CurrentFormat = "ARJ";
  bool EditComLine = false;
  bool DoCommentFile = false;
  bool ShowIndicator = true;
  std::string CommentFileName = "/home/ann/note.txt";
  // Indexed by format in the order ARJ, RAR, ZIP, matching kStored's sections.
  std::array<std::string, 3> Switches = {"-r", "-s", ""};
  std::array<std::string, 3> Compression = {"Normal", "Fast", "Maximum"};
  // Empty after reading; FormActivate sets it from the current format's level.
  std::string OptionsCompression;
  bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* out) {
  *out << "{format=" << f.CurrentFormat << " edit=" << f.EditComLine << " do=" << f.DoCommentFile
       << " indicator=" << f.ShowIndicator << " comment=" << f.CommentFileName;
  for (std::size_t i = 0; i < 3; ++i) *out << " [" << f.Switches[i] << "|" << f.Compression[i] << "]";
  *out << " options=" << f.OptionsCompression << "}";
}

Fields FieldsOf(const PackState& state) {
  // Aggregate initialisation, so the order here must follow the members of Fields.
  return {state.CurrentFormat,   state.EditComLine, state.DoCommentFile, state.ShowIndicator,
          state.CommentFileName, state.Switches,    state.Compression,   state.OptionsCompression};
}

// value after change.
template <typename T, typename Change>
T With(T value, Change change) {
  change(value);
  return value;
}

// The controls after an activation with ARJ current and kStored read.
const OptionsControls kArjControls = [] {
  // CheckBox3 mirrors ShowIndicator and CheckBox2 mirrors DoCommentFile, here 0. Edit2 and
  // SpeedButton1 are therefore disabled, and "Normal" checks NormalBtn.
  OptionsControls c;
  c.GroupBox1 = "Compression Type for ARJ:";
  c.Label2 = "ARJ:";
  c.CheckBox3 = true;
  c.Edit1 = "-r";
  c.Edit2 = "/home/ann/note.txt";
  c.CompressionBtnChecked = CompressionBtn::NormalBtn;
  c.Edit2Enabled = false;
  c.SpeedButton1Enabled = false;
  c.Edit2Colour = FieldColour::Disabled;
  return c;
}();

// The controls with another current format's captions.
OptionsControls CaptionsFor(OptionsControls c, const std::string& format) {
  c.GroupBox1 = "Compression Type for " + format + ":";
  c.Label2 = format + ":";
  return c;
}

// The controls with the comment option ticked.
OptionsControls CommentOn(OptionsControls c) {
  // Ticking the comment option enables the path field and its browse button and gives the field
  // the window colour.
  c.CheckBox2 = c.Edit2Enabled = c.SpeedButton1Enabled = true;
  c.Edit2Colour = FieldColour::Window;
  return c;
}

// The program as the main window leaves it: settings read from the file, then the checked format
// taken by UpdateStatus (none checked: CurrentFormat keeps the stored text, FormatIndex 0).
class Program {
 public:
  explicit Program(const std::string& file, std::optional<Format> checked) {
    dir.Write("Gandrola.ini", file);
    state.StartDir = dir.Path();
    // ReadSettings returns nullopt when it succeeds; the per-format callback is not needed here.
    EXPECT_EQ(std::nullopt, ReadSettings(state, fs, [](Format) {}));
    if (checked) {
      state.CurrentFormat = InfoOf(*checked).name;
      state.FormatIndex = static_cast<std::uint8_t>(IndexOf(*checked));
    }
  }
  std::string File() const { return dir.Read("Gandrola.ini"); }
  // What the next start reads.
  Fields Restarted() {
    // A fresh state on the same directory and file system, as the next start would have.
    PackState next;
    next.StartDir = dir.Path();
    EXPECT_EQ(std::nullopt, ReadSettings(next, fs, [](Format) {}));
    return FieldsOf(next);
  }

  TempDir dir;
  RecordingFileSystem fs;
  FakeDesktop desktop;
  PackState state;
  // Declared after state, fs and desktop, so those members are constructed before the dialog that
  // is given them.
  OptionsLogic dialog{state, fs, desktop};
};

TEST(OptionsLogic, ActivationOkAndCancelFromEachStartingState) {
  struct Row {
    const char* name;
    std::string file;
    std::optional<Format> checked;
    // Used to leave traces of a cancelled showing, to test what the next showing keeps.
    std::function<void(OptionsLogic&)> earlier;  // a whole earlier showing, or nothing
    OptionsControls controls;                     // after FormActivate
    OptionsFocus focus;
    std::function<void(OptionsLogic&)> user;  // edits, then OK or Cancel
    ModalResult result;
    Fields fields;  // afterwards
    std::string fileAfter;
  };
  const std::string commentOn = Replaced(kStored, "DoCommentFile=0", "DoCommentFile=1");
  // "normal" in lower case matches none of the four buttons, as the rows below show.
  const std::string levelOfNone = Replaced(kStored, "Compression=Normal", "Compression=normal");
  const auto ok = [](OptionsLogic& d) { d.OKBtnClick(); };
  // OK adds EditComLine and Indicator after quickload, the last line of [global], because kStored
  // has neither key.
  const auto globalsAdded = [](const std::string& file, const char* editComLine, const char* indicator) {
    return Replaced(file, "quickload=\r\n",
                    std::string("quickload=\r\nEditComLine=") + editComLine + "\r\nIndicator=" + indicator + "\r\n");
  };
  const Row rows[] = {
      {"ARJ, comment option off: OK without a change writes all seven keys", kStored, Format::ARJ, nullptr,
       kArjControls, OptionsFocus::NoControl, ok, ModalResult::Ok,
       With<Fields>({}, [](Fields& f) { f.OptionsCompression = "Normal"; }), globalsAdded(kStored, "0", "1")},
      {"RAR, comment option on: the edits reach the fields and the RAR section only", commentOn, Format::RAR, nullptr,
       With(CommentOn(CaptionsFor(kArjControls, "RAR")),
            [](OptionsControls& c) {
              c.Edit1 = "-s";
              c.CompressionBtnChecked = CompressionBtn::FastBtn;
            }),
       OptionsFocus::Edit2,
       [](OptionsLogic& d) {
         d.SetCheckBox1(true);
         d.SetCheckBox3(false);
         d.SetEdit1Text("-s -ol");
         d.CheckCompressionBtn(CompressionBtn::StoreBtn);
         d.SetEdit2Text("/tmp/c.txt");
         d.OKBtnClick();
       },
       ModalResult::Ok,
       With<Fields>({},
                    [](Fields& f) {
                      f.CurrentFormat = "RAR";
                      f.EditComLine = f.DoCommentFile = true;
                      f.ShowIndicator = false;
                      f.CommentFileName = "/tmp/c.txt";
                      f.Switches[1] = "-s -ol";
                      f.Compression[1] = f.OptionsCompression = "Store";
                    }),
       Replaced(Replaced(Replaced(Replaced(globalsAdded(commentOn, "1", "0"), "format=ARJ", "format=RAR"),
                                  "CommentFile=/home/ann/note.txt", "CommentFile=/tmp/c.txt"),
                         "Switches=-s", "Switches=-s -ol"),
                "Compression=Fast", "Compression=Store")},
      {"ZIP: the comment option unticked, its path is stored all the same", commentOn, Format::ZIP, nullptr,
       With(CommentOn(CaptionsFor(kArjControls, "ZIP")),
            [](OptionsControls& c) {
              c.Edit1 = "";
              c.CompressionBtnChecked = CompressionBtn::MaximumBtn;
            }),
       OptionsFocus::Edit2,
       [](OptionsLogic& d) {
         d.SetCheckBox2(false);
         d.SetEdit2Text("/tmp/other.txt");
         d.SetEdit1Text("-ex");
         d.OKBtnClick();
       },
       ModalResult::Ok,
       With<Fields>({},
                    [](Fields& f) {
                      f.CurrentFormat = "ZIP";
                      f.CommentFileName = "/tmp/other.txt";
                      f.Switches[2] = "-ex";
                      f.OptionsCompression = "Maximum";
                    }),
       Replaced(Replaced(Replaced(globalsAdded(kStored, "0", "1"), "format=ARJ", "format=ZIP"),
                         "CommentFile=/home/ann/note.txt", "CommentFile=/tmp/other.txt"),
                "[Zip]\r\nSwitches=", "[Zip]\r\nSwitches=-ex")},
      {"a hand-edited format: the captions show it, Edit1 keeps its text, a section of its name is written",
       Replaced(kStored, "format=ARJ", "format=LZH"), std::nullopt,
       [](OptionsLogic& d) {
         d.FormActivate();
         d.SetEdit1Text("-old");
         d.CancelBtnClick();
       },
       With(CaptionsFor(kArjControls, "LZH"), [](OptionsControls& c) { c.Edit1 = "-old"; }), OptionsFocus::NoControl,
       ok, ModalResult::Ok,
       With<Fields>({},
                    [](Fields& f) {
                      f.CurrentFormat = "LZH";
                      f.OptionsCompression = "Normal";
                    }),
       globalsAdded(Replaced(kStored, "format=ARJ", "format=LZH"), "0", "1") +
           "[LZH]\r\nSwitches=-old\r\nCompression=Normal\r\n"},
      {"a level that is none of the four, first showing: no button checked, the level written back", levelOfNone,
       Format::ARJ, nullptr, With(kArjControls, [](OptionsControls& c) { c.CompressionBtnChecked = std::nullopt; }),
       OptionsFocus::NoControl, ok, ModalResult::Ok,
       With<Fields>({}, [](Fields& f) { f.Compression[0] = f.OptionsCompression = "normal"; }),
       globalsAdded(levelOfNone, "0", "1")},
      {"a level that is none of the four, later showing: the button left checked wins, cancelled edits are gone",
       levelOfNone, Format::ARJ,
       [](OptionsLogic& d) {
         d.FormActivate();
         d.CheckCompressionBtn(CompressionBtn::FastBtn);
         d.SetEdit1Text("-gone");
         d.SetCheckBox1(true);
         d.SetCheckBox2(true);
         d.SetEdit2Text("/gone");
         d.CancelBtnClick();
       },
       With(kArjControls, [](OptionsControls& c) { c.CompressionBtnChecked = CompressionBtn::FastBtn; }),
       OptionsFocus::NoControl, ok, ModalResult::Ok,
       With<Fields>({}, [](Fields& f) { f.Compression[0] = f.OptionsCompression = "Fast"; }),
       Replaced(globalsAdded(levelOfNone, "0", "1"), "Compression=normal", "Compression=Fast")},
      {"Cancel after edits: neither the fields nor the file change", commentOn, Format::ARJ, nullptr,
       CommentOn(kArjControls), OptionsFocus::Edit2,
       [](OptionsLogic& d) {
         d.SetCheckBox1(true);
         d.SetCheckBox2(false);
         d.SetEdit1Text("-x");
         d.SetEdit2Text("/x");
         d.CheckCompressionBtn(CompressionBtn::StoreBtn);
         // The file is compared with commentOn byte for byte, so nothing may be written.
         d.CancelBtnClick();
       },
       ModalResult::Cancel,
       With<Fields>({},
                    [](Fields& f) {
                      f.DoCommentFile = true;
                      f.OptionsCompression = "Normal";  // activation's step
                    }),
       commentOn},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Program program(row.file, row.checked);
    OptionsLogic& dialog = program.dialog;
    if (row.earlier) {
      row.earlier(dialog);
      // The focus from the earlier showing is dropped; its modal result must be Cancel.
      static_cast<void>(dialog.TakeFocusMove());
      EXPECT_EQ(ModalResult::Cancel, dialog.TakeModalResult());
    }

    dialog.FormActivate();
    EXPECT_EQ(row.controls, dialog.Controls());
    EXPECT_EQ(row.focus, dialog.TakeFocusMove());
    // Activation alone does not end the showing.
    EXPECT_EQ(std::nullopt, dialog.TakeModalResult());

    row.user(dialog);
    EXPECT_EQ(row.result, dialog.TakeModalResult());
    EXPECT_EQ(row.fields, FieldsOf(program.state));
    EXPECT_EQ(row.fileAfter, program.File());
    // The next start reads what was stored.
    EXPECT_EQ(With(FieldsOf(program.state), [](Fields& f) { f.OptionsCompression.clear(); }), program.Restarted());
  }
}

// The write refused: the fields set before it keep their new values, none of the seven keys lands,
// the level stays as it was, and the showing ends all the same.
TEST(OptionsLogic, ARefusedWriteEndsOkAfterTheFieldsAreSet) {
  Program program(kStored, Format::ARJ);
  OptionsLogic& dialog = program.dialog;
  dialog.FormActivate();
  dialog.SetCheckBox1(true);
  dialog.SetCheckBox2(true);
  dialog.SetCheckBox3(false);
  dialog.SetEdit2Text("/tmp/c.txt");
  dialog.SetEdit1Text("-new");
  dialog.CheckCompressionBtn(CompressionBtn::StoreBtn);
  // From here every write fails, so OK's single write is refused.
  program.fs.refuseWritesWithCode = 101;
  program.desktop.ExpectErrorBox("Unable to write to " + program.dir.File("Gandrola.ini"));

  // RunShowingErrors catches the SettingsWriteError and shows its message, which the scripted
  // error box expects.
  RunShowingErrors(program.desktop, [&] { dialog.OKBtnClick(); });

  EXPECT_TRUE(program.desktop.ScriptDone());
  EXPECT_EQ(ModalResult::Ok, dialog.TakeModalResult());
  // One write was attempted and refused.
  EXPECT_EQ(1u, program.fs.writes.size());
  EXPECT_EQ(With<Fields>({},
                         [](Fields& f) {
                           f.EditComLine = f.DoCommentFile = true;
                           f.ShowIndicator = false;
                           f.CommentFileName = "/tmp/c.txt";
                           // Switches[0] takes the new text, while Compression[0] keeps "Normal"
                           // although OptionsCompression is "Store".
                           f.Switches[0] = "-new";
                           f.OptionsCompression = "Store";
                         }),
            FieldsOf(program.state));
  EXPECT_EQ(kStored, program.File());
}

// A settings file removed since the start is written anew: the seven keys in their order, the
// format's section spelled as CurrentFormat is.
TEST(OptionsLogic, OkWritesTheSevenKeysInTheirOrder) {
  Program program(kStored, Format::ARJ);
  // The file is removed after ReadSettings, so OK builds a new file from the fields alone.
  std::filesystem::remove(program.dir.File("Gandrola.ini"));
  program.dialog.FormActivate();
  program.dialog.OKBtnClick();
  EXPECT_EQ(1u, program.fs.writes.size());
  EXPECT_EQ(
      "[global]\r\nformat=ARJ\r\nEditComLine=0\r\nIndicator=1\r\n"
      "[ARJ]\r\nSwitches=-r\r\nCompression=Normal\r\n"
      "[CommentFile]\r\nCommentFile=/home/ann/note.txt\r\nDoCommentFile=0\r\n",
      program.File());
}

// What the user types or pastes never adds or breaks a line of the settings file: the fields hold one
// line, and what is stored is what the next start reads. A line break inside is refused, never joined
// into another text: the fields keep what they held ("-r" and "/home/ann/note.txt").
TEST(OptionsLogic, TypedTextIsStoredAsOneLineThatReadsBackExactly) {
  struct Row {
    const char* name;
    std::string typed;
    // On refusal the row's field is empty and the fields keep kStored's values instead.
    std::string field;  // empty where refused
    bool refused = false;
  };
  const Row rows[] = {
      {"a pasted line with its line end", "/home/ann/pasted.txt\r\n", "/home/ann/pasted.txt"},
      {"lines of switches", "-r\r\n-x\n-y\r-z", "", true},
      {"a path with a line feed inside would name another file", "/a\nb", "", true},
      {"a carriage return inside, line ends around it", "\r\n/a\rb\n", "", true},
      {"line breaks only", "\n\r\n", ""},
      {"a line that would open a section", "x\r\n[global]\r\nformat=RAR", "", true},
      {"equals signs and semicolons", "/tmp/a=b;c.txt", "/tmp/a=b;c.txt"},
      {"a leading semicolon", ";x", ";x"},
      {"blanks at the ends", "  /tmp/note  ", "  /tmp/note  "},
      {"enclosing quotes", "\"-zmy note.txt\"", "\"-zmy note.txt\""},
      {"longer than 255 bytes", std::string(300, 'x'), std::string(255, 'x')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Program program(kStored, Format::ARJ);
    OptionsLogic& dialog = program.dialog;
    dialog.FormActivate();
    if (row.refused) {
      // Scripted in order: Edit1's refusal first, then Edit2's, matching the two setter calls
      // below.
      program.desktop.ExpectMessage(MessageKind::Error, "Not taken as switches, the text holds a line break:\n" + row.typed);
      program.desktop.ExpectMessage(MessageKind::Error,
                                    "Not taken as comment file, the path holds a line break:\n" + row.typed);
    }
    dialog.SetEdit1Text(row.typed);
    dialog.SetEdit2Text(row.typed);
    EXPECT_TRUE(program.desktop.ScriptDone());
    // On refusal the expected texts are kStored's values for ARJ switches and the comment path.
    const std::string switches = row.refused ? "-r" : row.field;
    const std::string commentFile = row.refused ? "/home/ann/note.txt" : row.field;
    EXPECT_EQ(switches, dialog.Controls().Edit1);
    EXPECT_EQ(commentFile, dialog.Controls().Edit2);
    // OK stores the fields; both texts must then come back unchanged from a restart.
    dialog.OKBtnClick();
    EXPECT_EQ(switches, program.state.Switches[0]);
    EXPECT_EQ(commentFile, program.state.CommentFileName);
    const Fields restarted = program.Restarted();
    EXPECT_EQ(switches, restarted.Switches[0]);
    EXPECT_EQ(commentFile, restarted.CommentFileName);
    EXPECT_EQ("ARJ", restarted.CurrentFormat);
    // The two new keys are the file's only new lines.
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // Only EditComLine and Indicator are new lines; every other key replaced a line in place.
    EXPECT_EQ(lines(kStored) + 2, lines(program.File()));
  }
}

TEST(OptionsLogic, TheCommentOptionEnablesAndColoursItsControls) {
  Program program(kStored, Format::ARJ);
  OptionsLogic& dialog = program.dialog;
  dialog.FormActivate();
  EXPECT_EQ(OptionsFocus::NoControl, dialog.TakeFocusMove());
  // Ticking CheckBox2 turns on exactly the three fields CommentOn sets, and unticking turns them
  // back.
  dialog.SetCheckBox2(true);
  EXPECT_EQ(CommentOn(kArjControls), dialog.Controls());
  dialog.SetCheckBox2(false);
  EXPECT_EQ(kArjControls, dialog.Controls());
  EXPECT_EQ(std::nullopt, dialog.TakeFocusMove());  // the user's clicks move the focus themselves
}

TEST(OptionsLogic, BrowseOffersTheLastNameAndPutsTheChosenPathIntoEdit2) {
  // 5 + 251 = 256 bytes, one over the limit; the 255-byte row uses 250.
  const std::string tooLong = "/tmp/" + std::string(251, 'n');
  struct Row {
    const char* name;
    std::optional<std::string> chosen;
    std::string edit2;
    std::optional<OptionsFocus> focus;
    std::string message;  // an error message shown, or empty
  };
  const Row rows[] = {
      {"cancelled: Edit2 keeps its text", std::nullopt, "/typed/meanwhile", std::nullopt, ""},
      {"a file that need not exist", "/tmp/new note=1;.txt", "/tmp/new note=1;.txt", OptionsFocus::Edit2, ""},
      {"255 bytes", "/tmp/" + std::string(250, 'n'), "/tmp/" + std::string(250, 'n'), OptionsFocus::Edit2, ""},
      {"longer than 255 bytes: a cut path would name another file", tooLong, "/typed/meanwhile", std::nullopt,
       "Not taken as comment file, the path is longer than 255 bytes:\n" + tooLong},
      {"a line break in the name", "/tmp/evil\nnote.txt", "/typed/meanwhile", std::nullopt,
       "Not taken as comment file, the path holds a line break:\n/tmp/evil\nnote.txt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string file = Replaced(kStored, "DoCommentFile=0", "DoCommentFile=1");
    Program program(file, Format::ARJ);
    OptionsLogic& dialog = program.dialog;
    dialog.FormActivate();
    static_cast<void>(dialog.TakeFocusMove());
    // Three scripted dialogs: the first returns /tmp/first.txt, the second the row's choice, the
    // third is cancelled. A refused choice also expects its error message before the third dialog.
    program.desktop.ExpectOpenFileDialog("/tmp/first.txt");
    program.desktop.ExpectOpenFileDialog(row.chosen);
    if (!row.message.empty()) program.desktop.ExpectMessage(MessageKind::Error, row.message);
    program.desktop.ExpectOpenFileDialog(std::nullopt);

    // The first choice fills Edit2 and moves the focus to it.
    dialog.SpeedButton1Click();
    EXPECT_EQ("/tmp/first.txt", dialog.Controls().Edit2);
    EXPECT_EQ(OptionsFocus::Edit2, dialog.TakeFocusMove());
    // Typed text that a cancelled or refused choice must leave in place.
    dialog.SetEdit2Text("/typed/meanwhile");
    dialog.SpeedButton1Click();
    EXPECT_EQ(row.focus, dialog.TakeFocusMove());
    EXPECT_EQ(row.edit2, dialog.Controls().Edit2);
    // The third dialog exists only to see which name it offers.
    dialog.SpeedButton1Click();

    EXPECT_TRUE(program.desktop.ScriptDone());
    // Each showing of OpenDialog1 starts with the name it returned last, never with Edit2's text.
    std::vector<std::string> offered;
    for (const FileDialogRequest& request : program.desktop.fileDialogs) {
      EXPECT_EQ("Select Comment File", request.title);
      EXPECT_EQ("All Files (*.*)|*.*", request.filter);
      EXPECT_FALSE(request.fileMustExist);
      EXPECT_EQ("", request.initialDirectory);
      offered.push_back(request.fileName);
    }
    // The first dialog offers "" although Edit2 holds the stored path. A refused choice still
    // becomes the name offered next: for the too-long row the third dialog starts with tooLong.
    EXPECT_EQ((std::vector<std::string>{"", "/tmp/first.txt", row.chosen.value_or("/tmp/first.txt")}), offered);
    EXPECT_EQ(file, program.File());  // nothing is stored before OK
  }
}

}  // namespace
}  // namespace gandrola
