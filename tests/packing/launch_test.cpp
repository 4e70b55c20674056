// Pack runs that really start an archiver in its output window through the Qt desktop.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "app/list_package_logic.h"
#include "packing/command_line.h"
#include "platform/files.h"
#include "platform/output_window_arguments.h"
#include "platform/qt/qt_desktop.h"
#include "platform/show_errors.h"
#include "state/pack_state.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/pack_settings.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::FakeWindows;
using testing::TempDir;

// The output windows that a test's launches opened stay open until closed: their companion
// programs note their ids here, and the test ends them.
class CompanionWindows {
 public:
  CompanionWindows() {
    dir_.Write("companion",
               "#!/bin/sh\necho $$ >> \"" + dir_.File("pids") + "\"\nexec '" GANDROLA_OUTPUT_PROGRAM "' \"$@\"\n");
    chmod(Program().c_str(), 0755);
  }
  ~CompanionWindows() {
    std::istringstream pids(dir_.Read("pids"));
    for (pid_t pid = 0; pids >> pid;) {
      std::ifstream command("/proc/" + std::to_string(pid) + "/comm");
      std::string name;
      if (std::getline(command, name) && name == kOutputWindowProgram) kill(pid, SIGTERM);
    }
  }
  // Runs the companion built beside the tests and notes its id.
  std::string Program() const { return dir_.File("companion"); }

 private:
  TempDir dir_;
};

// Dialogs from the script, programs started for real in their output windows.
class LaunchingDesktop : public FakeDesktop {
 public:
  explicit LaunchingDesktop(const CompanionWindows& companions) { real_.SetOutputWindowProgram(companions.Program()); }
  bool StartProgram(const LaunchRequest& request) override {
    FakeDesktop::StartProgram(request);
    return real_.StartProgram(request);
  }

 private:
  QtDesktop real_;
};

// The started program runs on its own; wait for what it leaves behind, generously.
bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::vector<std::string> SplitAtNul(const std::string& bytes) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < bytes.size();) {
    const auto end = bytes.find('\0', start);
    words.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Unsets an environment variable for a scope, so that a user's archiver settings stay out.
class UnsetEnvironmentScope {
 public:
  explicit UnsetEnvironmentScope(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) old_ = value;
    unsetenv(name);
  }
  ~UnsetEnvironmentScope() {
    if (old_) setenv(name_, old_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An archiver that records, beside itself, its arguments (each ended by NUL), its directory, its
// standard input and the list, as bytes, and then done.rec.
void WriteRecordingArchiver(const std::string& path) {
  std::ofstream(path) << "#!/bin/sh\n"
                         "out=\"${0%/*}\"\n"
                         "printf '%s\\0' \"$@\" > \"$out/args.part\"\n"
                         "pwd > \"$out/cwd.part\"\n"
                         "readlink /proc/self/fd/0 > \"$out/stdin.part\"\n"
                         "cp Tmp_tmp.tmp \"$out/list.part\"\n"
                         "for f in args cwd stdin list; do mv \"$out/$f.part\" \"$out/$f.rec\"; done\n"
                         "touch \"$out/done.rec\"\n";
  chmod(path.c_str(), 0755);
}

class RealLaunchTest : public ::testing::Test {
 protected:
  RealLaunchTest() {
    std::filesystem::create_directories(start);
    dir.Write("Pack Dir/Song.MOD", "first file\n");
    dir.Write("Pack Dir/notes.txt", "second file\n");
  }

  void Prepare(ListPackageLogic& logic) {
    testing::UseFreshSettings(logic.State(), start);
    logic.List().Add({dir.File("pack dir/song.mod"), dir.File("pack dir/notes.txt")});
    logic.Window().packName = "songs";
    logic.Window().formatChecked = {true, false, false};
  }

  TempDir dir;
  const std::string start = dir.File("Pack Dir");
  TempDir elsewhere;
  CurrentDirectoryScope inElsewhere{elsewhere.Path()};
  PosixFileSystem fs;
  CompanionWindows companions;
  LaunchingDesktop desktop{companions};
  FakeWindows windows;
};

TEST_F(RealLaunchTest, TheArchiverGetsItsWordsDirectoryListAndTerminalNoShell) {
  WriteRecordingArchiver(dir.File("Pack Dir/arj.exe"));
  ListPackageLogic logic(fs, desktop, windows);
  Prepare(logic);
  logic.Window().packName = "a;touch";
  logic.State().Switches[IndexOf(Format::ARJ)] = "$(touch pwned) ;touch pwned2 `touch pwned3` |touch pwned4 >pwned5";
  logic.State().DoCommentFile = true;
  logic.State().CommentFileName = "$(id)&";

  RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(start + "/done.rec"); }));
  EXPECT_EQ(
      (std::vector<std::string>{"a", "-e", "-y", "-v1440", "$(touch", "pwned)", ";touch", "pwned2", "`touch", "pwned3`",
                                "|touch", "pwned4", ">pwned5", "a;touch.arj", "-z$(id)&", "!Tmp_tmp.tmp"}),
      SplitAtNul(dir.Read("Pack Dir/args.rec")));
  EXPECT_EQ(start + "\n", dir.Read("Pack Dir/cwd.rec"));
  // It reads the terminal of its output window.
  EXPECT_TRUE(dir.Read("Pack Dir/stdin.rec").starts_with("/dev/pts/")) << dir.Read("Pack Dir/stdin.rec");
  EXPECT_EQ(start + "/notes.txt\n" + start + "/Song.MOD\n", dir.Read("Pack Dir/list.rec"));
  // Nothing but the stub ran: no file of the would-be commands anywhere.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(start))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"Song.MOD", kTempListName, "args.rec", "arj.exe", "cwd.rec", "done.rec",
                                      "list.rec", "notes.txt", "stdin.rec"}),
            names);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

// Started in a directory whose name is not UTF-8, with settings that are not either: the
// directory, the switches and the list reach the archiver as the bytes they are, through the
// companion's command line.
TEST_F(RealLaunchTest, BytesThatAreNotUtf8ReachTheArchiverAsThemselves) {
  const std::string latin = dir.File("caf\xE9");
  std::filesystem::create_directory(latin);
  WriteRecordingArchiver(latin + "/arj.exe");
  std::ofstream(latin + "/m\xFCller.mod") << "a song\n";
  ListPackageLogic logic(fs, desktop, windows);
  testing::UseFreshSettings(logic.State(), latin);
  logic.List().Add({latin + "/m\xFCller.mod"});
  logic.Window().packName = "songs";
  logic.Window().formatChecked = {true, false, false};
  logic.State().Switches[IndexOf(Format::ARJ)] = "-jt \xFF\xFE";

  RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(latin + "/done.rec"); }));
  const std::vector<std::string> words = SplitAtNul(dir.Read("caf\xE9/args.rec"));
  const std::vector<std::string> switches{"-jt", "\xFF\xFE"};
  EXPECT_NE(words.end(), std::search(words.begin(), words.end(), switches.begin(), switches.end()));
  EXPECT_EQ("!Tmp_tmp.tmp", words.back());
  EXPECT_EQ(latin + "\n", dir.Read("caf\xE9/cwd.rec"));
  EXPECT_EQ(latin + "/m\xFCller.mod\n", dir.Read("caf\xE9/list.rec"));
  EXPECT_TRUE(dir.Read("caf\xE9/stdin.rec").starts_with("/dev/pts/"));
}

// A pack name with a blank reaches ARJ as one word, and one that begins with "-" as a name, not a switch: the
// archive is named by the whole of it.
TEST_F(RealLaunchTest, DebiansArjPacksTheListedFilesIntoTheNamedArchive) {
  const auto arj = QStandardPaths::findExecutable("arj");
  if (arj.isEmpty()) GTEST_SKIP() << "Debian's arj is not installed";
  std::filesystem::create_symlink(arj.toStdString(), start + "/arj.exe");
  UnsetEnvironmentScope noUserSwitches("ARJ_SW");
  for (const std::string packName : {"songs", "my songs", "-d"}) {
    SCOPED_TRACE(packName);
    ListPackageLogic logic(fs, desktop, windows);
    Prepare(logic);
    logic.Window().packName = packName;

    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

    // The archive is listed in full once arj has finished writing it.
    const std::string archive = packName + ".arj";
    QString listing;
    const bool listed = WaitUntil([&] {
      if (!std::filesystem::exists(start + "/" + archive)) return false;
      QProcess lister;
      lister.setWorkingDirectory(QString::fromStdString(start));
      lister.setStandardInputFile(QProcess::nullDevice());
      lister.start(arj, {"l", QString::fromStdString("./" + archive)});
      if (!lister.waitForFinished(30000) || lister.exitCode() != 0) return false;
      listing = QString::fromLocal8Bit(lister.readAllStandardOutput());
      return listing.contains("Song.MOD") && listing.contains("notes.txt");
    });
    EXPECT_TRUE(listed) << listing.toStdString();
    std::filesystem::current_path(elsewhere.Path());
  }
  EXPECT_FALSE(std::filesystem::exists(start + "/my.arj"));
}

// Info-ZIP's zip also takes the archive word of a pack name that begins with "-" for the file it names.
TEST_F(RealLaunchTest, InfoZipTakesTheArchiveWordOfADashPackNameAsAName) {
  const auto zip = QStandardPaths::findExecutable("zip");
  if (zip.isEmpty()) GTEST_SKIP() << "Info-ZIP's zip is not installed";
  PackState state;
  state.TempListName = kTempListName;
  const std::vector<std::string> words = SplitArguments(ComposeCommandLine(Format::ZIP, state, "-d"));
  const auto archive = std::find_if(words.begin(), words.end(), [](const std::string& word) {
    return word.ends_with(".Zip");
  });
  ASSERT_NE(words.end(), archive);
  dir.Write("Pack Dir/-d", "a file named as the switch");
  dir.Write("Pack Dir/song.mod", "song");

  QProcess zipper;
  zipper.setWorkingDirectory(QString::fromStdString(start));
  zipper.setStandardInputFile(QProcess::nullDevice());
  zipper.start(zip, {QString::fromStdString(*archive), "song.mod"});
  ASSERT_TRUE(zipper.waitForFinished(30000));
  EXPECT_EQ(0, zipper.exitCode()) << zipper.readAllStandardError().toStdString();
  EXPECT_TRUE(std::filesystem::is_regular_file(start + "/-d.Zip"));
  EXPECT_EQ("a file named as the switch", dir.Read("Pack Dir/-d"));  // not taken for a name to delete from
}

// Names that a shell, a parameter line or an archiver's switches would act on reach ARJ's list as
// themselves: each packs the one file it names, and nothing else runs.
TEST_F(RealLaunchTest, DebiansArjPacksFilesWithHostileNamesAsThemselves) {
  const auto arj = QStandardPaths::findExecutable("arj");
  if (arj.isEmpty()) GTEST_SKIP() << "Debian's arj is not installed";
  std::filesystem::create_symlink(arj.toStdString(), start + "/arj.exe");
  UnsetEnvironmentScope noUserSwitches("ARJ_SW");
  const std::vector<std::string> names = {"-r.mod",         "a b.mod",       "q\"uote.mod", "$(touch pwned).mod",
                                          "semi;colon.mod", "it's `id`.mod", "-+.mod",      "!list.mod"};
  std::vector<std::string> entries;
  for (const std::string& name : names) {
    dir.Write("Pack Dir/" + name, name);
    entries.push_back(start + "/" + name);
  }
  // A relative entry, as a pasted name or a list-file line gives, that ARJ's command line would take for a
  // switch (maximum compression): in the list file it is a name.
  dir.Write("Pack Dir/-jm", "-jm");
  entries.push_back("-jm");
  dir.Write("Pack Dir/r.mod", "a file no entry names");
  ListPackageLogic logic(fs, desktop, windows);
  testing::UseFreshSettings(logic.State(), start);
  logic.List().Add(entries);
  logic.Window().packName = "hostile";
  logic.Window().formatChecked = {true, false, false};

  RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

  QString listing;
  const bool listed = WaitUntil([&] {
    if (!std::filesystem::exists(start + "/hostile.arj")) return false;
    QProcess lister;
    lister.setWorkingDirectory(QString::fromStdString(start));
    lister.setStandardInputFile(QProcess::nullDevice());
    lister.start(arj, {"l", "hostile.arj"});
    if (!lister.waitForFinished(30000) || lister.exitCode() != 0) return false;
    listing = QString::fromLocal8Bit(lister.readAllStandardOutput());
    return listing.contains(QString::number(entries.size()) + " files");
  });
  ASSERT_TRUE(listed) << listing.toStdString();
  for (const std::string& name : names) EXPECT_TRUE(listing.contains(QString::fromStdString(name))) << name;
  EXPECT_TRUE(listing.contains(QRegularExpression("^-jm ", QRegularExpression::MultilineOption))) << "-jm";
  EXPECT_FALSE(listing.contains(QRegularExpression("^r\\.mod ", QRegularExpression::MultilineOption)))
      << "a file no entry names was packed";
  EXPECT_FALSE(std::filesystem::exists(start + "/pwned"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere.File("pwned")));
}

// Whether some process has the file at path open (the file itself: through a link too).
bool OpenedByAProcess(const std::string& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) return false;
  // Processes come and go while they are looked at: no error ends the search.
  std::error_code ignored;
  for (std::filesystem::directory_iterator process("/proc", ignored), end; process != end; process.increment(ignored)) {
    std::filesystem::directory_iterator fd(process->path() / "fd", ignored);
    for (; fd != end; fd.increment(ignored)) {
      struct stat opened {};
      if (stat(fd->path().c_str(), &opened) == 0 && opened.st_dev == file.st_dev && opened.st_ino == file.st_ino) {
        return true;
      }
    }
  }
  return false;
}

// The listing of an archive in start once arj has finished it, holding count files; empty when it does
// not come to that.
QString FinishedListing(const QString& arj, const std::string& start, const std::string& archive, std::size_t count) {
  QString listing;
  const bool listed = WaitUntil([&] {
    if (!std::filesystem::exists(start + "/" + archive)) return false;
    QProcess lister;
    lister.setWorkingDirectory(QString::fromStdString(start));
    lister.setStandardInputFile(QProcess::nullDevice());
    lister.start(arj, {"l", QString::fromStdString(archive)});
    if (!lister.waitForFinished(30000) || lister.exitCode() != 0) return false;
    listing = QString::fromLocal8Bit(lister.readAllStandardOutput());
    return listing.contains(QString::number(count) + " files");
  });
  return listed ? listing : QString();
}

// A second "Pack Up" while the first ARJ still reads its list: each archive holds exactly its own list.
// A link where the list file goes and a user's "TMP_TMP.TMP" are no list: the link is replaced, what it
// leads to and the other file are left alone.
TEST_F(RealLaunchTest, DebiansArjPacksEachOverlappingRunsOwnList) {
  const auto arj = QStandardPaths::findExecutable("arj");
  if (arj.isEmpty()) GTEST_SKIP() << "Debian's arj is not installed";
  std::filesystem::create_symlink(arj.toStdString(), start + "/arj.exe");
  UnsetEnvironmentScope noUserSwitches("ARJ_SW");
  dir.Write("Pack Dir/precious.txt", "the user's");
  dir.Write("Pack Dir/TMP_TMP.TMP", "the user's too");
  std::filesystem::create_symlink(start + "/precious.txt", start + "/" + kTempListName);
  constexpr std::size_t kFiles = 3000;
  struct Run {
    std::string packName;
    std::string prefix;  // of its files' names, told apart in a listing without paths
  };
  const Run runs[] = {{"first", "one"}, {"second", "two"}};
  for (const Run& run : runs) {
    std::filesystem::create_directories(dir.File(run.prefix));
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < kFiles; ++i) {
      const std::string name = run.prefix + "/" + run.prefix + std::to_string(i) + ".txt";
      dir.Write(name, std::string(200, 'a' + static_cast<char>(i % 26)));
      entries.push_back(dir.File(name));
    }
    ListPackageLogic logic(fs, desktop, windows);
    testing::UseFreshSettings(logic.State(), start);
    logic.List().Add(entries);
    logic.Window().packName = run.packName;
    logic.Window().formatChecked = {true, false, false};
    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });
    // The second run comes while the first ARJ reads its list.
    if (run.packName == "first") {
      ASSERT_TRUE(WaitUntil([&] { return OpenedByAProcess(start + "/" + kTempListName); }));
    }
  }

  for (const Run& run : runs) {
    SCOPED_TRACE(run.packName);
    const QString listing = FinishedListing(arj, start, run.packName + ".arj", kFiles);
    ASSERT_FALSE(listing.isEmpty()) << run.packName << ".arj never held " << kFiles << " files";
    const QString other = QString::fromStdString(run.prefix == "one" ? "two" : "one");
    auto namesOf = [&](const QString& prefix) {
      std::size_t count = 0;
      auto matches =
          QRegularExpression("^" + prefix + "\\d+\\.txt ", QRegularExpression::MultilineOption).globalMatch(listing);
      for (; matches.hasNext(); matches.next()) ++count;
      return count;
    };
    EXPECT_EQ(kFiles, namesOf(QString::fromStdString(run.prefix)));
    EXPECT_EQ(0u, namesOf(other));
  }
  EXPECT_EQ("the user's", dir.Read("Pack Dir/precious.txt"));
  EXPECT_EQ("the user's too", dir.Read("Pack Dir/TMP_TMP.TMP"));
  EXPECT_FALSE(std::filesystem::is_symlink(start + "/" + kTempListName));
}

TEST_F(RealLaunchTest, TheArchiverFinishesAfterGandrolaHasCrashed) {
  // The archiver goes on only once "Gandrola" is gone, and notes its window's session.
  dir.Write("Pack Dir/arj.exe",
            "#!/bin/sh\n"
            "while [ ! -e gandrola.gone ]; do sleep 0.05; done\n"
            "cut -d' ' -f6 /proc/$PPID/stat > session.part\n"
            "mv session.part session.rec\n");
  chmod(dir.File("Pack Dir/arj.exe").c_str(), 0755);

  ::testing::GTEST_FLAG(death_test_style) = "fast";
  EXPECT_EXIT(
      {
        ListPackageLogic logic(fs, desktop, windows);
        Prepare(logic);
        RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  dir.Write("Pack Dir/gandrola.gone", "");

  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(start + "/session.rec"); }));
  // Its window is in a session of its own: the end of Gandrola's terminal does not reach it.
  EXPECT_NE(std::to_string(getsid(0)) + "\n", dir.Read("Pack Dir/session.rec"));
}

// Info-ZIP's zip from the search path packs ZIP through the translated PKZIP line, the list as its
// standard input.
class InfoZipLaunchTest : public RealLaunchTest {
 protected:
  InfoZipLaunchTest() {
    dir.Write("Pack Dir/Song.MOD", std::string(20000, 'm'));
    for (const char* name : {"-x.mod", "br[a].mod", "Sub/deep.mod"}) {
      std::filesystem::create_directories(std::filesystem::path(start + "/" + name).parent_path());
      dir.Write("Pack Dir/" + std::string(name), name);
    }
  }

  void PrepareZip(ListPackageLogic& logic, const std::string& packName) {
    Prepare(logic);
    logic.List().Add(std::vector<std::string>{start + "/-x.mod", start + "/br[a].mod"});
    logic.State().ArchiverOnSearchPath[IndexOf(Format::ZIP)] = {zip_.toStdString(), true};
    logic.Window().formatChecked = {false, false, true};
    logic.Window().packName = packName;
  }

  // unzip's words about the archive once zip has made it (zip renames it into place when it is whole).
  QString Unzip(const std::string& archive, const QStringList& arguments) {
    QString output;
    WaitUntil([&] {
      if (!std::filesystem::exists(start + "/" + archive)) return false;
      QProcess unzip;
      unzip.setWorkingDirectory(QString::fromStdString(start));
      unzip.setStandardInputFile(QProcess::nullDevice());
      unzip.start("unzip", arguments + QStringList{QString::fromStdString(archive)});
      if (!unzip.waitForFinished(30000)) return false;
      output = unzip.exitCode() == 0 ? QString::fromUtf8(unzip.readAllStandardOutput()) : QString();
      return true;
    });
    return output;
  }

  QStringList Names(const std::string& archive) {
    QStringList names = Unzip(archive, {"-Z1"}).split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
  }

  void SetUp() override {
    if (zip_.isEmpty() || QStandardPaths::findExecutable("unzip").isEmpty()) GTEST_SKIP() << "zip or unzip missing";
  }

  const QString zip_ = QStandardPaths::findExecutable("zip");
};

TEST_F(InfoZipLaunchTest, PacksExactlyTheListedFilesAtEachLevelWithoutDirectories) {
  struct Row {
    const char* level;
    const char* method;  // as zipinfo names it
  };
  const Row rows[] = {{"Store", "stor"}, {"Fast", "defN"}, {"Normal", "defN"}, {"Maximum", "defX"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    ListPackageLogic logic(fs, desktop, windows);
    const std::string packName = std::string("l") + row.level;
    PrepareZip(logic, packName);
    logic.State().Compression[IndexOf(Format::ZIP)] = row.level;

    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

    const std::string archive = packName + ".Zip";
    EXPECT_EQ((QStringList{"-x.mod", "Song.MOD", "br[a].mod", "notes.txt"}), Names(archive));
    EXPECT_TRUE(Unzip(archive, {"-t"}).contains("No errors detected"));
    const QString songLine = Unzip(archive, {"-Z"}).split('\n').filter(" Song.MOD").value(0);
    EXPECT_TRUE(songLine.contains(QString(" ") + row.method + " ")) << songLine.toStdString();
    std::filesystem::current_path(elsewhere.Path());
  }
  EXPECT_FALSE(std::filesystem::exists(start + "/-x.Zip"));
}

TEST_F(InfoZipLaunchTest, DirectoriesAreKeptWithPAndRecursedWithR) {
  ListPackageLogic logic(fs, desktop, windows);
  PrepareZip(logic, "paths");
  logic.State().Switches[IndexOf(Format::ZIP)] = "-P";
  RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });
  const std::string stored = start.substr(1) + "/";  // zip stores no leading "/"
  EXPECT_EQ((QStringList{QString::fromStdString(stored + "-x.mod"), QString::fromStdString(stored + "Song.MOD"),
                         QString::fromStdString(stored + "br[a].mod"), QString::fromStdString(stored + "notes.txt")}),
            Names("paths.Zip"));

  // A directory named on the line, recursed into, its names relative to StartDir.
  std::filesystem::current_path(elsewhere.Path());
  ListPackageLogic recursing(fs, desktop, windows);
  PrepareZip(recursing, "tree");
  recursing.State().EditComLine = true;
  desktop.ExpectInputPrompt("Edit Command Line", std::string(" -a -r -p  tree.Zip @Tmp_tmp.tmp Sub"));
  RunShowingErrors(desktop, [&] { recursing.OKBtnClick(); });
  const QStringList names = Names("tree.Zip");
  EXPECT_TRUE(names.contains("Sub/deep.mod")) << names.join(' ').toStdString();
  EXPECT_TRUE(names.contains(QString::fromStdString(stored + "Song.MOD"))) << names.join(' ').toStdString();
}

}  // namespace
}  // namespace gandrola
