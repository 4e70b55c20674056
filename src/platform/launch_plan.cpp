#include "platform/launch_plan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace gandrola {
namespace {

// Terminals whose run option takes the rest of its command line as the argument vector to
// execute, in order of preference: Debian's standard name first.
struct KnownTerminal {
  std::string_view name;
  std::string_view runOption;
};
constexpr KnownTerminal kKnownTerminals[] = {
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"xfce4-terminal", "-x"},
    {"xterm", "-e"},
};

bool ShowsWindows(std::string_view platformName) {
  return platformName == "xcb" || platformName.starts_with("wayland");
}

}  // namespace

std::optional<TerminalEmulator> ChooseTerminalEmulator(std::string_view platformName, const FindProgram& findProgram) {
  if (!ShowsWindows(platformName)) return std::nullopt;
  for (const KnownTerminal& known : kKnownTerminals) {
    if (auto path = findProgram(known.name)) return TerminalEmulator{std::move(*path), known.runOption};
  }
  return std::nullopt;
}

std::vector<std::string> LaunchArgv(const LaunchRequest& request, const std::optional<TerminalEmulator>& terminal) {
  std::vector<std::string> argv;
  std::string program = request.program;
  if (terminal) {
    argv.push_back(terminal->path);
    argv.emplace_back(terminal->runOption);
    // xterm, and x-terminal-emulators modelled on it, hand a lone word that fails to execute to a
    // shell. Named from its own directory, that word carries no directory name for a shell to act
    // on; the archivers' own names hold nothing a shell acts on.
    const auto slash = program.rfind('/');
    if (slash != std::string::npos && program.substr(0, std::max<std::size_t>(slash, 1)) == request.directory) {
      program = "./" + program.substr(slash + 1);
    }
  }
  argv.push_back(std::move(program));
  argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
  return argv;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace gandrola
