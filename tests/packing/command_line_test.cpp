/*
 * Tests how an archiver's parameter line is built from PackState and a pack name, and the quoting
 * and splitting rules that line depends on. ComposeCommandLine joins the basic arguments, the
 * switches, a compression flag, the archive name, an optional comment-file piece and the temporary
 * list name, then cuts the result to kShortTextBytes without splitting a character. QuoteArgument
 * quotes a word only when splitting would otherwise change it, and SplitArguments splits a line
 * the way a Windows runtime does. A seeded random test checks that quoting and then splitting
 * gives the same words back for any words over an alphabet of the bytes that matter.
 */
#include "packing/command_line.h"
#include "platform/text.h"
#include "state/pack_state.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

namespace gandrola {
namespace {

TEST(ComposeCommandLine, JoinsThePiecesSpaceForSpace) {
  struct Row {
    const char* name;
    Format format;
    std::string expected;
    const char* basicArgs = nullptr;  // the format's default when null
    std::string switches = "";
    std::string compression = "Normal";
    std::string packName = "songs";
    bool doCommentFile = false;
    std::string commentFileName = "";
  };
  const std::string longBasic(240, 'x');
  // ARJ puts its basic line first and ends with "!" plus the list name and a blank, while RAR and
  // ZIP begin with a blank and end with "@" plus the list name. Empty switch and compression
  // pieces still leave their blanks, which is where the doubled spaces come from. ZIP gets no
  // comment piece even when DoCommentFile is set, and only exact level names add a flag. In the
  // cut row, 240 + 2 + 9 + 1 + 3 = 255 bytes, so only "!Tm" of the list piece is left. In the last
  // row the line has reached 254 bytes when the two final bytes come, and both are dropped.
  const Row rows[] = {
      {"ARJ defaults", Format::ARJ, "a -e -y -v1440  songs.arj !Tmp_tmp.tmp "},
      {"RAR defaults", Format::RAR, " a -ep -y -v1440   songs.Rar @Tmp_tmp.tmp"},
      {"ZIP defaults", Format::ZIP, " -a   songs.Zip @Tmp_tmp.tmp"},
      {"ARJ switches, Maximum, comment file", Format::ARJ,
       "a -e -y -v1440 -r -jm songs.arj -zc:\\notes\\info.txt !Tmp_tmp.tmp ", nullptr, "-r", "Maximum", "songs",
       true, "c:\\notes\\info.txt"},
      {"RAR switches, Fast, comment file", Format::RAR,
       " a -ep -y -v1440 -r -m1  songs.Rar -zc:\\notes\\info.txt @Tmp_tmp.tmp", nullptr, "-r", "Fast", "songs",
       true, "c:\\notes\\info.txt"},
      {"ZIP switches, Store, comment file ignored", Format::ZIP, " -a -r -e0  songs.Zip @Tmp_tmp.tmp", nullptr,
       "-r", "Store", "songs", true, "c:\\notes\\info.txt"},
      {"ARJ Fast", Format::ARJ, "a -e -y -v1440  -m3 songs.arj !Tmp_tmp.tmp ", nullptr, "", "Fast"},
      {"ZIP Maximum", Format::ZIP, " -a  -ex  songs.Zip @Tmp_tmp.tmp", nullptr, "", "Maximum"},
      {"RAR Store", Format::RAR, " a -ep -y -v1440  -m0  songs.Rar @Tmp_tmp.tmp", nullptr, "", "Store"},
      {"level not matched exactly adds nothing", Format::ARJ, "a -e -y -v1440  songs.arj !Tmp_tmp.tmp ", nullptr,
       "", "fast"},
      {"unknown level adds nothing", Format::RAR, " a -ep -y -v1440   songs.Rar @Tmp_tmp.tmp", nullptr, "",
       "error"},
      {"ARJ comment flag with empty name", Format::ARJ, "a -e -y -v1440  songs.arj -z !Tmp_tmp.tmp ", nullptr, "",
       "Normal", "songs", true, ""},
      {"RAR comment flag with empty name", Format::RAR, " a -ep -y -v1440   songs.Rar -z @Tmp_tmp.tmp", nullptr, "",
       "Normal", "songs", true, ""},
      {"a blank in the pack name quotes the archive name", Format::ARJ, "a -e -y -v1440  \"my song.arj\" !Tmp_tmp.tmp ", nullptr, "", "Normal", "my song"},
      {"a blank in the comment file quotes its piece", Format::RAR,
       " a -ep -y -v1440   songs.Rar \"-zmy notes.txt\" @Tmp_tmp.tmp", nullptr, "", "Normal", "songs", true,
       "my notes.txt"},
      {"a pack name that begins with \"-\" is named as a path, not taken for a switch", Format::ARJ,
       "a -e -y -v1440  ./-d.arj !Tmp_tmp.tmp ", nullptr, "", "Normal", "-d"},
      {"the same for ZIP", Format::ZIP, " -a   ./-d.Zip @Tmp_tmp.tmp", nullptr, "", "Normal", "-d"},
      {"a \"-\" inside the pack name stays as it is", Format::ARJ, "a -e -y -v1440  a-d.arj !Tmp_tmp.tmp ",
       nullptr, "", "Normal", "a-d"},
      {"a quote in the pack name is doubled inside the quotes", Format::ARJ,
       "a -e -y -v1440  \"say \"\"hi\"\".arj\" !Tmp_tmp.tmp ", nullptr, "", "Normal", "say \"hi\""},
      {"empty basic line keeps its spaces", Format::ZIP, "    songs.Zip @Tmp_tmp.tmp", ""},
      {"cut at 255 loses the end of the list-file piece", Format::ARJ, longBasic + "  songs.arj !Tm",
       longBasic.c_str()},
      {"a cut never splits a character", Format::RAR, " a -ep -y -v1440   songs.Rar -z" + std::string(223, 'c'),
       nullptr, "", "Normal", "songs", true, std::string(223, 'c') + "\xC3\xA9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackState state;
    state.TempListName = kTempListName;
    for (const Format format : kAllFormats) {
      // Every format starts from its default basic line and "Normal", so each row changes only its
      // own format's fields.
      state.BasicArgs[IndexOf(format)] = InfoOf(format).defaultBasic;
      state.Compression[IndexOf(format)] = "Normal";
    }
    const std::size_t index = IndexOf(row.format);
    if (row.basicArgs != nullptr) state.BasicArgs[index] = row.basicArgs;
    state.Switches[index] = row.switches;
    state.Compression[index] = row.compression;
    state.DoCommentFile = row.doCommentFile;
    state.CommentFileName = row.commentFileName;

    const std::string line = ComposeCommandLine(row.format, state, row.packName);
    EXPECT_EQ(row.expected, line);
    // This holds for every row, the cut ones included.
    EXPECT_LE(line.size(), kShortTextBytes) << "a parameter line is cut to 255 bytes";
  }
}

// Where a pack name or a comment file holds a blank, a tab or a quote, splitting the line gives it
// back as one word; the other words stay as they were.
TEST(ComposeCommandLine, QuotedPiecesSplitBackWhole) {
  struct Row {
    const char* name;
    Format format;
    std::string packName;
    std::string commentFileName;
    std::vector<std::string> words;
  };
  // Splitting must give the archive name and "-z" plus the comment name back as single words. The
  // empty switch and compression pieces leave no words behind, because runs of blanks act as one
  // separator.
  const Row rows[] = {
      {"plain names are not quoted",
       Format::ARJ,
       "songs",
       "c:\\notes\\info.txt",
       {"a", "-e", "-y", "-v1440", "songs.arj", "-zc:\\notes\\info.txt", "!Tmp_tmp.tmp"}},
      {"a blank",
       Format::ARJ,
       "my songs",
       "/home/ann/my notes.txt",
       {"a", "-e", "-y", "-v1440", "my songs.arj", "-z/home/ann/my notes.txt", "!Tmp_tmp.tmp"}},
      {"a tab and a quote",
       Format::RAR,
       "a\tb\"c",
       "say \"hi\".txt",
       {"a", "-ep", "-y", "-v1440", "a\tb\"c.Rar", "-zsay \"hi\".txt", "@Tmp_tmp.tmp"}},
      {"backslashes before a quote and at the end",
       Format::ARJ,
       "x y",
       "c:\\my dir\\",
       {"a", "-e", "-y", "-v1440", "x y.arj", "-zc:\\my dir\\", "!Tmp_tmp.tmp"}},
      {"a backslash before an inner quote",
       Format::ARJ,
       "n",
       "a\\\"b c",
       {"a", "-e", "-y", "-v1440", "n.arj", "-za\\\"b c", "!Tmp_tmp.tmp"}},
      {"ZIP archive name, then its @", Format::ZIP, "my songs", "", {"-a", "my songs.Zip", "@Tmp_tmp.tmp"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackState state;
    state.TempListName = kTempListName;
    state.BasicArgs[IndexOf(row.format)] = InfoOf(row.format).defaultBasic;
    // A comment piece is asked for only when a name is given, so the ZIP row, whose name is empty,
    // also checks there is no stray "-z".
    state.DoCommentFile = !row.commentFileName.empty();
    state.CommentFileName = row.commentFileName;
    EXPECT_EQ(row.words, SplitArguments(ComposeCommandLine(row.format, state, row.packName)));
  }
}

// Any words, quoted one by one and joined by blanks, split back as the same words: the empty word, quotes,
// backslashes before quotes and at the ends, blanks and tabs included.
TEST(QuoteArgument, AnyWordsSplitBackAsThemselves) {
  // The bytes that mean something to the split, and some that do not.
  constexpr std::string_view kAlphabet = "ab \t\"\\\\\"-;\xC3\xA9\x1A";
  // The fixed seed means every run tries the same 20,000 word lists, so any failure comes back
  // each time.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::size_t> wordCount(1, 4);
  std::uniform_int_distribution<std::size_t> wordLength(0, 9);
  std::uniform_int_distribution<std::size_t> letter(0, kAlphabet.size() - 1);
  for (int trial = 0; trial < 20'000; ++trial) {
    // Lists of one to four words, each zero to nine bytes long, so empty words and words made only
    // of blanks or quotes both get tried.
    std::vector<std::string> words(wordCount(random));
    for (std::string& word : words) {
      for (std::size_t length = wordLength(random); word.size() < length;) word += kAlphabet[letter(random)];
    }
    std::string line;
    for (const std::string& word : words) {
      if (!line.empty()) line += ' ';
      line += QuoteArgument(word);
    }
    const std::vector<std::string> back = SplitArguments(line);
    // The test stops at the first mismatch and reports one line, not a flood of failures.
    if (back != words) {
      ADD_FAILURE() << "trial " << trial << ": the line [" << line << "] splits into " << back.size() << " words";
      return;
    }
  }
}

TEST(QuoteArgument, QuotesOnlyWhereTheSplitNeedsIt) {
  struct Row {
    const char* name;
    std::string word;
    std::string quoted;
  };
  // Backslashes are quoted only when a quote follows them or they stand before the closing quote:
  // "a\\b.arj" stays bare, while in a backslash-quote pair the backslash is doubled and the quote
  // written as two quotes.
  const Row rows[] = {
      {"plain word", "a\\b.arj", "a\\b.arj"},
      {"empty word", "", "\"\""},
      {"blank", "a b", "\"a b\""},
      {"inner quote doubled", "a\"b", "\"a\"\"b\""},
      {"backslash before a quote doubled", "a\\\"b", "\"a\\\\\"\"b\""},
      {"backslash at the end doubled before the closing quote", "a b\\", "\"a b\\\\\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.quoted, QuoteArgument(row.word));
  }
}

TEST(SplitArguments, SplitsAsAWindowsRuntimeDoes) {
  struct Row {
    const char* name;
    std::string line;
    std::vector<std::string> words;
  };
  // Backslashes count only before a quote. 2n of them followed by a quote give n backslashes, and
  // the quote opens or closes a group; 2n+1 give n backslashes and a literal quote. Two quotes
  // inside a group give one quote and keep the group open, and an unclosed quote runs to the end
  // of the line.
  const Row rows[] = {
      {"empty line", "", {}},
      {"blanks and tabs only", " \t  ", {}},
      {"runs of blanks and tabs separate, ends ignored", " a\t -e  b.arj ", {"a", "-e", "b.arj"}},
      {"quotes group", "\"my songs.arj\" x", {"my songs.arj", "x"}},
      {"quoted part inside a word", "a\"b c\"d", {"ab cd"}},
      {"empty quotes make an empty word", "a \"\" b", {"a", "", "b"}},
      {"backslashes are literal", "-zc:\\notes\\info.txt a\\\\b", {"-zc:\\notes\\info.txt", "a\\\\b"}},
      {"backslash quote is a quote", "ab\\\"c", {"ab\"c"}},
      {"even backslashes before a quote halve and group", "a\\\\\"b c\" d", {"a\\b c", "d"}},
      {"odd backslashes before a quote halve and quote", "a\\\\\\\"b c", {"a\\\"b", "c"}},
      {"doubled quote inside quotes is a quote", "a\"b\"\" c d", {"ab\" c d"}},
      {"quote after backslash pair closes", "\"ab\\\"c\" \"\\\\\" d", {"ab\"c", "\\", "d"}},
      {"unclosed quote runs to the end", "x \"a  b", {"x", "a  b"}},
      {"shell characters are plain text",
       "$(id) `id` ; | & > *.mod ~ 'x y' a;touch",
       {"$(id)", "`id`", ";", "|", "&", ">", "*.mod", "~", "'x", "y'", "a;touch"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.words, SplitArguments(row.line));
  }
}

}  // namespace
}  // namespace gandrola
