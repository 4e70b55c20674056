#pragma once

#include <string>
#include <vector>

namespace gandrola {

// The words of a PKZIP parameter line as Info-ZIP's zip takes them.
struct ZipCommand {
  std::vector<std::string> arguments;
  // The list file ("@name" on the line), which zip reads as its standard input through "-@"; empty when none.
  std::string standardInput;
  // Why the line cannot be translated, naming the word; empty when it can. Then nothing is to run.
  std::string refusal;
};

// Translates the words of a PKZIP 2 line (switches, the archive name, "@list", file names): each
// switch through one table to its counterpart; names are stored without their directories unless
// "-p" or "-P" is given; "-nw" and "-MM" always, so that every name is taken literally and a name that
// is not found fails the run. A switch without a counterpart, "-s" holding a password, a second list
// or a missing archive name is refused.
ZipCommand TranslateToZip(const std::vector<std::string>& words);

}  // namespace gandrola
