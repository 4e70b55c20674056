#include "platform/show_errors.h"

#include <exception>

#include "platform/desktop.h"
#include "platform/errors.h"

namespace gandrola {

void RunShowingErrors(Desktop& desktop, const std::function<void()>& command) {
  try {
    command();
    return;
  } catch (const GandrolaError& error) {
    desktop.ShowErrorBox(error.what());
  } catch (const std::exception& error) {
    // Anything else (out of memory, say) still must not cross the event loop.
    desktop.ShowErrorBox(error.what());
  }
  desktop.SetCursor(Cursor::Default);
}

}  // namespace gandrola
