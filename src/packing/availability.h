#pragma once

#include <array>
#include <string>

#include "state/pack_state.h"

namespace gandrola {

class FileSystem;

// Whether each format's archiver is an ordinary file in StartDir (found without regard to letter
// case), in the order of the formats' index.
std::array<bool, kFormatCount> ArchiversPresent(const PackState& state, FileSystem& fs);

// The "Info..." message: for ARJ, RAR and ZIP in that order, whether the format is enabled or where
// its archiver is expected, separated by two CRs and cut to 255 bytes.
std::string ArchiverInfoText(const PackState& state, const std::array<bool, kFormatCount>& enabled);

}  // namespace gandrola
