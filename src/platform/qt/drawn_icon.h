#pragma once

#include <QIcon>
#include <functional>

class QPainter;

namespace gandrola {

// Paints an icon's picture into a square of side pixels.
using IconPainter = std::function<void(QPainter& painter, int side)>;

// An icon drawn by paint at each size it is shown at, when it is first shown at that size; each
// picture is kept. Nothing is drawn while the icon is only set on a widget: the start-up does not
// wait for pictures nobody has seen yet. It names no sizes of its own, as a scalable picture does.
QIcon DrawnIcon(IconPainter paint);

}  // namespace gandrola
