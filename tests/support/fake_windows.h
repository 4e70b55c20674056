#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/window_host.h"

namespace gandrola::testing {

// The windows around the main window, recording what the commands asked of them.
class FakeWindows : public WindowHost {
 public:
  void ShowChooserModal() override {
    log.push_back("chooser");
    if (onChooser) onChooser();
  }
  void AddDroppedFiles(const std::vector<std::string>& urls) override {
    log.push_back("drop " + std::to_string(urls.size()));
  }
  void ShowOptionsModal() override { log.push_back("options"); }
  void ShowAboutModal() override { log.push_back("about"); }
  void FocusList() override { log.push_back("focus list"); }
  void CloseMainWindow() override { log.push_back("close"); }

  std::vector<std::string> log;
  std::function<void()> onChooser;  // what the user does in the chooser
};

}  // namespace gandrola::testing
