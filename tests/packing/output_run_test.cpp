#include "packing/output_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "packing/command_line.h"
#include "support/fake_desktop.h"
#include "support/scripted_program.h"

// The run's rules over a scripted program: what it reads and when, what it sends, how it stops
// and closes. output_run_process_test.cpp runs real programs.

namespace gandrola {
namespace {

using std::chrono::milliseconds;
using testing::FakeDesktop;
using testing::ScriptedProgram;
using testing::ScriptedStart;

class OutputRunTest : public ::testing::Test {
 protected:
  // A run of a program the run knows nothing of, so that it counts nothing and reads no archive.
  OutputRun& Start(OutputPace pace = {}) {
    run_.emplace(LaunchRequest{"/x/archiver", {"a"}, "/nowhere", "archiver - test"}, desktop, pace, -1,
                 start.Starter());
    return *run_;
  }
  ScriptedProgram& Program() { return *start.program; }

  // As the window does when the terminal is readable: reads until the run pauses or nothing waits.
  void ReadAll(OutputRun& run) {
    while (run.WantsOutput() && Program().UnreadBytes() > 0) run.ReadOutput();
  }

  FakeDesktop desktop;
  ScriptedStart start;
  std::optional<OutputRun> run_;
};

TEST_F(OutputRunTest, StartsTheProgramOnAScreenSizedTerminalWithItsInput) {
  OutputRun run({"/usr/bin/zip", {"-@"}, "/nowhere", "", "Tmp_tmp.tmp"}, desktop, {}, 7, start.Starter());
  ASSERT_EQ(1u, start.requests.size());
  EXPECT_EQ("/usr/bin/zip", start.requests[0].program);
  EXPECT_EQ(kScreenColumns, start.sizes[0].columns);
  EXPECT_EQ(24, start.sizes[0].rows);
  EXPECT_EQ(7, start.inputFds[0]);
  EXPECT_TRUE(run.Running());
  EXPECT_EQ("Running", run.StatusText());
  EXPECT_EQ("running", run.StateWord());
  EXPECT_EQ(ScriptedProgram::kTerminalFd, run.OutputFd());
  EXPECT_EQ(ScriptedProgram::kEndFd, run.EndFd());
  EXPECT_EQ(-1, run.InputFd());  // nothing to send
}

TEST_F(OutputRunTest, AStartThatFailsShowsWhyAndLeavesNothingToWatch) {
  start.failure = "Cannot start /x/archiver: No such file or directory";
  OutputRun& run = Start();
  EXPECT_FALSE(run.Started());
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(start.failure, run.StatusText());
  EXPECT_EQ("failed", run.StateWord());
  EXPECT_EQ(-1, run.OutputFd());
  EXPECT_EQ(-1, run.EndFd());
  EXPECT_EQ(-1, run.InputFd());
  run.SendLine("yes");
  run.Stop();
  run.GraceOver();
  run.CheckEnded();
  EXPECT_TRUE(run.MayClose());
  EXPECT_TRUE(desktop.log.empty());
}

// Stop asks the session to end; a second Stop, or the end of the grace time while it is still
// stopping, kills it. Nothing is sent once the program has ended.
TEST_F(OutputRunTest, StopTerminatesAndKillsWhatIgnoresIt) {
  enum class Step { Stop, GraceOver, Exit, CheckEnded };
  struct Row {
    const char* name;
    bool ignoresTermination;
    std::vector<Step> steps;
    std::vector<int> signals;
    std::string status;  // after the steps and a last CheckEnded
  };
  const std::string terminated = DescribeEnding({true, SIGTERM, false});
  const std::string killed = DescribeEnding({true, SIGKILL, false});
  const Row rows[] = {
      {"stop ends a program that heeds it", false, {Step::Stop}, {SIGTERM}, terminated},
      {"a second stop kills", true, {Step::Stop, Step::Stop}, {SIGTERM, SIGKILL}, killed},
      {"the grace time's end kills", true, {Step::Stop, Step::GraceOver}, {SIGTERM, SIGKILL}, killed},
      {"the grace time's end without a stop does nothing", true, {Step::GraceOver}, {}, "Running"},
      {"the grace time's end after the program ended does nothing", false,
       {Step::Stop, Step::CheckEnded, Step::GraceOver}, {SIGTERM}, terminated},
      {"a program that ends by itself while stopping is not killed", true,
       {Step::Stop, Step::Exit, Step::CheckEnded, Step::GraceOver}, {SIGTERM}, "exit status 0"},
      {"stop after the end sends nothing", false, {Step::Exit, Step::CheckEnded, Step::Stop, Step::Stop},
       {}, "exit status 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OutputRun& run = Start();
    Program().ignoresTermination = row.ignoresTermination;
    for (const Step step : row.steps) {
      switch (step) {
        case Step::Stop:
          run.Stop();
          if (run.Running()) {
            EXPECT_TRUE(run.Stopping());
            EXPECT_EQ("Stopping", run.StatusText());
          }
          break;
        case Step::GraceOver: run.GraceOver(); break;
        case Step::Exit: Program().Exit(0); break;
        case Step::CheckEnded: run.CheckEnded(); break;
      }
    }
    run.CheckEnded();
    EXPECT_EQ(row.signals, Program().signals);
    EXPECT_EQ(row.status, run.StatusText());
    EXPECT_EQ(row.status == "Running", run.Running());
  }
}

TEST_F(OutputRunTest, ClosingWhileTheProgramRunsAsksWhetherToStopIt) {
  OutputRun run({"/x/arj.exe", {}, "/nowhere", ""}, desktop, {}, -1, start.Starter());
  ScriptedProgram& program = Program();
  program.ignoresTermination = true;
  const std::string question = "arj.exe is still running.\r\rStop it and close the window?";

  desktop.ExpectConfirm(question, false);
  EXPECT_FALSE(run.MayClose());
  EXPECT_TRUE(run.Running());
  EXPECT_FALSE(run.Stopping());
  EXPECT_FALSE(run.ClosesWhenEnded());
  EXPECT_TRUE(program.signals.empty());

  desktop.ExpectConfirm(question, true);
  EXPECT_FALSE(run.MayClose());
  EXPECT_TRUE(run.ClosesWhenEnded());
  EXPECT_TRUE(run.Stopping());
  EXPECT_EQ(std::vector<int>{SIGTERM}, program.signals);
  // Not asked again, and not stopped again: the fake desktop fails a question it does not expect.
  EXPECT_FALSE(run.MayClose());
  EXPECT_EQ(std::vector<int>{SIGTERM}, program.signals);

  run.GraceOver();
  run.CheckEnded();
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(program.sessionEnds.empty());
  EXPECT_TRUE(run.MayClose());
  // What the program left in its session ends with the window, given the grace time.
  EXPECT_EQ(std::vector<milliseconds>{milliseconds(kStopGraceMilliseconds)}, program.sessionEnds);
  EXPECT_TRUE(desktop.ScriptDone());
}

TEST_F(OutputRunTest, AnEndedProgramClosesWithoutAQuestionAndEndsItsSession) {
  OutputRun& run = Start();
  Program().Exit(3);
  run.CheckEnded();
  EXPECT_EQ("exit status 3", run.StatusText());
  EXPECT_EQ("failed", run.StateWord());
  EXPECT_TRUE(run.MayClose());
  EXPECT_EQ(std::vector<milliseconds>{milliseconds(kStopGraceMilliseconds)}, Program().sessionEnds);
  EXPECT_TRUE(Program().signals.empty());
}

TEST_F(OutputRunTest, ReadingPausesOnceARefreshsWorthHasChangedTheScreen) {
  OutputRun& run = Start({1024, 4096});
  Program().Print(std::string(10000, 'y'));

  ReadAll(run);

  EXPECT_EQ(std::vector<std::size_t>(4, 1024), Program().readSizes);
  EXPECT_EQ(10000u - 4096, Program().UnreadBytes());
  EXPECT_FALSE(run.WantsOutput());
  EXPECT_EQ(-1, run.OutputFd());
  run.ReadOutput();  // the window may still call: nothing is read
  EXPECT_EQ(4u, Program().readSizes.size());

  run.Refreshed();
  EXPECT_TRUE(run.WantsOutput());
  EXPECT_EQ(ScriptedProgram::kTerminalFd, run.OutputFd());
  ReadAll(run);
  EXPECT_EQ(10000u - 2 * 4096, Program().UnreadBytes());

  run.Refreshed();
  ReadAll(run);
  EXPECT_EQ(0u, Program().UnreadBytes());

  // Once the view has taken the change, output that changes nothing reads on past a refresh's
  // worth.
  run.Screen().TakeUpdate();
  Program().Print(std::string(10000, '\0'));
  ReadAll(run);
  EXPECT_EQ(0u, Program().UnreadBytes());
  EXPECT_TRUE(run.WantsOutput());
  // The next change waits for the view again.
  Program().Print(std::string(3000, 'y'));
  run.ReadOutput();
  EXPECT_FALSE(run.WantsOutput());
  EXPECT_EQ(3000u - 1024, Program().UnreadBytes());
}

// Output that shows nothing never waits for a refresh: the program is never left blocked on its
// terminal because of what it printed.
TEST_F(OutputRunTest, OutputThatShowsNothingNeverPausesReading) {
  struct Row {
    const char* name;
    std::string output;
    std::string text;
  };
  const Row rows[] = {
      {"NUL bytes", std::string(100'000, '\0') + "done\n", "done\n"},
      {"colour resets", [] {
         std::string resets;
         for (int i = 0; i < 20'000; ++i) resets += "\033[0m";
         return resets + "done\n";
       }(), "done\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OutputRun& run = Start({1024, 4096});
    Program().Print(row.output);
    ReadAll(run);
    EXPECT_EQ(0u, Program().UnreadBytes());
    EXPECT_EQ(row.text, run.Screen().Text());
  }
}

// At the end the rest of the output is read, but only as much as the terminal holds: what the
// program left behind may write on for ever.
TEST_F(OutputRunTest, AtTheEndTheRestOfTheOutputIsReadUpToARefreshsWorth) {
  struct Row {
    const char* name;
    std::size_t unread;
    std::size_t left;
  };
  const Row rows[] = {
      {"a little output", 100, 0},
      {"exactly a refresh's worth", 4096, 0},
      {"more than a refresh's worth", 10000, 10000 - 4096},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OutputRun& run = Start({1024, 4096});
    Program().Print(std::string(row.unread - 1, 'x') + "\n");
    Program().Exit(0);

    run.CheckEnded();

    EXPECT_EQ(row.left, Program().UnreadBytes());
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(-1, Program().TerminalFd());  // closed: a leftover writing on gets a hang-up
    EXPECT_EQ(-1, run.OutputFd());
    EXPECT_EQ(-1, run.EndFd());
    EXPECT_EQ("exit status 0", run.StatusText());
    EXPECT_EQ("done", run.StateWord());
  }
}

TEST_F(OutputRunTest, CheckEndedWhileTheProgramRunsChangesNothing) {
  for (const bool hasEndFd : {true, false}) {
    SCOPED_TRACE(hasEndFd ? "an end descriptor" : "the end polled");
    OutputRun& run = Start();
    Program().hasEndFd = hasEndFd;
    Program().Print("working\n");
    EXPECT_EQ(hasEndFd ? ScriptedProgram::kEndFd : -1, run.EndFd());

    run.CheckEnded();
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(ScriptedProgram::kTerminalFd, run.OutputFd());
    EXPECT_EQ(8u, Program().UnreadBytes());

    Program().Exit(1);
    run.CheckEnded();
    EXPECT_FALSE(run.Running());
    EXPECT_EQ("working\n", run.Screen().Text());
    EXPECT_EQ("exit status 1", run.StatusText());
  }
}

TEST_F(OutputRunTest, AnswersGoOutAsTheTerminalTakesThem) {
  OutputRun& run = Start();
  Program().inputRoom = 3;

  run.SendLine("yes");
  EXPECT_EQ("yes", Program().input);
  EXPECT_EQ(ScriptedProgram::kTerminalFd, run.InputFd());  // the carriage return waits
  run.SendLine("no");  // sends what the terminal takes at once
  EXPECT_EQ("yes\rno", Program().input);
  run.WriteInput();
  EXPECT_EQ("yes\rno\r", Program().input);
  EXPECT_EQ(-1, run.InputFd());

  // What is still waiting when the program ends is dropped, and nothing more is taken.
  run.SendLine("late answer");
  Program().Exit(0);
  run.CheckEnded();
  EXPECT_EQ(-1, run.InputFd());
  run.SendLine("after the end");
  run.WriteInput();
  EXPECT_EQ("yes\rno\rlat", Program().input);
}

TEST_F(OutputRunTest, AnEndingIsDescribedWithWhatTheArchiverSaysItMeans) {
  struct Row {
    const char* program;
    int status;
    std::string text;
    std::string_view word;
  };
  const Row rows[] = {
      {"/x/archiver", 0, "exit status 0", "done"},
      {"/x/archiver", 2, "exit status 2", "failed"},
      {"/usr/bin/arj", 0, "exit status 0 (success)", "done"},
      {"/usr/bin/ARJ.EXE", 7, "exit status 7 (bad parameters)", "failed"},
      {"/usr/bin/arj", 99, "exit status 99", "failed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    OutputRun run({row.program, {"a", "/nowhere/x.arj"}, "/nowhere", ""}, desktop, {}, -1, start.Starter());
    Program().Exit(row.status);
    run.CheckEnded();
    EXPECT_EQ(row.text, run.StatusText());
    EXPECT_EQ(row.word, run.StateWord());
  }
}

TEST_F(OutputRunTest, TheCommandLineAndTheTitle) {
  const OutputRun quoted({"/d/Arj.Exe", {"a", "my songs.arj", "", "say \"hi\"", "!Tmp_tmp.tmp"}, "/d", ""}, desktop,
                         {}, -1, start.Starter());
  EXPECT_EQ("/d/Arj.Exe a \"my songs.arj\" \"\" \"say \"\"hi\"\"\" !Tmp_tmp.tmp", quoted.CommandText());
  EXPECT_EQ("Arj.Exe", quoted.Title());
  // The header reads back as the words the program was given, as the parameter line does.
  const std::vector<std::string> words = {"/x/my arj", "a\\\"b", "", "c\\", "d e\\", "\"\""};
  EXPECT_EQ(words, SplitArguments(OutputRun({words[0], {words.begin() + 1, words.end()}, "/", ""}, desktop, {}, -1,
                                            start.Starter())
                                      .CommandText()));
  EXPECT_EQ("arj.exe - songs", OutputRun({"/x/arj.exe", {}, "/", "arj.exe - songs"}, desktop, {}, -1, start.Starter()).Title());
  EXPECT_EQ("/usr/bin/zip -6 s.Zip -@ < Tmp_tmp.tmp",
            OutputRun({"/usr/bin/zip", {"-6", "s.Zip", "-@"}, "/nowhere", "", "Tmp_tmp.tmp"}, desktop, {}, -1,
                      start.Starter())
                .CommandText());
}

}  // namespace
}  // namespace gandrola
