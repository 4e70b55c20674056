#include "app/program_version.h"

namespace gandrola {

// GANDROLA_VERSION is given to this file alone, so that a new version rebuilds only it.
std::string_view ProgramVersion() { return GANDROLA_VERSION; }

}  // namespace gandrola
