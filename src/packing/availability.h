#pragma once

#include <array>
#include <string>

#include "state/pack_state.h"

namespace gandrola {

class FileSystem;

// Settles at start-up which archivers are there, in the order of the formats' index: a format's
// archiver in StartDir (an ordinary file, found without regard to letter case), else its Linux
// program on the search path, else its translated program there (Info-ZIP's zip for ZIP); what
// the search path gave is kept in state.ArchiverOnSearchPath.
std::array<bool, kFormatCount> FindArchivers(PackState& state, FileSystem& fs);

// The archiver a pack run of format starts.
struct Archiver {
  std::string program;
  bool translated = false;  // Info-ZIP's zip: the line's words are translated for it
};

// StartDir's archiver (to be found without regard to letter case) when StartDir holds one or none
// was found on the search path at start-up, else that one.
Archiver ArchiverOf(Format format, const PackState& state, FileSystem& fs);

// The "Info..." message: for ARJ, RAR and ZIP in that order, whether the format is enabled (and,
// for an archiver from the search path, which one) or where its archiver is expected, separated by
// two CRs and cut to 255 bytes.
std::string ArchiverInfoText(const PackState& state, const std::array<bool, kFormatCount>& enabled);

}  // namespace gandrola
