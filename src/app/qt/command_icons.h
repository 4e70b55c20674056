#pragma once

#include <QIcon>

#include "app/main_window_controls.h"

class QPalette;
class QStyle;

namespace gandrola {

// The icon of a tool button: the desktop theme's, else the style's or one drawn in the palette's
// colours, so that it stands out in a light and in a dark colour scheme alike; made when first painted.
QIcon ToolButtonIcon(const ControlInfo& info, const QStyle& style, const QPalette& palette);

// Holds a tool button icon's place until the window's first paint is on the screen: the button has
// its final size, and the first paint neither reads the icon theme nor decodes a picture.
QIcon IconPlaceholder();

}  // namespace gandrola
