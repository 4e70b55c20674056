#pragma once

#include <string_view>

namespace gandrola {

// The program's version, the build's project version: the one owner of it for --version, the
// about box and the package.
std::string_view ProgramVersion();

}  // namespace gandrola
