#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/pack_state.h"

namespace gandrola {

// The parameter line of a pack run for format: BasicArgs, Switches, the compression switch,
// packName with the archive suffix, the comment file (ARJ and RAR, when DoCommentFile is set)
// and the list-file reference, joined space for space and cut to 255 bytes. Changes nothing.
std::string ComposeCommandLine(Format format, const PackState& state, std::string_view packName);

// The words of a parameter line as a Windows program's runtime splits its command line: blanks
// and tabs separate, double quotes group ("" inside quotes is a quote), backslashes are literal
// except before a double quote. No text has any other meaning.
std::vector<std::string> SplitArguments(std::string_view line);

}  // namespace gandrola
