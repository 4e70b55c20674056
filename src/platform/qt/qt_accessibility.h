#pragma once

namespace gandrola {

// Installs the program's own accessible interfaces, before the first window is made: a radio button
// reaches assistive technology as a radio button also where the program, not Qt, keeps its group
// (Qt announces such a button as a check box).
void InstallAccessibleInterfaces();

}  // namespace gandrola
