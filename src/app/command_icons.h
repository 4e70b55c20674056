#pragma once

#include <QIcon>

#include "app/main_window_controls.h"

class QStyle;

namespace gandrola {

// The icon of a tool button: the desktop theme's, else the style's or a drawn one.
QIcon ToolButtonIcon(const ControlInfo& info, const QStyle& style);

}  // namespace gandrola
