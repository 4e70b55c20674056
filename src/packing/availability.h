#pragma once

#include <string>

#include "app/main_window_state.h"
#include "app/pack_state.h"

namespace gandrola {

class FileSystem;

// Disables the radio button and Type-menu item of each format whose archiver is not an ordinary
// file in StartDir (ARJ, then ZIP, then RAR). Never enables or checks anything.
void CheckArchiverAvailability(const PackState& state, FileSystem& fs, MainWindowState& window);

// The "Info..." message: for ARJ, RAR and ZIP in that order, whether its radio button is enabled
// or where its archiver is expected, separated by two CRs and cut to 255 bytes.
std::string ArchiverInfoText(const PackState& state, const MainWindowState& window);

}  // namespace gandrola
