/*
 * Tests the clipboard side of the package list. PastedPieces cuts pasted text into ";"-ended
 * pieces within a read limit of kClipboardTextBytes. LocalFilePath turns local file URLs into
 * paths. SelectedClipboardText writes the selection or refuses it. PasteFromClipboard, run on a
 * temporary directory that is also the current directory, adds only files that exist, are not
 * directories or hidden files, and are not listed yet; it reports refused names, shows progress
 * and stops at a full list.
 */
#include "packlist/clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "packlist/package_list.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/list_texts.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::TempDir;
using testing::TextsOf;

// A distinct entry of exactly length bytes: "/" and the number, filled up with "x".
std::string EntryOfLength(std::size_t number, std::size_t length) {
  // For example, number 1 and length 6 give "/1-xxx". The number keeps entries of equal length
  // distinct.
  std::string entry = "/" + std::to_string(number) + "-";
  entry.resize(length, 'x');
  return entry;
}

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(PastedPieces, TheWalkFindsThePiecesOfATextInOrder) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> pieces;
  };
  // The read stops at kClipboardTextBytes, which is 25,499 bytes. The 100 KB row therefore reads
  // 12,749 whole "x;" pairs (25,498 bytes) plus one "x" without its ";", giving 12,749 pieces. In
  // the last two rows, "a.mod;" is 6 bytes long: with N-6 leading ";" the text is exactly N bytes,
  // and with N-5 its final ";" is byte N+1.
  const Row rows[] = {
      {"two entries as Copy writes them", "c:\\mods\\a.mod;c:\\mods\\b.xm;", {"c:\\mods\\a.mod", "c:\\mods\\b.xm"}},
      {"no text", "", {}},
      {"nothing after the last \";\" counts", "c:\\a.mod;c:\\b.mod", {"c:\\a.mod"}},
      {"a path and a line break without any \";\"", "/home/ann/a.mod\n", {}},
      {"empty parts are passed over", ";;c:\\a.mod;", {"c:\\a.mod"}},
      {"blanks and line breaks stay in place", " /a.mod;\r\n/b.mod;", {" /a.mod", "\r\n/b.mod"}},
      {"a part of 254 bytes is a piece", std::string(254, 'p') + ";", {std::string(254, 'p')}},
      {"a part of 255 bytes is passed over, the walk goes on behind it", std::string(255, 'p') + ";b;", {"b"}},
      {"a long part's \";\" far beyond the look-ahead", std::string(1000, 'p') + ";b;", {"b"}},
      {"a long part at the end without \";\"", "a;" + std::string(600, 'p'), {"a"}},
      {"binary bytes are cut like any other", "\x01\x02;\xFF\xFE;", {"\x01\x02", "\xFF\xFE"}},
      {"the text ends at a zero byte", std::string("a;b\0c;d;", 8), {"a"}},
      // 50,000 pieces of 2 bytes: the buffer ends in the middle of the last one it reaches.
      {"100 KB of text: only the first 25,499 bytes are read", Repeated("x;", 50'000),
       std::vector<std::string>(12'749, "x")},
      {"a piece whose \";\" is the last byte read", std::string(kClipboardTextBytes - 6, ';') + "a.mod;", {"a.mod"}},
      {"a piece whose \";\" is one byte beyond", std::string(kClipboardTextBytes - 5, ';') + "a.mod;", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> pieces;
    // Each piece is a view into the text, so it is copied before the text goes away.
    for (const std::string_view piece : PastedPieces(row.text)) pieces.emplace_back(piece);
    EXPECT_EQ(row.pieces, pieces);
  }
}

TEST(LocalFilePath, OnlyLocalFileUrlsNameAPath) {
  struct Row {
    const char* name;
    std::string url;
    std::optional<std::string> path;
  };
  // Paths of up to 254 bytes are accepted, counted after decoding: 252 bytes plus three "%20"
  // decode to 255 and are refused.
  const Row rows[] = {
      {"empty authority", "file:///home/ann/a.mod", "/home/ann/a.mod"},
      {"localhost, any case", "FILE://LocalHost/home/ann/a.mod", "/home/ann/a.mod"},
      {"no authority at all", "file:/home/ann/a.mod", "/home/ann/a.mod"},
      {"escapes decoded, capitals kept", "file:///home/ann/Song%20One%3b%25.MOD", "/home/ann/Song One;%.MOD"},
      {"UTF-8 escapes", "file:///home/ann/%C3%A9mile.mod", "/home/ann/\xC3\xA9mile.mod"},
      {"a byte that is no UTF-8 is decoded as it is", "file:///tmp/%FF.mod", "/tmp/\xFF.mod"},
      {"a directory is a path too", "file:///home/ann/", "/home/ann/"},
      {"another host", "file://server/share/a.mod", std::nullopt},
      {"remote schemes", "sftp://ann@server/home/ann/a.mod", std::nullopt},
      {"a web address", "https://example.org/a.mod", std::nullopt},
      {"a desktop-only place", "trash:/a.mod", std::nullopt},
      {"a relative file URL", "file:a.mod", std::nullopt},
      {"authority without path", "file://", std::nullopt},
      {"a query", "file:///tmp/a.mod?x=1", std::nullopt},
      {"a fragment", "file:///tmp/a.zip#a.mod", std::nullopt},
      {"an escape cut short", "file:///tmp/a%2", std::nullopt},
      {"an escape that is no hex number", "file:///tmp/a%zz", std::nullopt},
      {"an escaped zero byte", "file:///tmp/a%00.mod", std::nullopt},
      {"not a URL at all", "/home/ann/a.mod", std::nullopt},
      {"254 bytes of path", "file://" + EntryOfLength(1, 254), EntryOfLength(1, 254)},
      {"255 bytes of path", "file://" + EntryOfLength(1, 255), std::nullopt},
      {"255 bytes once decoded", "file://" + EntryOfLength(1, 252) + "%20%20%20", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.path, LocalFilePath(row.url));
  }
}

TEST(SelectedClipboardText, TheSelectionInListOrderOrARefusal) {
  // 99 entries of 255 bytes and one of lastLength: with their ";" 25,344 + lastLength + 1 bytes.
  const auto hundredEntries = [](std::size_t lastLength) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < 100; ++i) entries.push_back(EntryOfLength(100 + i, i == 99 ? lastLength : 255));
    return entries;
  };
  const auto joined = [](const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += entry + ";";
    return text;
  };
  // Selects every one of the 100 entries.
  std::vector<std::size_t> all(100);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::size_t> selected;  // in the order the user picked them
    std::optional<std::string> text;
    std::string refusal;
  };
  // A nullopt text means nothing goes to the clipboard: either the selection is empty or a refusal
  // names the reason. Only selected entries are checked for ";" and for text that is not UTF-8.
  const Row rows[] = {
      {"one entry", {"c:\\mods\\a.mod"}, {0}, "c:\\mods\\a.mod;", ""},
      {"picked out of order, written in list order", {"/c", "/a", "/d", "/b"}, {3, 0, 1}, "/a;/b;/d;", ""},
      {"nothing selected", {"/a"}, {}, std::nullopt, ""},
      {"exactly 25,499 bytes", hundredEntries(154), all, joined(hundredEntries(154)), ""},
      {"one byte more", hundredEntries(155), all, std::nullopt,
       "The selected entries take 25500 bytes on the clipboard, more than the 25499 it holds. Nothing was copied."},
      {"an entry with a \";\"",
       {"/a", "/x;y.mod"},
       {0, 1},
       std::nullopt,
       "An entry holds a \";\", which the clipboard takes for the end of an entry. Nothing was copied:\n/x;y.mod"},
      {"an entry that is no UTF-8",
       {"/a", "/m\xFCller.mod"},
       {0, 1},
       std::nullopt,
       "An entry is not UTF-8 text and would reach the clipboard changed. Nothing was copied:\n/m\xFCller.mod"},
      {"an unfit entry that is not selected does not matter", {"/a", "/x;y.mod"}, {0}, "/a;", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackageList list;
    list.Add(row.entries);
    for (const std::size_t index : row.selected) list.SetSelected(index, true);
    const ClipboardCopy copy = SelectedClipboardText(list);
    EXPECT_EQ(row.text, copy.text);
    EXPECT_EQ(row.refusal, copy.refusal);
  }
  // Confirms that the boundary row really fills the clipboard to the byte.
  EXPECT_EQ(kClipboardTextBytes, joined(hundredEntries(154)).size());
}

// Paste on a directory of files: what the clipboard offers, and what the list holds afterwards.
class PasteTest : public ::testing::Test {
 protected:
  // The names cover mixed case, a leading blank, a line break, a hidden file, ";", a byte that is
  // no UTF-8, capitals beyond A-Z, Ctrl-Z and a carriage return, with a directory beside them.
  void SetUp() override {
    for (const char* name : {"A.MOD", "b.xm", " lead.mod", "line\nbreak.mod", "held.mod", ".hidden.mod",
                             "semi;colon.mod", "\xFF.mod", "\xC3\x89mile.mod", "ctrl\x1Az.mod", "cr\rname.mod"}) {
      dir.Write(name, "x");
    }
    std::filesystem::create_directory(dir.File("sub"));
  }
  // The entry of a file in the directory: A-Z lowered, the directory's path too.
  std::string Entry(const std::string& name) const { return LowerAZ(dir.File(name)); }
  // Absolute URLs with an empty authority, built from the directory's path as it stands, without
  // escaping.
  std::string Url(const std::string& name) const { return "file://" + dir.File(name); }

  TempDir dir;
  // Relative pieces are resolved against the temporary directory, because the test runs inside it.
  CurrentDirectoryScope inDir{dir.Path()};
  PosixFileSystem fs;
  FakeDesktop desktop;
};

TEST_F(PasteTest, OnlyExistingFilesNotYetListedAreAdded) {
  struct Row {
    const char* name;
    std::optional<std::string> text;
    std::optional<std::vector<std::string>> urls;
    std::vector<std::string> added;
    std::vector<std::string> messages = {};  // the files refused, as the chooser reports them
  };
  const std::string notText = "Not added to the list, the name is not UTF-8 text and could not be kept as it is:\n";
  const std::string lineBreak =
      "Not added to the list, the name holds a line break, which would make two names of it for the archiver:\n";
  const std::string endMark =
      "Not added to the list, the name holds an end-of-file mark (Ctrl-Z), at which a saved list would end:\n";
  // Relative pieces stay relative and keep their blanks. A refusal message is expected only for
  // files that exist, and it shows the name as pasted. Two line-break names found in one paste
  // share one message that names the first.
  const Row rows[] = {
      {"no text, no URLs", std::nullopt, std::nullopt, {}},
      {"found without regard to case, stored lower-cased",
       dir.File("a.mod") + ";" + dir.File("B.XM") + ";",
       std::nullopt,
       {Entry("a.mod"), Entry("b.xm")}},
      {"the list holds it already, in lower case", dir.File("HELD.MOD") + ";", std::nullopt, {}},
      {"the same file twice in one paste", "b.xm;B.XM;b.xm;", std::nullopt, {"b.xm"}},
      {"relative names stay relative, blanks stay; a line break and a Ctrl-Z are refused",
       " lead.mod;line\nbreak.mod;\nb.xm;CTRL\x1Az.mod;",
       std::nullopt,
       {" lead.mod"},
       {lineBreak + "line\nbreak.mod", endMark + "CTRL\x1Az.mod"}},
      {"missing files, directories, hidden files", "missing.mod;sub;sub/;.hidden.mod;/;", std::nullopt, {}},
      {"a name with \";\" is two pieces, neither a file", "semi;colon.mod;", std::nullopt, {}},
      {"no \";\" at all", dir.File("b.xm") + "\n", std::nullopt, {}},
      {"a name that is no UTF-8", "\xFF.mod;", std::nullopt, {}, {notText + "\xFF.mod"}},
      {"a UTF-8 name keeps its capitals beyond A-Z", "\xC3\x89MILE.MOD;", std::nullopt, {"\xC3\x89mile.mod"}},
      {"URLs: local files only, decoded",
       std::nullopt,
       std::vector<std::string>{Url("A.MOD"), "file://localhost" + dir.File("%20lead.mod"), Url("semi%3Bcolon.mod"),
                                Url("line%0Abreak.mod"), Url("sub"), Url("sub/"), Url("missing.mod"), Url("%FF.mod"),
                                Url("held.mod"), "file://server" + dir.File("b.xm"), "sftp://server" + dir.File("b.xm"),
                                "https://example.org/b.xm", "file:b.xm", Url("ctrl%1Az.mod")},
       {Entry(" lead.mod"), Entry("a.mod"), Entry("semi;colon.mod")},
       {notText + dir.File("\xFF.mod"), lineBreak + dir.File("line\nbreak.mod"), endMark + dir.File("ctrl\x1Az.mod")}},
      {"line feeds and carriage returns in URLs",
       std::nullopt,
       std::vector<std::string>{Url("line%0abreak.mod"), Url("cr%0Dname.mod"), Url("b.xm")},
       {Entry("b.xm")},
       {"2 files not added to the list, their names hold line breaks, which would make two names of each for the "
        "archiver. The first:\n" +
        dir.File("line\nbreak.mod")}},
      {"a URL list wins over the text that comes with it",
       dir.File("b.xm") + ";",
       std::vector<std::string>{Url("A.MOD")},
       {Entry("a.mod")}},
      {"an empty URL list adds nothing, whatever the text", "b.xm;", std::vector<std::string>{}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackageList rowList;
    rowList.Add(Entry("held.mod"));
    // When a URL list is present it is used instead of the text, even when it is empty.
    desktop.clipboard = row.text;
    desktop.clipboardUrls = row.urls;
    for (const std::string& message : row.messages) desktop.ExpectMessage(MessageKind::Error, message);
    PasteFromClipboard(rowList, fs, desktop);
    // ScriptDone requires every expected message to have been shown.
    EXPECT_TRUE(desktop.ScriptDone());
    std::vector<std::string> expected = row.added;
    expected.push_back(Entry("held.mod"));
    // The list keeps its entries sorted, so the expectation is sorted before it is compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, TextsOf(rowList));
    // Pasting selects nothing, whether it adds entries or not.
    EXPECT_EQ(0u, rowList.SelectedCount());
  }
}

// A long paste shows its progress while it checks the files; cancelled there, it adds nothing and
// reports no refused name, whatever it had checked.
TEST_F(PasteTest, ALongPasteShowsItsProgressAndCancelsWhole) {
  std::string text = "line\nbreak.mod;";
  // The 600 pieces name the same two files, so only "a.mod" and "b.xm" can be added. The
  // line-break name at the front is refused only when the paste runs to the end.
  for (int i = 0; i < 600; ++i) text += (i % 2 == 0 ? "b.xm;" : "A.MOD;");
  struct Row {
    const char* name;
    std::size_t cancelAt;
    std::vector<std::string> listed;
  };
  // A cancelAt of 0 lets the paste finish. The absolute held entry sorts first because '/' comes
  // before 'a'.
  const Row rows[] = {
      {"to the end", 0, {Entry("held.mod"), "a.mod", "b.xm"}},  // the directory sorts before "a"
      {"cancelled at the second step", 2, {Entry("held.mod")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop rowDesktop;
    rowDesktop.clipboard = text;
    rowDesktop.cancelAtProgressStep = row.cancelAt;
    if (row.cancelAt == 0) {
      rowDesktop.ExpectMessage(MessageKind::Error,
                               "Not added to the list, the name holds a line break, which would make two names of "
                               "it for the archiver:\nline\nbreak.mod");
    }
    PackageList rowList;
    rowList.Add(Entry("held.mod"));
    PasteFromClipboard(rowList, fs, rowDesktop);
    EXPECT_TRUE(rowDesktop.ScriptDone());
    EXPECT_EQ(row.listed, TextsOf(rowList));
    EXPECT_EQ(std::vector<std::string>{"Paste: Checking the pasted files"}, rowDesktop.progressBegun);
    EXPECT_EQ(1u, rowDesktop.progressEnded);
    // A finished paste takes three progress steps; a cancelled one stops at the step where it was
    // cancelled. Progress is begun and ended once either way.
    EXPECT_EQ(row.cancelAt == 0 ? 3u : row.cancelAt, rowDesktop.progressSteps.size());
  }
}

TEST_F(PasteTest, AFullListEndsThePasteAtThePieceWithoutRoom) {
  // The list is built with 3 and ends up holding three entries when the error is thrown.
  PackageList small(3);
  small.Add(Entry("held.mod"));
  // "missing.mod" is passed over. "b.xm" and A.MOD are added, filling the list, so " lead.mod"
  // finds no room and ends the paste with ListFullError.
  desktop.clipboard = "missing.mod;b.xm;" + dir.File("A.MOD") + "; lead.mod;";
  try {
    PasteFromClipboard(small, fs, desktop);
    ADD_FAILURE() << "the full list went unreported";
  } catch (const ListFullError& error) {
    EXPECT_STREQ("Unable to insert a line", error.what());
  }
  // Entries added before the error stay in the list.
  EXPECT_EQ((std::vector<std::string>{Entry("a.mod"), Entry("held.mod"), "b.xm"}), TextsOf(small));
}

}  // namespace
}  // namespace gandrola
