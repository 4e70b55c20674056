/*
 * Tests TIniFile, the settings file reader and writer, on a temporary directory through a
 * recording file system or the real POSIX file layer. Reads match section and key names without
 * regard to case, take the first match across repeated sections and give the caller's default when
 * nothing is found. Writes replace only the matching line, add a new key after its section's last
 * line and a new section at the end, and keep every other byte. Values are cut at 255 bytes and
 * quoted where their ends would otherwise be lost; texts that would change the file's lines throw
 * SettingsWriteError. WriteTexts must give the same bytes as WriteText calls one after another, in
 * a single replacement of the file.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/file_size_limit.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using namespace std::string_literals;
using testing::RecordingFileSystem;
using testing::TempDir;

// Each test gets a fresh TempDir and RecordingFileSystem; the recorder's writes list and
// refuseWritesWithCode let tests count writes and make them fail.
class IniFileTest : public ::testing::Test {
 protected:
  TIniFile Ini() { return TIniFile(fs, dir.File("Gandrola.ini")); }
  TempDir dir;
  RecordingFileSystem fs;
};

TEST_F(IniFileTest, ReadsNamesWithoutRegardToCase) {
  // Mixed CRLF and LF endings, blanks around the equals sign and after the value, and three
  // sections that differ only in letter case.
  dir.Write("Gandrola.ini",
            "[GLOBAL]\r\nFORMAT = ZIP \r\n[arj]\nswitches=-r\n[Arj]\nBasic=a\n[arj]\nSwitches=second\n");
  const TIniFile ini = Ini();
  // "FORMAT = ZIP " reads as "ZIP": the blanks around the name and value are dropped and
  // upper-case names match lower-case requests.
  EXPECT_EQ("ZIP", ini.ReadText("global", "format", "error"));
  EXPECT_EQ("-r", ini.ReadText("Arj", "Switches", "error"));  // the first of two wins
  EXPECT_EQ("a", ini.ReadText("ARJ", "basic", "error"));      // found in a repeated section
  // A key absent from every [arj] section gives the default.
  EXPECT_EQ("error", ini.ReadText("Arj", "Compression", "error"));
  EXPECT_EQ("error", ini.ReadText("Zip", "Basic", "error"));
}

TEST_F(IniFileTest, AbsentFileGivesDefaults) {
  // No file at all: ReadText and ReadFlag return their defaults rather than failing.
  const TIniFile ini = Ini();
  EXPECT_EQ("error", ini.ReadText("global", "format", "error"));
  EXPECT_TRUE(ini.ReadFlag("global", "Indicator", true));
}

TEST(ParseFlag, AcceptsWholeNumbersOnly) {
  // ParseFlag gives true for a nonzero whole number, false for zero and nullopt for anything else.
  struct Row {
    const char* value;
    std::optional<bool> flag;
  };
  // Decimal, negative, 0x and $ hexadecimal forms are read. A prefix with no digits, trailing
  // letters and the too-large decimal give nullopt, while 0xFFFFFFFF still reads as true.
  const Row rows[] = {
      {"1", true},
      {"0", false},
      {"2", true},
      {"-1", true},
      {"0x0", false},
      {"0X1f", true},
      {"$10", true},
      {"$0", false},
      {"yes", std::nullopt},
      {"", std::nullopt},
      {"12abc", std::nullopt},
      {"0x", std::nullopt},
      {"99999999999", std::nullopt},
      {"0xFFFFFFFF", true},
  };
  for (const Row& row : rows) {
    // Labels any failure with the row's text.
    SCOPED_TRACE(row.value);
    EXPECT_EQ(row.flag, ParseFlag(row.value));
  }
}

TEST_F(IniFileTest, WriteChangesOnlyItsLine) {
  // A comment line, a line without an equals sign, a blank line and mixed line endings must all
  // survive the write unchanged.
  const std::string before =
      "; kept comment\n[global]\r\nformat=ARJ\r\nodd line without equals\r\n\r\n[Arj]\nBasic=a -e\n";
  dir.Write("Gandrola.ini", before);
  TIniFile ini = Ini();

  // "GLOBAL" finds [global]; the line is rewritten with the key spelled as passed, "Format", and
  // keeps its own CRLF ending.
  ini.WriteText("GLOBAL", "Format", "ZIP");
  EXPECT_EQ("; kept comment\n[global]\r\nFormat=ZIP\r\nodd line without equals\r\n\r\n[Arj]\nBasic=a -e\n",
            dir.Read("Gandrola.ini"));

  // The new key is placed after "odd line without equals", so the blank line still separates
  // [global] from [Arj]. An empty value is written as "quickload=".
  ini.WriteText("global", "quickload", "");                  // a new key goes after the section's last line
  // The appended section uses CRLF even though the file's last line ends in LF.
  ini.WriteText("CommentFile", "CommentFile", "c:\\x.txt");  // a new section goes at the end
  EXPECT_EQ(
      "; kept comment\n[global]\r\nFormat=ZIP\r\nodd line without equals\r\nquickload=\r\n\r\n[Arj]\nBasic=a -e\n"
      "[CommentFile]\r\nCommentFile=c:\\x.txt\r\n",
      dir.Read("Gandrola.ini"));
  EXPECT_EQ("c:\\x.txt", ini.ReadText("commentfile", "commentfile", "error"));
}

TEST_F(IniFileTest, WriteCreatesTheFileAndEndsAnUnendedLastLine) {
  // With no file, the first write creates it holding only this section and key, each line ended by
  // CRLF.
  TIniFile ini = Ini();
  ini.WriteText("global", "EditComLine", FlagText(true));
  EXPECT_EQ("[global]\r\nEditComLine=1\r\n", dir.Read("Gandrola.ini"));

  // The file is replaced under the same TIniFile. Its last line "format=RAR" has no line end, so
  // the write ends it with CRLF before adding "Indicator=0".
  dir.Write("Gandrola.ini", "[global]\r\nformat=RAR");
  ini.WriteText("Global", "Indicator", FlagText(false));
  EXPECT_EQ("[global]\r\nformat=RAR\r\nIndicator=0\r\n", dir.Read("Gandrola.ini"));
}

TEST_F(IniFileTest, GarbageIsReadWithoutHarmAndKeptAsItWas) {
  const std::string longValue(300, 'v');
  // The s suffix keeps the NUL and the bytes after it in the string. The garbage holds bytes that
  // are not text, lines without an equals sign, an unclosed "[global" and a line with an empty
  // name.
  const std::string garbage = "\x01\x02\xff\xfe binary\0with nul\n"s + "no equals here\n" +
                              "[Arj]\nBasic=" + longValue + "\n[ARJ]\r\nSwitches=-r\r\n[global\n=novalue\n";
  dir.Write("Gandrola.ini", garbage);
  TIniFile ini = Ini();
  // The 300-byte value in the file reads back as its first 255 bytes.
  EXPECT_EQ(std::string(255, 'v'), ini.ReadText("arj", "basic", "error"));
  // Found in the second spelling of the section, [ARJ].
  EXPECT_EQ("-r", ini.ReadText("arj", "switches", "error"));
  ini.WriteText("Zip", "Compression", "Normal");
  // The appended section follows the garbage byte for byte, including the uncut 300-byte value.
  EXPECT_EQ(garbage + "[Zip]\r\nCompression=Normal\r\n", dir.Read("Gandrola.ini"));
}

TEST_F(IniFileTest, ValuesAreCutAt255Bytes) {
  TIniFile ini = Ini();
  // The cut applies on writing too, so the file holds 255 bytes of value.
  ini.WriteText("Arj", "Switches", std::string(300, 's'));
  EXPECT_EQ(std::string(255, 's'), ini.ReadText("Arj", "Switches", "error"));
}

// Each row gives a value, its exact line in the file and the text that reads back. A value is
// enclosed in double quotes when it has blanks at its ends or is itself enclosed in quotes, and
// reading removes one enclosing pair. Quotes that do not enclose the value, or a lone quote, are
// written as they are.
TEST_F(IniFileTest, EveryValueReadsBackExactlyOnOneLine) {
  struct Row {
    const char* name;
    std::string value;
    std::string line;  // as it stands in the file
  };
  const Row rows[] = {
      {"plain", "-r -x", "Switches=-r -x"},
      {"empty", "", "Switches="},
      {"equals signs and semicolons", "/tmp/a=b;c.txt", "Switches=/tmp/a=b;c.txt"},
      {"a leading semicolon, a bracket", "; [x]", "Switches=; [x]"},
      {"blanks at its ends", " -r\t", "Switches=\" -r\t\""},
      {"enclosing quotes of its own", "\"-zmy note.txt\"", "Switches=\"\"-zmy note.txt\"\""},
      {"enclosing single quotes", "'x'", "Switches=\"'x'\""},
      {"quotes not enclosing it", "\"a\" b", "Switches=\"a\" b"},
      {"one quote", "\"", "Switches=\""},
      {"quoted at the 255-byte cut", " " + std::string(300, 's'), "Switches=\" " + std::string(254, 's') + "\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A TempDir per row so each write starts with no file and the whole file is just this one
    // section.
    TempDir here;
    TIniFile ini(fs, here.File("Gandrola.ini"));
    ini.WriteText("Arj", "Switches", row.value);
    EXPECT_EQ("[Arj]\r\n" + row.line + "\r\n", here.Read("Gandrola.ini"));
    // CutText gives the value as reading returns it, cut to 255 bytes.
    EXPECT_EQ(CutText(row.value), ini.ReadText("ARJ", "switches", "error"));
  }
}

// What no line can hold, or what would read back as another name, is refused and adds no line.
TEST_F(IniFileTest, TextsThatWouldChangeTheFilesLinesAreRefused) {
  struct Row {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
  };
  const Row rows[] = {
      {"CR LF in a value", "Arj", "Switches", "a\r\nb"},
      {"LF in a value", "Arj", "Switches", "a\nb"},
      {"CR in a value", "Arj", "Switches", "a\rb"},
      {"a value that would add a section", "Arj", "Switches", "x\r\n[global]\r\nformat=RAR"},
      {"a line break in a section", "A\nB", "Switches", "-r"},
      {"a closing bracket in a section", "A]B", "Switches", "-r"},
      {"a blank at the end of a section", "Arj ", "Switches", "-r"},
      {"a line break in a key", "Arj", "Swi\ntches", "-r"},
      {"an equals sign in a key", "Arj", "a=b", "-r"},
      {"a key that reads as a comment", "Arj", ";key", "-r"},
      {"a key that reads as a section", "Arj", "[x]", "-r"},
      {"a blank at the start of a key", "Arj", " key", "-r"},
      {"an empty key", "Arj", "", "-r"},
  };
  // The file is rewritten before every row, so each refusal is checked against the same bytes.
  const std::string before = "[Arj]\r\nSwitches=-r\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir.Write("Gandrola.ini", before);
    TIniFile ini = Ini();
    // The throw must come before anything is written, since the file is then compared byte for
    // byte.
    EXPECT_THROW(ini.WriteText(row.section, row.key, row.value), SettingsWriteError);
    EXPECT_EQ(before, dir.Read("Gandrola.ini"));
  }
}

// Several texts in one replacing of the file: the same bytes as one write after another, where a
// later text may change a line an earlier one added; one refused text and none is written.
TEST_F(IniFileTest, TextsWrittenTogetherLandAsOneWriteAfterAnother) {
  // A byte order mark, LF endings in one section, CRLF in another and an unended last line.
  const std::string before = "\xEF\xBB\xBF[Arj]\nSwitches=-r\n[global]\r\nformat=ARJ";
  const std::vector<IniText> texts = {
      {"global", "format", "ZIP"}, {"Zip", "Basic", "-a"}, {"arj", "switches", " -x "}, {"Zip", "BASIC", "-b"}};
  dir.Write("Gandrola.ini", before);
  TIniFile one = Ini();
  // The reference: the same texts as separate writes.
  for (const IniText& text : texts) one.WriteText(text.section, text.key, text.value);
  const std::string oneAfterAnother = dir.Read("Gandrola.ini");

  for (const bool fileExists : {true, false}) {
    SCOPED_TRACE(fileExists ? "over a file" : "no file yet");
    if (fileExists) {
      dir.Write("Gandrola.ini", before);
    } else {
      // The no-file case has no reference bytes to compare, so only the read-backs are checked for
      // it.
      std::filesystem::remove(dir.File("Gandrola.ini"));
    }
    // Cleared so the count covers WriteTexts alone; exactly one write means one replacement of the
    // file.
    fs.writes.clear();
    TIniFile together = Ini();
    together.WriteTexts(texts);
    EXPECT_EQ(1u, fs.writes.size());
    if (fileExists) {
      EXPECT_EQ(oneAfterAnother, dir.Read("Gandrola.ini"));
    }
    EXPECT_EQ("ZIP", together.ReadText("global", "format", "error"));
    EXPECT_EQ("-b", together.ReadText("Zip", "Basic", "error"));
  }

  dir.Write("Gandrola.ini", before);
  fs.writes.clear();
  TIniFile refused = Ini();
  // The second text has an equals sign in its key. Although the first is valid, the whole call
  // throws, and the empty writes list shows the texts were checked before any write.
  const std::vector<IniText> oneBad = {{"global", "format", "ZIP"}, {"Arj", "a=b", "-r"}};
  EXPECT_THROW(refused.WriteTexts(oneBad), SettingsWriteError);
  EXPECT_EQ(before, dir.Read("Gandrola.ini"));
  EXPECT_TRUE(fs.writes.empty());
}

// Written together in one walk, any texts leave the file exactly as written one after the other would: keys
// written twice, sections of one name in other letter cases, repeated sections, new sections, open last lines.
TEST_F(IniFileTest, AnyTextsWrittenTogetherEqualTheSameWrittenOneAfterAnother) {
  // Starting files: empty; byte order mark and unended last line; blank lines, a comment, one
  // section spelled two ways and a section with nothing after it; junk, an empty name and a
  // repeated section; blanks around the equals sign and a key given twice.
  const std::string files[] = {
      "",
      "\xEF\xBB\xBF[Arj]\nSwitches=-r\n[global]\r\nformat=ARJ",
      "[arj]\r\n\r\nbasic=a\r\n; note\r\n\r\n[ARJ]\r\nSwitches=x\r\n[Zip]",
      "junk\r\n=\r\n[global]\r\n[global]\r\nFormat=Z\r\n\r\n\r\n",
      "[Zip]\nBasic = -a \nBasic=second\n[new]\nk=v\n",
  };
  const char* const sections[] = {"global", "GLOBAL", "Arj", "zip", "new", "Other"};
  const char* const keys[] = {"format", "Format", "Switches", "Basic", "k"};
  const char* const values[] = {"", "ZIP", " -x ", "a;b", "1"};
  // A fixed seed, so every run tries the same 300 rounds.
  std::mt19937 random(7);
  const auto pick = [&](const auto& from) { return from[random() % std::size(from)]; };
  for (int round = 0; round < 300; ++round) {
    const std::string& before = files[round % std::size(files)];
    // One to six texts, picked from names in several letter cases and values that need quoting or
    // are empty.
    std::vector<IniText> texts(1 + random() % 6);
    for (IniText& text : texts) text = {pick(sections), pick(keys), pick(values)};
    dir.Write("Gandrola.ini", before);
    TIniFile one = Ini();
    for (const IniText& text : texts) one.WriteText(text.section, text.key, text.value);
    const std::string oneAfterAnother = dir.Read("Gandrola.ini");
    dir.Write("Gandrola.ini", before);
    Ini().WriteTexts(texts);
    // ASSERT stops at the first round that differs and names it.
    ASSERT_EQ(oneAfterAnother, dir.Read("Gandrola.ini")) << "round " << round;
  }
}

TEST_F(IniFileTest, ARefusedWriteNamesThePathAndLeavesTheFile) {
  dir.Write("Gandrola.ini", "[global]\r\nformat=ARJ\r\n");
  TIniFile ini = Ini();
  // Every write through the recorder now fails with this code.
  fs.refuseWritesWithCode = 101;
  try {
    ini.WriteText("global", "format", "ZIP");
    FAIL() << "the write went through";
  } catch (const SettingsWriteError& error) {
    // The message names the full path of the file.
    EXPECT_EQ("Unable to write to " + dir.File("Gandrola.ini"), error.what());
  }
  EXPECT_EQ("[global]\r\nformat=ARJ\r\n", dir.Read("Gandrola.ini"));
}

// A byte order mark at the front must not hide the first section header.
TEST_F(IniFileTest, AByteOrderMarkIsSkippedOnReadingAndKeptOnWriting) {
  dir.Write("Gandrola.ini", "\xEF\xBB\xBF[global]\r\nformat=ZIP\r\n");
  TIniFile ini = Ini();
  EXPECT_EQ("ZIP", ini.ReadText("global", "format", "error"));
  ini.WriteText("global", "format", "RAR");
  // The rewritten file still starts with the mark.
  EXPECT_EQ("\xEF\xBB\xBF[global]\r\nformat=RAR\r\n", dir.Read("Gandrola.ini"));
}

// A character device of this test's own where it may make one (as root), else /dev/null: a write that
// went through would replace it.
std::string DeviceIn(const TempDir& d) {
  const std::string node = d.File("null-device");
  // mknod succeeds only with enough privilege; otherwise /dev/null is used. Either way the link
  // made from it leads to a character device, which the row's check expects.
  return mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? node : "/dev/null";
}

// The real file layer: what the settings file meets on a user's disk. Reading never waits or fails
// (what is not read gives the default); a write is refused and leaves everything as it was.
TEST_F(IniFileTest, WritesThatTheFileSystemRefusesAreReportedAndHarmNothing) {
  // Each row arranges the directory, names the path to use, gives what reading returns and checks
  // that what was there is intact.
  struct Row {
    const char* name;
    std::function<void(const TempDir&)> arrange;
    std::string path;  // relative to the directory
    // "error" is the default passed to ReadText, so this means nothing was read.
    std::string readBack = "error";
    // Whether what was there is still there, as it was.
    std::function<bool(const TempDir&)> unchanged = [](const TempDir&) { return true; };
  };
  const std::string settings = "[global]\r\nformat=ZIP\r\n";
  // stat follows links, so a link is judged by the kind of file it leads to.
  auto kindIs = [](const std::string& path, mode_t kind) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
  };
  // Rows that cannot be written: a path through a regular file, a directory in the file's place, a
  // missing directory, a FIFO, links to devices, a file one byte over kLargestWholeFile and
  // read-only files, direct or behind a link.
  const Row rows[] = {
      {"a regular file where the directory should be", [](const TempDir& d) { d.Write("plain", "x"); },
       "plain/Gandrola.ini"},
      {"a directory named like the settings file",
       [](const TempDir& d) { std::filesystem::create_directory(d.File("Gandrola.ini")); }, "Gandrola.ini"},
      {"a directory that is gone", [](const TempDir&) {}, "gone/Gandrola.ini"},
      {"a FIFO: never opened to wait for a writer", [](const TempDir& d) { mkfifo(d.File("Gandrola.ini").c_str(), 0644); },
       "Gandrola.ini", "error", [&](const TempDir& d) { return kindIs(d.File("Gandrola.ini"), S_IFIFO); }},
      {"a link to a device: the device stays",
       [](const TempDir& d) { std::filesystem::create_symlink(DeviceIn(d), d.File("Gandrola.ini")); }, "Gandrola.ini",
       "error",
       [&](const TempDir& d) {
         return std::filesystem::is_symlink(d.File("Gandrola.ini")) && kindIs(d.File("Gandrola.ini"), S_IFCHR);
       }},
      {"a link to /dev/zero: never read into memory",
       [](const TempDir& d) { std::filesystem::create_symlink("/dev/zero", d.File("Gandrola.ini")); }, "Gandrola.ini",
       "error", [&](const TempDir& d) { return std::filesystem::is_symlink(d.File("Gandrola.ini")); }},
      {"far larger than any settings file: refused unread",
       [&](const TempDir& d) {
         d.Write("Gandrola.ini", settings);
         std::filesystem::resize_file(d.File("Gandrola.ini"), kLargestWholeFile + 1);
       },
       "Gandrola.ini", "error",
       [](const TempDir& d) { return std::filesystem::file_size(d.File("Gandrola.ini")) == kLargestWholeFile + 1; }},
      {"read-only (0444): read, but not replaced, whoever runs the program",
       [&](const TempDir& d) {
         d.Write("Gandrola.ini", settings);
         chmod(d.File("Gandrola.ini").c_str(), 0444);
       },
       "Gandrola.ini", "ZIP", [&](const TempDir& d) { return d.Read("Gandrola.ini") == settings; }},
      {"read-only behind a link: the file it leads to is not replaced",
       [&](const TempDir& d) {
         d.Write("real.ini", settings);
         chmod(d.File("real.ini").c_str(), 0444);
         std::filesystem::create_symlink(d.File("real.ini"), d.File("Gandrola.ini"));
       },
       "Gandrola.ini", "ZIP", [&](const TempDir& d) { return d.Read("real.ini") == settings; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir here;
    row.arrange(here);
    // The real file layer rather than the recorder, so the filesystem's own refusals are met.
    PosixFileSystem real;
    TIniFile ini(real, here.File(row.path));
    // Read first: for the FIFO, /dev/zero and the oversized file this must return without waiting
    // and give the default.
    EXPECT_EQ(row.readBack, ini.ReadText("global", "format", "error"));
    try {
      ini.WriteText("global", "format", "ARJ");
      ADD_FAILURE() << "the write went through";
    } catch (const SettingsWriteError& error) {
      EXPECT_EQ("Unable to write to " + here.File(row.path), error.what());
    }
    EXPECT_TRUE(row.unchanged(here));
    // Nothing left beside it: no temporary file, no file in place of a link.
    for (const auto& entry : std::filesystem::directory_iterator(here.Path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(kTemporaryPrefix)) << entry.path();
    }
  }
}

TEST_F(IniFileTest, AFullDiskLeavesTheOldFileWhole) {
  // A file over 2000 bytes, so writing its replacement fails under the 1024-byte limit.
  const std::string before = "[global]\r\nformat=ARJ\r\n" + std::string(2000, ';') + "\r\n";
  dir.Write("Gandrola.ini", before);
  PosixFileSystem real;
  TIniFile ini(real, dir.File("Gandrola.ini"));
  {
    // The limit holds only inside this block; the checks after it read without it.
    testing::FileSizeLimitScope fullDisk(1024);
    EXPECT_THROW(ini.WriteText("global", "format", "ZIP"), SettingsWriteError);
  }
  EXPECT_EQ(before, dir.Read("Gandrola.ini"));
  // Exactly one entry: the old file, with no partly written file beside it.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

}  // namespace
}  // namespace gandrola
