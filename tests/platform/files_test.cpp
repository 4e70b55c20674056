/*
 * Tests PosixFileSystem in a scratch directory: name resolution that ignores letter case, which
 * entries count as ordinary files, reading, and the two replacing writes. ReplaceFile puts new
 * content at the resolved file through a temporary file and a rename, keeping its mode and writing
 * through links. ReplaceTemporaryFile replaces the name itself and never follows it. Both writes
 * sweep the temporary files of writers that have ended, and every failure comes out as an IoError
 * whose text or code the tests check.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/errors.h"
#include "state/pack_state.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::TempDir;

// An open file, closed at the end of its scope.
struct FileDescriptorScope {
  // Takes ownership of a descriptor; a negative one, as a failed open returns, is never closed.
  explicit FileDescriptorScope(int descriptor) : fd(descriptor) {}
  // Moving leaves the source at -1 so that only one scope closes the descriptor; the vector of
  // locks below grows through this constructor, so move assignment is not needed.
  FileDescriptorScope(FileDescriptorScope&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  FileDescriptorScope& operator=(FileDescriptorScope&&) = delete;
  ~FileDescriptorScope() {
    if (fd >= 0) close(fd);
  }
  int fd;
};

// Each test gets its own scratch directory and a PosixFileSystem made without a search path, which
// the last check of FindsAnExecutableOnTheSearchPath relies on.
class PosixFileSystemTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem fs;
};

// Resolve matches each path component against the directory's entries without regard to letter
// case and returns the spelling found on disk, or nullopt when any component has no match.
TEST_F(PosixFileSystemTest, ResolvesNamesWithoutRegardToCase) {
  std::filesystem::create_directories(dir.File("Mods/Deep"));
  dir.Write("Mods/Deep/Intro.MOD", "x");
  dir.Write("Mods/Deep/intro.mod", "y");  // two matches: the first in byte order wins
  dir.Write("Mods/\xC3\x89mile.xm", "z");

  // An exact spelling wins. Only when none matches exactly does the first match in byte order win:
  // 'I' sorts before 'i', so "INTRO.mod" finds "Intro.MOD".
  EXPECT_EQ(dir.File("Mods/Deep/intro.mod"), fs.Resolve(dir.File("Mods/Deep/intro.mod")));
  EXPECT_EQ(dir.File("Mods/Deep/Intro.MOD"), fs.Resolve(dir.File("mods/deep/INTRO.mod")));
  // Names outside ASCII are resolved too, and the spelling returned is the one on disk.
  EXPECT_EQ(dir.File("Mods/\xC3\x89mile.xm"), fs.Resolve(dir.File("mods/\xC3\xA9mile.XM")));
  // The "." and ".." components are kept as written and are not collapsed; only their neighbours'
  // letter case changes.
  EXPECT_EQ(dir.File("Mods/./Deep/../Deep/Intro.MOD"), fs.Resolve(dir.File("MODS/./deep/../DEEP/INTRO.MOD")));
  EXPECT_EQ(std::nullopt, fs.Resolve(dir.File("mods/none.mod")));
  EXPECT_EQ(std::nullopt, fs.Resolve(""));
}

// Ordinary means the path resolves, leads to a regular file after following links, and its name
// does not start with a dot.
TEST_F(PosixFileSystemTest, OrdinaryFilesAreVisibleRegularFiles) {
  std::filesystem::create_directories(dir.File("arj.exe"));
  dir.Write("Rar.EXE", "x");
  dir.Write(".pkzip.exe", "x");
  std::filesystem::create_symlink(dir.File("Rar.EXE"), dir.File("link.exe"));
  std::filesystem::create_symlink(dir.File("missing"), dir.File("dangling.exe"));

  EXPECT_FALSE(fs.IsOrdinaryFile(dir.File("ARJ.exe")));  // a directory
  EXPECT_TRUE(fs.IsOrdinaryFile(dir.File("rar.exe")));
  EXPECT_FALSE(fs.IsOrdinaryFile(dir.File(".pkzip.exe")));  // hidden
  EXPECT_TRUE(fs.IsOrdinaryFile(dir.File("LINK.exe")));
  // A link counts only when it leads to a regular file; a dangling one does not.
  EXPECT_FALSE(fs.IsOrdinaryFile(dir.File("dangling.exe")));
  EXPECT_FALSE(fs.IsOrdinaryFile(dir.File("nothing.exe")));
  // The system would read a path only up to a NUL byte, where it names another file.
  EXPECT_FALSE(fs.IsOrdinaryFile(dir.File(std::string("Rar.EXE\0.gdl", 12))));
  EXPECT_FALSE(fs.Exists(dir.File(std::string("Rar.EXE\0", 8))));
  EXPECT_FALSE(fs.IsOrdinaryFile(""));
}

// What every file system gets without implementing it answers as this machine's own does.
TEST_F(PosixFileSystemTest, TheDefaultsOfEveryFileSystemAnswerAsThisMachinesOwn) {
  std::filesystem::create_directories(dir.File("adir"));
  dir.Write("Plain.mod", "content");
  dir.Write(".hidden.mod", "x");
  std::filesystem::create_symlink(dir.File("none"), dir.File("dangling.mod"));
  for (const std::string& path : {dir.File("Plain.mod"), dir.File("plain.mod"), dir.File(".hidden.mod"),
                                  dir.File("adir"), dir.File("dangling.mod"), dir.File("none")}) {
    SCOPED_TRACE(path);
    // Qualifying the call as fs.FileSystem::KindOf runs the base class's default instead of the
    // override, so each kind of entry is judged both ways and must agree.
    EXPECT_EQ(fs.KindOf(path), fs.FileSystem::KindOf(path));
  }
  // The base class's OpenForReading also resolves the name in another case; its reader returns 0
  // once the content is used up.
  const auto file = fs.FileSystem::OpenForReading(dir.File("plain.mod"));
  char buffer[16];
  EXPECT_EQ("content", std::string(buffer, file->Read(buffer, sizeof buffer)));
  EXPECT_EQ(0u, file->Read(buffer, sizeof buffer));
}

TEST_F(PosixFileSystemTest, OpenForReadingReadsTheResolvedFile) {
  const std::string content = std::string(200'000, 'x') + "end";
  dir.Write("List.GDL", content);
  const auto file = fs.OpenForReading(dir.File("list.gdl"));
  // The content spans many 4096-byte reads; the loop stops when Read returns 0.
  std::string read;
  char buffer[4096];
  while (const std::size_t got = file->Read(buffer, sizeof buffer)) read.append(buffer, got);
  EXPECT_EQ(content, read);
  // ReadFile returns the whole content in one call, through the same resolution.
  EXPECT_EQ(content, fs.ReadFile(dir.File("LIST.gdl")));
}

TEST_F(PosixFileSystemTest, ReplaceFileWritesTheResolvedFileAtomically) {
  dir.Write("Gandrola.INI", "old");
  chmod(dir.File("Gandrola.INI").c_str(), 0640);
  // A differently cased name replaces the existing file under its own spelling and keeps its 0640
  // mode, so no second file appears.
  fs.ReplaceFile(dir.File("gandrola.ini"), "new");
  EXPECT_EQ("new", dir.Read("Gandrola.INI"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("gandrola.ini")));
  struct stat info {};
  ASSERT_EQ(0, stat(dir.File("Gandrola.INI").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 0777);

  // A name that resolves to nothing makes a new file under the spelling given.
  fs.ReplaceFile(dir.File("Fresh.txt"), "made");
  EXPECT_EQ("made", dir.Read("Fresh.txt"));
  // Nothing is left behind beside the two files.
  EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST_F(PosixFileSystemTest, ReplaceFileThatFailsHalfWayLeavesTheOldFileWhole) {
  const std::string old(1000, 'o');
  dir.Write("list.gdl", old);
  try {
    // Inside this scope a write fails once the file passes 4096 bytes, and the error must read
    // "Disk full"; the 100 000 bytes cannot fit.
    testing::FileSizeLimitScope fullDisk(4096);
    fs.ReplaceFile(dir.File("list.gdl"), std::string(100'000, 'n'));
    FAIL() << "the write went through";
  } catch (const IoError& error) {
    EXPECT_STREQ("Disk full", error.what());
  }
  EXPECT_EQ(old, dir.Read("list.gdl"));
  // The failed write also removed its temporary file, so only the old file remains.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));  // no temporary file left
}

TEST_F(PosixFileSystemTest, ReplaceFileWritesThroughASymbolicLink) {
  std::filesystem::create_directories(dir.File("real"));
  dir.Write("real/Gandrola.ini", "old");
  std::filesystem::create_symlink(dir.File("real/Gandrola.ini"), dir.File("Gandrola.ini"));
  // The link stays a link and its target receives the new content, so the name was followed before
  // replacing.
  fs.ReplaceFile(dir.File("gandrola.INI"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("Gandrola.ini")));
  EXPECT_EQ("new", dir.Read("real/Gandrola.ini"));
}

// Whatever stands at the name is replaced by a new regular file; nothing it leads to is touched, and
// a file of the name in another letter case is not the file.
TEST_F(PosixFileSystemTest, ReplaceTemporaryFileReplacesExactlyTheNameNeverFollowing) {
  // Each row sets up what stands at kTempListName, and its check proves that nothing the old entry
  // led to was changed.
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> check;  // that what the old name led to is as it was
  };
  const Row rows[] = {
      {"nothing there", [] {}, [] {}},
      {"an older list", [&] { dir.Write(kTempListName, "old\n"); }, [] {}},
      {"a user's file of another letter case beside",
       [&] { dir.Write("TMP_TMP.TMP", "the user's"); },
       [&] { EXPECT_EQ("the user's", dir.Read("TMP_TMP.TMP")); }},
      {"a link to a user's file",
       [&] {
         dir.Write("precious.txt", "the user's");
         std::filesystem::create_symlink(dir.File("precious.txt"), dir.File(kTempListName));
       },
       [&] { EXPECT_EQ("the user's", dir.Read("precious.txt")); }},
      {"a dangling link",
       [&] { std::filesystem::create_symlink(dir.File("made-by-follow"), dir.File(kTempListName)); },
       [&] { EXPECT_FALSE(std::filesystem::exists(dir.File("made-by-follow"))); }},
      {"a FIFO: replaced, never opened", [&] { ASSERT_EQ(0, mkfifo(dir.File(kTempListName).c_str(), 0644)); }, [] {}},
      {"a read-only file: the program's own, replaced",
       [&] {
         dir.Write(kTempListName, "old\n");
         chmod(dir.File(kTempListName).c_str(), 0444);
       },
       [] {}},
  };
  // ReplaceTemporaryFile is given the bare name, so the rows run from inside the directory.
  CurrentDirectoryScope inDir(dir.Path());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Empties the directory between rows; remove takes links and the FIFO themselves and leaves
    // their targets alone.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(entry.path());
    row.arrange();
    fs.ReplaceTemporaryFile(kTempListName, "/a\n/b\n");
    // symlink_status does not follow links, so this proves the name now holds a regular file and
    // not a link to one.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.File(kTempListName))));
    EXPECT_EQ("/a\n/b\n", dir.Read(kTempListName));
    row.check();
    // No temporary file from the write may remain after any row.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(kTemporaryPrefix)) << entry.path();
    }
  }
}

// An archiver that still reads the list of an earlier run reads that list to its end.
TEST_F(PosixFileSystemTest, AReaderOfTheOldTemporaryFileKeepsIt) {
  const std::string old = std::string(100'000, 'o') + "\n";
  dir.Write(kTempListName, old);
  const auto reader = fs.OpenForReading(dir.File(kTempListName));
  char buffer[10];
  ASSERT_EQ(10u, reader->Read(buffer, sizeof buffer));
  // The reader has already read 10 bytes of the old file. Replacing gives the name a new file and
  // does not rewrite the old one, so the reader goes on with the old bytes.
  fs.ReplaceTemporaryFile(dir.File(kTempListName), std::string(100'000, 'n') + "\n");
  std::string rest;
  char piece[4096];
  while (const std::size_t got = reader->Read(piece, sizeof piece)) rest.append(piece, got);
  EXPECT_EQ(old.substr(10), rest);
  EXPECT_EQ(std::string(100'000, 'n') + "\n", dir.Read(kTempListName));
}

// Opened without waiting and refused unread: a FIFO with no writer, devices, directories.
TEST_F(PosixFileSystemTest, OnlyRegularFilesAreReadOrReplaced) {
  ASSERT_EQ(0, mkfifo(dir.File("fifo").c_str(), 0644));
  std::filesystem::create_symlink("/dev/zero", dir.File("zero"));
  std::filesystem::create_symlink(dir.File("fifo"), dir.File("link-to-fifo"));
  dir.Write("huge", "");
  // One byte above kLargestWholeFile, the size ReadFile must refuse.
  std::filesystem::resize_file(dir.File("huge"), kLargestWholeFile + 1);
  for (const char* name : {"fifo", "zero", "link-to-fifo", "huge"}) {
    SCOPED_TRACE(name);
    try {
      fs.ReadFile(dir.File(name));
      ADD_FAILURE() << "read";
    } catch (const IoError& error) {
      EXPECT_STREQ("File access denied", error.what());
    }
  }
  // The file too large to read whole is left out here; the other three are refused before any
  // read, so the FIFO without a writer never blocks.
  for (const char* name : {"fifo", "zero", "link-to-fifo"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(fs.OpenForReading(dir.File(name)), IoError);
    EXPECT_THROW(fs.ReplaceFile(dir.File(name), "x"), IoError);
  }
  struct stat info {};
  // Refusing left the FIFO a FIFO and the link to /dev/zero a link.
  ASSERT_EQ(0, stat(dir.File("fifo").c_str(), &info));
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("zero")));
}

// A rename ignores the mode of the file it replaces; the replacing does not, for root as for anyone.
TEST_F(PosixFileSystemTest, ReplaceFileLeavesAFileWhoseModeForbidsWriting) {
  struct Row {
    mode_t mode;
    bool replaced;
  };
  // A mode without the owner's write bit is refused although a rename could replace the file; 0200
  // is write-only and is replaced. The mode stays as it was in both cases.
  for (const Row row : {Row{0444, false}, Row{0400, false}, Row{0000, false}, Row{0644, true}, Row{0200, true}}) {
    SCOPED_TRACE(row.mode);
    dir.Write("party.gdl", "old");
    chmod(dir.File("party.gdl").c_str(), row.mode);
    if (row.replaced) {
      fs.ReplaceFile(dir.File("party.gdl"), "new");
    } else {
      EXPECT_THROW(fs.ReplaceFile(dir.File("party.gdl"), "new"), IoError);
    }
    struct stat info {};
    ASSERT_EQ(0, stat(dir.File("party.gdl").c_str(), &info));
    EXPECT_EQ(row.mode, info.st_mode & 07777);
    // Gives the file back a readable mode so that its content can be checked.
    chmod(dir.File("party.gdl").c_str(), 0644);
    EXPECT_EQ(row.replaced ? "new" : "old", dir.Read("party.gdl"));
  }
}

// A process that has ended, as a crashed save's has.
pid_t EndedProcess() {
  // The child exits at once and is reaped, so its id names a process that has ended, unless the id
  // is reused.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A temporary file is removed once its writer is gone and no one holds its lock; never one that may
// still be written, and never a file that only looks like one.
TEST_F(PosixFileSystemTest, TemporariesOfWritersThatAreGoneAreRemoved) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string prefix(kTemporaryPrefix);
  struct Row {
    const char* name;
    std::string file;
    bool locked;  // held by a writer of another process namespace, whose id says nothing here
    bool removed;
  };
  // A name counts as a temporary only when it is the prefix, a process id, "-" and exactly six
  // more characters. The file of process 1 is kept because process 1 is running.
  const Row rows[] = {
      {"its writer has ended", prefix + ended + "-aB3xYz", false, true},
      {"its writer runs (between creating and locking it)", prefix + "1-aB3xYz", false, false},
      {"its writer holds the lock", prefix + ended + "-lockeD", true, false},
      {"no process id", prefix + "aB3xYz", false, false},
      {"not six characters after the id", prefix + ended + "-aB3xY", false, false},
      {"more after the name", prefix + ended + "-aB3xYz.bak", false, false},
      {"another prefix", "gandrola-" + ended + "-aB3xYz", false, false},
  };
  // Each lock is an flock held on a descriptor that stays open in locks until they are cleared, so
  // that file's writer is taken to be at work.
  std::vector<FileDescriptorScope> locks;
  for (const Row& row : rows) {
    dir.Write(row.file, "x");
    if (row.locked) {
      locks.emplace_back(open(dir.File(row.file).c_str(), O_RDONLY));
      ASSERT_EQ(0, flock(locks.back().fd, LOCK_EX));
    }
  }
  // A directory and a symbolic link named in the temporary pattern are never removed, and neither
  // is the link's target.
  std::filesystem::create_directory(dir.File(prefix + ended + "-dirctr"));
  std::filesystem::create_symlink(dir.File("target"), dir.File(prefix + ended + "-symlnk"));
  dir.Write("target", "kept");

  // Any ReplaceFile in the directory runs the sweep.
  fs.ReplaceFile(dir.File("Gandrola.ini"), "saved");

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(!row.removed, std::filesystem::exists(dir.File(row.file)));
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File(prefix + ended + "-dirctr")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File(prefix + ended + "-symlnk")));
  EXPECT_EQ("kept", dir.Read("target"));
  EXPECT_EQ("saved", dir.Read("Gandrola.ini"));
  // The temporary list's writing sweeps as well.
  locks.clear();
  CurrentDirectoryScope inDir(dir.Path());
  // Now that the lock is released, the sweep that ReplaceTemporaryFile runs removes the file of
  // the ended writer.
  fs.ReplaceTemporaryFile(kTempListName, "/a\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File(prefix + ended + "-lockeD")));
}

TEST_F(PosixFileSystemTest, OrdinaryFileNamesAreTheVisibleRegularFiles) {
  std::filesystem::create_directories(dir.File("sub.mod"));
  for (const char* name : {"a.mod", "B.MOD", ".hidden.mod"}) dir.Write(name, "x");
  std::filesystem::create_symlink(dir.File("a.mod"), dir.File("link.mod"));
  std::filesystem::create_symlink(dir.File("sub.mod"), dir.File("dirlink.mod"));
  std::filesystem::create_symlink(dir.File("missing"), dir.File("dangling.mod"));
  // Visible regular files and links to them are listed; directories, links to directories,
  // dangling links and hidden files are not. The order is not fixed, so the names are sorted
  // before comparing.
  std::vector<std::string> names = fs.OrdinaryFileNames(dir.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"B.MOD", "a.mod", "link.mod"}), names);
  // A directory that does not exist gives an empty list, not an error.
  EXPECT_EQ(std::vector<std::string>{}, fs.OrdinaryFileNames(dir.File("none")));
}

TEST_F(PosixFileSystemTest, FindsAnExecutableOnTheSearchPath) {
  for (const char* directory : {"plain", "exec", "dir/arj", "rel"})
    std::filesystem::create_directories(dir.File(directory));
  dir.Write("plain/arj", "#!/bin/sh\n");
  for (const char* executable : {"exec/arj", "rel/arj"}) {
    dir.Write(executable, "#!/bin/sh\n");
    chmod(dir.File(executable).c_str(), 0755);
  }
  std::filesystem::create_directories(dir.File("link"));
  std::filesystem::create_symlink(dir.File("exec/arj"), dir.File("link/arj"));
  testing::CurrentDirectoryScope inDir(dir.Path());
  struct Row {
    const char* name;
    std::string searchPath;  // "{d}" stands for the test's directory
    std::string program;
    std::optional<std::string> found;
  };
  // The first directory holding an executable regular file of the name wins. Empty and relative
  // entries are skipped even when they would hold one, and a name with a slash in it is no program
  // name.
  const Row rows[] = {
      {"the first directory that holds an executable", "{d}/plain:{d}/exec:{d}/link", "arj", "{d}/exec/arj"},
      {"a directory of the name does not count", "{d}/dir:{d}/exec", "arj", "{d}/exec/arj"},
      {"a link to an executable counts", "{d}/link", "arj", "{d}/link/arj"},
      {"a trailing slash", "{d}/exec/", "arj", "{d}/exec/arj"},
      {"empty and relative entries name no directory", ":rel::.:{d}/exec", "arj", "{d}/exec/arj"},
      {"none holds it", "{d}/plain:{d}/dir", "arj", std::nullopt},
      {"no search path", "", "arj", std::nullopt},
      {"a name with a directory is no program name", "{d}", "exec/arj", std::nullopt},
  };
  // Replaces every "{d}" with the scratch directory's path.
  auto withDir = [&](std::string text) {
    for (auto at = text.find("{d}"); at != std::string::npos; at = text.find("{d}")) text.replace(at, 3, dir.Path());
    return text;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto expected = row.found ? std::optional<std::string>(withDir(*row.found)) : std::nullopt;
    // Each row makes its own PosixFileSystem with that row's search path.
    EXPECT_EQ(expected, PosixFileSystem(withDir(row.searchPath)).FindOnSearchPath(row.program));
  }
  EXPECT_EQ(std::nullopt, fs.FindOnSearchPath("arj"));  // made without a search path
}

TEST_F(PosixFileSystemTest, FailuresAreIoErrors) {
  std::filesystem::create_directories(dir.File("adir"));
  dir.Write("plain", "x");
  // Gives the code of the IoError the call throws, or 0 when it throws nothing.
  auto codeOf = [](auto&& call) {
    try {
      call();
    } catch (const IoError& error) {
      return error.Code();
    }
    return 0;
  };
  EXPECT_EQ(2, codeOf([&] { fs.ReadFile(dir.File("missing")); }));
  EXPECT_EQ(2, codeOf([&] { fs.OpenForReading(dir.File("missing")); }));
  // A NUL inside the path is refused with another code than a missing file, and the file named by
  // the bytes before the NUL is not opened.
  EXPECT_EQ(3, codeOf([&] { fs.OpenForReading(dir.File(std::string("plain\0", 6))); }));
  EXPECT_EQ(5, codeOf([&] { fs.ReadFile(dir.File("adir")); }));
  EXPECT_EQ(5, codeOf([&] { fs.ReplaceFile(dir.File("adir"), "x"); }));
  EXPECT_EQ(5, codeOf([&] { fs.ReplaceTemporaryFile(dir.File("adir"), "x"); }));
  // Both ChangeDirectory failures give one code, as FromErrno treats ENOENT and ENOTDIR alike for
  // that operation.
  EXPECT_EQ(3, codeOf([&] { fs.ChangeDirectory(dir.File("gone")); }));
  EXPECT_EQ(3, codeOf([&] { fs.ChangeDirectory(dir.File("plain/below")); }));
  // A path through a plain file fails with another code here than under ChangeDirectory, since the
  // errno mapping depends on the operation.
  EXPECT_EQ(20, codeOf([&] { fs.ReplaceFile(dir.File("plain/below.ini"), "x"); }));
}

}  // namespace
}  // namespace gandrola
