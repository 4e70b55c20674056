#include "app/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace gandrola {

// Drawn from the same picture as the icon installed in the desktop's icon theme.
QIcon ProgramIcon() {
  QSvgRenderer picture(QStringLiteral(":/gandrola.svg"));
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 96, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    picture.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace gandrola
