/*
 * Checks that ParseOutputWindowArguments gives back every field that OutputWindowArguments wrote,
 * including empty words, words that look like options, spaces and shell characters. It also pins
 * the word order and checks how StandardInputPath places the standard input file.
 */
#include "platform/output_window_arguments.h"

#include <gtest/gtest.h>

namespace gandrola {
namespace {

TEST(OutputWindowArguments, CarryTheRequestWordForWord) {
  const LaunchRequest requests[] = {
      {"/pack/Arj.Exe", {"a", "songs.arj", "!Tmp_tmp.tmp"}, "/pack", "arj.exe - songs"},
      {"/my $(dir)/rar.exe", {}, "/my $(dir)", "rar.exe - a;b"},
      {"//arj.exe", {"", "-platform", "offscreen", "--", "a b"}, "/", ""},
      {"/usr/bin/zip", {"-6", "-j", "songs.Zip", "-@"}, "/pack", "zip - songs", "Tmp_tmp.tmp"},
  };
  for (const LaunchRequest& request : requests) {
    SCOPED_TRACE(request.program);
    const auto parsed = ParseOutputWindowArguments(OutputWindowArguments(request));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(request.program, parsed->program);
    EXPECT_EQ(request.arguments, parsed->arguments);
    EXPECT_EQ(request.directory, parsed->directory);
    EXPECT_EQ(request.title, parsed->title);
    EXPECT_EQ(request.standardInput, parsed->standardInput);
  }
  // Word order: title, directory, standard input (empty when none is given), program, then the
  // arguments.
  EXPECT_EQ((std::vector<std::string>{"t", "/d", "", "/d/p", "x"}), OutputWindowArguments({"/d/p", {"x"}, "/d", "t"}));
  // The list stops before any program word, so parsing yields no request.
  EXPECT_FALSE(ParseOutputWindowArguments({"title", "/dir", ""}));
  // A relative standard input name is joined to the request's directory, and an absolute one is
  // kept as given.
  EXPECT_EQ("/d/Tmp_tmp.tmp", StandardInputPath({"/d/p", {}, "/d", "t", "Tmp_tmp.tmp"}));
  EXPECT_EQ("/lists/l", StandardInputPath({"/d/p", {}, "/d", "t", "/lists/l"}));
}

}  // namespace
}  // namespace gandrola
