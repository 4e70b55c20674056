#pragma once

#include <string>
#include <vector>

namespace gandrola {

// What the main window's commands ask of the windows around them.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual void ShowChooserModal() = 0;
  // Adds dropped items by the chooser's rules (see ChooserLogic::FilesDropped).
  virtual void AddDroppedFiles(const std::vector<std::string>& urls) = 0;
  virtual void ShowOptionsModal() = 0;
  virtual void ShowAboutModal() = 0;
  virtual void FocusList() = 0;
  virtual void CloseMainWindow() = 0;
};

}  // namespace gandrola
