#pragma once

#include <QIcon>

#include "app/main_window_controls.h"

class QPalette;
class QStyle;

namespace gandrola {

// The icon of a tool button: the desktop theme's, else the style's or one drawn in the palette's
// colours, so that it stands out in a light and in a dark colour scheme alike; made when first painted.
QIcon ToolButtonIcon(const ControlInfo& info, const QStyle& style, const QPalette& palette);

}  // namespace gandrola
