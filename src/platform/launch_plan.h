#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace gandrola {

// A terminal emulator that runs a program given as an argument vector after its run option.
struct TerminalEmulator {
  std::string path;
  std::string_view runOption;
};

// The full path of an executable found by name on the search path, or nullopt.
using FindProgram = std::function<std::optional<std::string>(std::string_view name)>;

// The terminal emulator that shows a started program, or nullopt when there is none or no window
// system to show it on. platformName is the GUI platform ("xcb", "wayland", "offscreen" ...).
std::optional<TerminalEmulator> ChooseTerminalEmulator(std::string_view platformName, const FindProgram& findProgram);

// The argument vector to execute for request: the program and its arguments, inside terminal
// when there is one. argv[0] is what is executed; nothing passes through a shell.
std::vector<std::string> LaunchArgv(const LaunchRequest& request, const std::optional<TerminalEmulator>& terminal);

// A regular file, after following links, that this process may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace gandrola
