#pragma once

#include <cstdlib>

namespace gandrola::testing {

// Qt's offscreen platform unless the environment asks for another: the GUI tests and the windows'
// benchmarks need no display. Called before the application object exists.
inline void UseOffscreenPlatformUnlessAsked() {
  const char* asked = std::getenv("QT_QPA_PLATFORM");
  if (asked == nullptr || *asked == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace gandrola::testing
