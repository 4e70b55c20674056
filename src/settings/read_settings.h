#pragma once

#include <functional>
#include <optional>

#include "platform/errors.h"
#include "state/pack_state.h"

namespace gandrola {

class FileSystem;

// Loads every setting from the settings file into state, repairs missing values (the field takes
// its repaired value; the repaired values are written into the file together, before the last
// step), and finally checks the format button of the stored format through checkFormatButton. A
// refused write does not end it: every step is done, and the refusal is returned for the caller to
// report once its own steps are done.
std::optional<SettingsWriteError> ReadSettings(PackState& state, FileSystem& fs,
                                               const std::function<void(Format)>& checkFormatButton);

}  // namespace gandrola
