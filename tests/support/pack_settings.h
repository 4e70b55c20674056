#pragma once

#include <string>

#include "state/pack_state.h"

namespace gandrola::testing {

// The settings a fresh settings file gives, with StartDir at startDir.
inline void UseFreshSettings(PackState& state, const std::string& startDir) {
  state.StartDir = startDir;
  state.TempListName = kTempListName;
  for (const Format format : kAllFormats) {
    state.BasicArgs[IndexOf(format)] = InfoOf(format).defaultBasic;
    state.Compression[IndexOf(format)] = "Normal";
  }
}

}  // namespace gandrola::testing
