#include "app/qt/program_icon.h"

#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include "platform/qt/drawn_icon.h"

namespace gandrola {

// Drawn from the same picture as the icon installed in the desktop's icon theme, at each size it
// is shown at; the picture is read at the first drawing.
QIcon ProgramIcon() {
  return DrawnIcon([picture = std::shared_ptr<QSvgRenderer>()](QPainter& painter, int side) mutable {
    if (!picture) picture = std::make_shared<QSvgRenderer>(QStringLiteral(":/gandrola.svg"));
    picture->render(&painter, QRectF(0, 0, side, side));
  });
}

}  // namespace gandrola
