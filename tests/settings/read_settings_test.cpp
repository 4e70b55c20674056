/*
 * Table-driven tests of ReadSettings. Each row seeds an in-memory file system with an optional
 * settings file and runs ReadSettings on a fresh PackState. It then compares every resulting
 * field, together with the format buttons the callback reported, against one expected Settings
 * value. A row also says whether the file must be rewritten and to what: a rewrite must arrive as
 * a single write, and no rewrite must leave the bytes untouched. The second test refuses every
 * write and checks that the refusal comes back as the return value while every field still takes
 * its repaired value.
 */
#include "settings/read_settings.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "state/pack_state.h"
#include "support/memory_file_system.h"
#include "support/replaced.h"

namespace gandrola {
namespace {

using testing::MemoryFileSystem;
using testing::Replaced;

// The program's directory, where its settings file is.
const std::string kStartDir = "/opt/gandrola";
const std::string kSettingsFile = kStartDir + "/Gandrola.ini";

// What a start without a settings file leaves in it.
const std::string kRepaired =
    "[CommentFile]\r\nDoCommentFile=0\r\nCommentFile=\r\n"
    "[Zip]\r\nCompression=Normal\r\nBasic=-a\r\nSwitches=\r\n"
    "[Rar]\r\nCompression=Normal\r\nBasic=a -ep -y -v1440\r\nSwitches=\r\n"
    "[Arj]\r\nCompression=Normal\r\nBasic=a -e -y -v1440\r\nSwitches=\r\n"
    "[global]\r\nquickload=\r\nformat=ARJ\r\n";

// Every settings field, and the format buttons that were checked, as one comparable value.
struct Settings {
  // The defaults equal what kRepaired stores, so a row built with With names only the fields it
  // changes.
  std::string CurrentFormat = "ARJ";
  std::string QuickListFile;
  std::string CommentFileName;
  bool ShowIndicator = true;
  bool EditComLine = false;
  bool DoCommentFile = false;
  // Index 0 holds the [Arj] section, 1 [Rar] and 2 [Zip], as the default BasicArgs and the
  // capitals row show.
  std::array<std::string, 3> Switches = {"", "", ""};
  std::array<std::string, 3> BasicArgs = {"a -e -y -v1440", "a -ep -y -v1440", "-a"};
  std::array<std::string, 3> Compression = {"Normal", "Normal", "Normal"};
  // kRepaired stores format=ARJ, which checks the ARJ button; rows whose format matches no button
  // set this to empty.
  std::vector<Format> checked = {Format::ARJ};
  bool operator==(const Settings&) const = default;
};

// gtest prints a mismatching Settings through this; checked shows only as a count.
void PrintTo(const Settings& s, std::ostream* out) {
  *out << "format=" << s.CurrentFormat << " quick=" << s.QuickListFile << " comment=" << s.CommentFileName
       << " indicator=" << s.ShowIndicator << " edit=" << s.EditComLine << " do=" << s.DoCommentFile;
  for (std::size_t i = 0; i < 3; ++i) {
    *out << " [" << s.Switches[i] << "|" << s.BasicArgs[i] << "|" << s.Compression[i] << "]";
  }
  *out << " checked=" << s.checked.size();
}

// Starts from the defaults and applies the row's difference, e.g. only QuickListFile =
// "quick.GDL".
Settings With(const std::function<void(Settings&)>& change) {
  Settings settings;
  change(settings);
  return settings;
}

TEST(ReadSettings, ReadsRepairsAndChecksTheStoredFormat) {
  struct Row {
    const char* name;
    std::optional<std::string> file;  // nullopt: no settings file
    Settings expected;
    std::optional<std::string> fileAfter;  // nullopt: not written at all
  };
  const std::string quickList = "QUICK.gdl";
  const Row rows[] = {
      {"no settings file", std::nullopt, Settings{}, kRepaired},
      {"a complete file is not written", kRepaired, Settings{}, std::nullopt},
      {"format in lower case checks no button", Replaced(kRepaired, "format=ARJ", "format=zip"), With([](Settings& s) {
         s.CurrentFormat = "zip";
         // The stored text is kept as written, but "zip" checks no button while "ZIP" does, so the
         // button match depends on letter case.
         s.checked = {};
       }),
       std::nullopt},
      {"stored format checks its button", Replaced(kRepaired, "format=ARJ", "format=RAR"), With([](Settings& s) {
         s.CurrentFormat = "RAR";
         s.checked = {Format::RAR};
       }),
       std::nullopt},
      {"quickload naming a deleted file is emptied in memory only",
       Replaced(kRepaired, "quickload=", "quickload=/nowhere/gone.gdl"), Settings{}, std::nullopt},
      {"quickload naming a file in another letter case is kept",
       Replaced(kRepaired, "quickload=", "quickload=quick.GDL"),
       With([](Settings& s) { s.QuickListFile = "quick.GDL"; }), std::nullopt},
      {"Basic stored as error is repaired, as Error is taken",
       Replaced(Replaced(kRepaired, "Basic=a -e -y -v1440", "Basic=error"), "Basic=a -ep -y -v1440", "Basic=Error"),
       With([](Settings& s) { s.BasicArgs[1] = "Error"; }),
       Replaced(kRepaired, "Basic=a -ep -y -v1440", "Basic=Error")},
      {"comment flag without comment file is repaired",
       Replaced(Replaced(kRepaired, "DoCommentFile=0", "DoCommentFile=1"), "CommentFile=\r\n[Zip]", "[Zip]"),
       Settings{}, kRepaired},
      {"comment flag with an empty comment file stays on", Replaced(kRepaired, "DoCommentFile=0", "DoCommentFile=1"),
       With([](Settings& s) { s.DoCommentFile = true; }), std::nullopt},
      {"words are no flags", Replaced(kRepaired, "[global]\r\n", "[global]\r\nIndicator=yes\r\nEditComLine=yes\r\n"),
       Settings{}, std::nullopt},
      {"hex zero and two", Replaced(kRepaired, "[global]\r\n", "[global]\r\nIndicator=0x0\r\nEditComLine=2\r\n"),
       With([](Settings& s) {
         // "0x0" reads as false and "2" reads as true, whereas the words in the row before leave
         // both flags at their defaults.
         s.ShowIndicator = false;
         s.EditComLine = true;
       }),
       std::nullopt},
      {"a byte-order mark before the first section is no part of it",
       "\xEF\xBB\xBF" + Replaced(kRepaired, "format=ARJ", "format=ZIP"), With([](Settings& s) {
         // The three bytes before "[CommentFile]" must not spoil that section's name, or its keys
         // would be lost.
         s.CurrentFormat = "ZIP";
         s.checked = {Format::ZIP};
       }),
       std::nullopt},
      {"names in capitals are found",
       "[GLOBAL]\nFORMAT=ZIP\nQUICKLOAD=\n[COMMENTFILE]\nCOMMENTFILE=c.txt\n[ARJ]\nSWITCHES=-r\nBASIC=x\n"
       "COMPRESSION=Fast\n[RAR]\nSWITCHES=\nBASIC=y\nCOMPRESSION=Store\n[ZIP]\nSWITCHES=\nBASIC=z\nCOMPRESSION=fast\n",
       With([](Settings& s) {
         // Section and key names in capitals are still found, and values keep their case ("fast"
         // stays lower case). The missing DoCommentFile key and the "\n" line endings cause no
         // rewrite.
         s.CurrentFormat = "ZIP";
         s.CommentFileName = "c.txt";
         s.Switches = {"-r", "", ""};
         s.BasicArgs = {"x", "y", "z"};
         s.Compression = {"Fast", "Store", "fast"};
         s.checked = {Format::ZIP};
       }),
       std::nullopt},
  };
  // A fresh file system per row keeps one row's writes out of the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem fs;
    fs.directories.insert(kStartDir);
    // Relative names, such as quickload=quick.GDL, resolve against the start directory.
    fs.ChangeDirectory(kStartDir);
    // The quick list file exists in every row, so a quickload naming it in another case has a file
    // to resolve to.
    fs.files[kStartDir + "/" + quickList] = std::string(kListHeader) + "\r\n";
    if (row.file) fs.files[kSettingsFile] = *row.file;
    PackState state;
    state.StartDir = kStartDir;
    Settings got;
    // Cleared so that only the formats the callback reports are counted, in the order they come.
    got.checked.clear();
    // With writes allowed, ReadSettings must return no error.
    EXPECT_EQ(std::nullopt, ReadSettings(state, fs, [&got](Format format) { got.checked.push_back(format); }));
    got.CurrentFormat = state.CurrentFormat;
    got.QuickListFile = state.QuickListFile;
    got.CommentFileName = state.CommentFileName;
    got.ShowIndicator = state.ShowIndicator;
    got.EditComLine = state.EditComLine;
    got.DoCommentFile = state.DoCommentFile;
    got.Switches = state.Switches;
    got.BasicArgs = state.BasicArgs;
    got.Compression = state.Compression;
    EXPECT_EQ(row.expected, got);
    // One write for all repairs: two repaired fields must not cost two writes.
    if (row.fileAfter) {
      EXPECT_EQ(*row.fileAfter, fs.files[kSettingsFile]);
      EXPECT_EQ(1u, fs.writes.size()) << "the repairs are written together";
    } else {
      // No repair means nothing is written and the bytes stay exactly as seeded.
      EXPECT_EQ(std::vector<std::string>{}, fs.writes);
      EXPECT_EQ(*row.file, fs.files[kSettingsFile]);
    }
  }
}

// A refused write ends nothing: every field takes its repaired value, every step is done, the
// refusal comes back for the caller to report once, and the file is as it was.
TEST(ReadSettings, ARefusedWriteIsReturnedAfterEveryStep) {
  struct Row {
    const char* name;
    std::optional<std::string> file;
  };
  const Row rows[] = {
      {"no settings file", std::nullopt},
      {"one repair", Replaced(kRepaired, "Compression=Normal\r\nBasic=-a", "Basic=-a")},
      {"several repairs", Replaced(Replaced(kRepaired, "format=ARJ\r\n", ""), "Switches=\r\n", "")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryFileSystem fs;
    fs.directories.insert(kStartDir);
    if (row.file) fs.files[kSettingsFile] = *row.file;
    // Every write now throws IoError(5), yet Write still records the attempt.
    fs.refuseWritesWithCode = 5;
    PackState state;
    state.StartDir = kStartDir;
    std::vector<Format> checked;

    const auto refused = ReadSettings(state, fs, [&checked](Format format) { checked.push_back(format); });

    ASSERT_TRUE(refused.has_value());
    // The message names the full settings path.
    EXPECT_EQ("Unable to write to " + kSettingsFile, std::string(refused->what()));
    // Even several repairs make only one attempt.
    EXPECT_EQ(1u, fs.writes.size());
    if (row.file) {
      EXPECT_EQ(*row.file, fs.files[kSettingsFile]);
    } else {
      // A refused write must not create the file.
      EXPECT_EQ(0u, fs.files.count(kSettingsFile));
    }
    // The refusal came after every field took its value, so the defaults are all in force.
    EXPECT_EQ((std::array<std::string, 3>{"Normal", "Normal", "Normal"}), state.Compression);
    EXPECT_EQ((std::array<std::string, 3>{"a -e -y -v1440", "a -ep -y -v1440", "-a"}), state.BasicArgs);
    EXPECT_EQ((std::array<std::string, 3>{"", "", ""}), state.Switches);
    EXPECT_EQ("", state.QuickListFile);
    EXPECT_EQ("", state.CommentFileName);
    EXPECT_EQ("ARJ", state.CurrentFormat);
    EXPECT_EQ(std::vector<Format>{Format::ARJ}, checked);
  }
}

}  // namespace
}  // namespace gandrola
