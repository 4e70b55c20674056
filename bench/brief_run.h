#pragma once

#include <cstddef>
#include <cstdlib>

namespace gandrola {

// The checks run every benchmark once, briefly, with GANDROLA_BENCH_BRIEF set, so that none can
// rot: then on a hundredth of the files, whose making on disk would take most of the run.
inline std::size_t FilesForRun(std::size_t files) {
  return std::getenv("GANDROLA_BENCH_BRIEF") != nullptr ? files / 100 : files;
}

}  // namespace gandrola
