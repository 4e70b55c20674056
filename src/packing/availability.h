#pragma once

#include "app/main_window_state.h"
#include "app/pack_state.h"

namespace gandrola {

class FileSystem;

// Disables the radio button and Type-menu item of each format whose archiver is not an ordinary
// file in StartDir (ARJ, then ZIP, then RAR). Never enables or checks anything.
void CheckArchiverAvailability(const PackState& state, FileSystem& fs, MainWindowState& window);

}  // namespace gandrola
