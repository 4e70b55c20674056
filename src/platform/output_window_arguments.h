#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace gandrola {

// The companion program that runs a started program in its output window, installed beside
// gandrola.
inline constexpr std::string_view kOutputWindowProgram = "gandrola-output";

// The companion's arguments for request: the title, the directory, the standard input's name (empty
// for the terminal), the program and then the program's arguments, each a word of its own. The
// starter opens the standard input as the companion's own, which hands it on to the program.
std::vector<std::string> OutputWindowArguments(const LaunchRequest& request);

// path as seen from directory: itself when absolute, else joined to it.
std::string InDirectory(const std::string& directory, const std::string& path);

// The file request.standardInput names.
std::string StandardInputPath(const LaunchRequest& request);

// The request that OutputWindowArguments made the words of; nullopt when a word is missing.
std::optional<LaunchRequest> ParseOutputWindowArguments(const std::vector<std::string>& words);

}  // namespace gandrola
