#pragma once

#include <string>
#include <vector>

namespace gandrola {

// Starts program (a path) with arguments, each passed as the bytes it holds, and does not wait
// for it: it runs in a session of its own with standard input from the file standardInput
// names (opened before this returns), or from /dev/null when that is empty, and is no child of
// this process, so nothing is left to reap. Empty on success, otherwise the reason it could not
// be started.
std::string StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& standardInput = {});

// The directory of the running executable, as the bytes of its path.
std::string ExecutableDirectory();

}  // namespace gandrola
