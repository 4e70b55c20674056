#include "app/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace gandrola {

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(QPen(QColor(0x6B, 0x45, 0x1E), 3));
    painter.setBrush(QColor(0xD9, 0xA4, 0x62));
    painter.drawRoundedRect(QRectF(6, 14, 52, 44), 4, 4);
    painter.setPen(QPen(QColor(0x8E, 0x1B, 0x1B), 5));
    painter.drawLine(QPointF(32, 14), QPointF(32, 58));
    painter.drawLine(QPointF(6, 36), QPointF(58, 36));
    painter.drawEllipse(QPointF(26, 9), 6, 4);
    painter.drawEllipse(QPointF(38, 9), 6, 4);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace gandrola
