/*
 * Finds the processes of a session by scanning /proc and reading each numeric entry's stat file
 * for its state and session id, then signals them. ProcessesOfSession feeds SignalSession, and
 * EndSession calls SignalSession twice: first with SIGTERM, then with SIGKILL if anything is left
 * once grace has passed. Between the two it polls every 10 ms. Every call rescans /proc, so a
 * process that joined the session since the last scan is signalled too.
 */
#include "platform/session.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace gandrola {
namespace {

// The defaults stand until ReadStat fills the fields; ProcessesOfSession looks at them only when
// ReadStat returned true.
struct ProcessStat {
  char state = '?';
  pid_t session = 0;
};

// The state and the session from /proc/<pid>/stat: "pid (name) state ppid pgrp session ...";
// the name may hold blanks and parentheses, so the fields are counted from its last ")".
bool ReadStat(pid_t pid, ProcessStat& stat) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  close(fd);
  if (got <= 0) return false;
  const std::string_view text(buffer, static_cast<std::size_t>(got));
  const auto nameEnd = text.rfind(')');
  // Requiring nameEnd + 2 below the size keeps rest non-empty, so front() is valid. Example: from
  // "12 (a) b) S 1 12 12 ...", the last ")" leaves rest as "S 1 12 12 ...", and the loop below
  // leaves "12 ...".
  if (nameEnd == std::string_view::npos || nameEnd + 2 >= text.size()) return false;
  std::string_view rest = text.substr(nameEnd + 2);
  stat.state = rest.front();
  // After the state: ppid, pgrp, session.
  for (int field = 0; field < 3; ++field) {
    const auto blank = rest.find(' ');
    if (blank == std::string_view::npos) return false;
    rest.remove_prefix(blank + 1);
  }
  // from_chars stops at the blank after the session number; only leading digits are needed for
  // success.
  return std::from_chars(rest.data(), rest.data() + rest.size(), stat.session).ec == std::errc();
}

}  // namespace

std::vector<pid_t> ProcessesOfSession(pid_t session) {
  std::vector<pid_t> members;
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return members;
  while (const dirent* entry = readdir(proc.get())) {
    pid_t pid = 0;
    const std::string_view name = entry->d_name;
    // Only names that parse wholly as a number are processes; "self" or "1a" leave ptr short of
    // the end and are skipped.
    if (std::from_chars(name.data(), name.data() + name.size(), pid).ptr != name.data() + name.size()) continue;
    ProcessStat stat;
    // A process that ends between readdir and open makes ReadStat fail, and it is skipped.
    if (ReadStat(pid, stat) && stat.session == session && stat.state != 'Z' && stat.state != 'X') {
      members.push_back(pid);
    }
  }
  return members;
}

bool SignalSession(pid_t session, int signal) {
  const std::vector<pid_t> members = ProcessesOfSession(session);
  for (const pid_t pid : members) kill(pid, signal);
  // Reports whether the scan found members, not whether any signal arrived.
  return !members.empty();
}

void EndSession(pid_t session, std::chrono::milliseconds grace) {
  // An already empty session returns at once, with no wait.
  if (!SignalSession(session, SIGTERM)) return;
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // With grace 500 ms this is about 50 scans at most before SIGKILL.
    if (ProcessesOfSession(session).empty()) return;
  }
  SignalSession(session, SIGKILL);
}

}  // namespace gandrola
