#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/pack_state.h"

namespace gandrola {

// The parameter line of a pack run for format: BasicArgs, Switches, the compression switch,
// packName with the archive suffix, the comment file (ARJ and RAR, when DoCommentFile is set)
// and the list-file reference, joined space for space and cut to 255 bytes. The archive name and
// the comment-file piece are quoted where they hold a blank, a tab or a double quote, so that
// SplitArguments gives each back as one word; an archive name that begins with "-" is written
// "./-name", so that no archiver takes it for a switch. Changes nothing.
std::string ComposeCommandLine(Format format, const PackState& state, std::string_view packName);

// The words of a parameter line as a Windows program's runtime splits its command line: blanks
// and tabs separate, double quotes group ("" inside quotes is a quote), backslashes are literal
// except before a double quote. No text has any other meaning.
std::vector<std::string> SplitArguments(std::string_view line);

// word as it stands when it is not empty and holds no blank, tab or double quote; otherwise in
// double quotes, an inner quote doubled and the backslashes before a quote doubled, so that
// SplitArguments gives it back as one word. The parameter line and the output window's header
// both quote this way.
std::string QuoteArgument(std::string_view word);

}  // namespace gandrola
