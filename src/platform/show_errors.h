#pragma once

#include <functional>

namespace gandrola {

class Desktop;

// Runs one command. An error it ends with is shown in the standard error box, then the cursor
// is set to the default; no exception leaves this function.
void RunShowingErrors(Desktop& desktop, const std::function<void()>& command);

}  // namespace gandrola
