#pragma once

#include <functional>

#include "app/pack_state.h"

namespace gandrola {

class FileSystem;

inline constexpr std::string_view kSettingsFileName = "Gandrola.ini";

// The path of the settings file: StartDir + "/Gandrola.ini".
std::string SettingsPath(const PackState& state);

// Loads every setting from the settings file into state, writes the repairs of missing values
// into the file, and finally checks the format button of the stored format through
// checkFormatButton. A refused write throws SettingsWriteError and ends it there.
void ReadSettings(PackState& state, FileSystem& fs, const std::function<void(Format)>& checkFormatButton);

}  // namespace gandrola
